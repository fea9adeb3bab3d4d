/*
 * Formats scene-data problems as text, one per line, and keeps the list beside the exception's
 * message.
 */
#include "engine/scenedata/SceneDataError.h"

namespace engine {
namespace {

std::string JoinProblems(const std::vector<SceneDataProblem>& problems) {
    std::string text;
    for (const SceneDataProblem& problem : problems) {
        if (!text.empty()) text += '\n';
        text += problem.Text();
    }
    return text;
}

}  // namespace

std::string SceneDataProblem::Text() const {
    std::string text = file;
    if (!object.empty()) text += ": " + object;
    if (!field.empty()) text += ": " + field;
    return text + ": " + message;
}

// The base class is initialised before problems_, so the message is built before the list is moved
// away.
SceneDataError::SceneDataError(std::vector<SceneDataProblem> problems)
    : std::runtime_error(JoinProblems(problems)), problems_(std::move(problems)) {}

}  // namespace engine
