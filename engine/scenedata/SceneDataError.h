#pragma once
// What is wrong with a scene-data file, each problem with its place: the file, the object's path in the
// template and the field, e.g. "Levels/Level-3.json: Course/Finish: FinishZone.radius: expected a number,
// found a string".

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct SceneDataProblem {
    std::string file;    // as the asset path's file, e.g. "Levels/Level-3.json"
    std::string object;  // the object's path inside the template ("" for the file itself)
    std::string field;   // "Component.field", "transform.position", "children[2]" ... ("" for the object)
    std::string message;

    std::string Text() const;
};

class SceneDataError : public std::runtime_error {
  public:
    explicit SceneDataError(std::vector<SceneDataProblem> problems);
    const std::vector<SceneDataProblem>& problems() const { return problems_; }

  private:
    std::vector<SceneDataProblem> problems_;
};

}  // namespace engine
