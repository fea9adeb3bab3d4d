/*
 * Builds a share text from the current level and hands it to the share manager. Share calls
 * Message, which copies the template and fills its placeholders from the level manager; an empty
 * text means there is nothing to share.
 */
#include "game/platform/LevelShareHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenedata/ComponentType.h"
#include "game/gameplay/LevelHandler.h"
#include "game/gameplay/LevelManager.h"
#include "game/platform/ShareManager.h"
#include "game/ui/TimeFormat.h"
#include "game/ui/UIStarsHandler.h"

#include <string_view>

namespace game {
namespace {

// Replaces every occurrence of key, which must not be empty. The search resumes after the inserted
// value, so a value that contains the key is not expanded again and the loop ends.
void Fill(std::string& text, std::string_view key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

// The stars the row shows; the level's own count without a row.
int ShownStars(const UIStarsHandler* row, const LevelHandler& level) {
    if (!row) return level.StarsEarned();
    int shown = 0;
    for (const auto& star : row->completedStars) {
        // A star whose object is gone or inactive is not counted.
        if (const engine::GameObject* object = star.Get(); object && object->activeSelf()) ++shown;
    }
    return shown;
}

}  // namespace

std::string LevelShareHandler::Message() const {
    const LevelManager* levels = LevelManager::Instance.Get();
    const LevelHandler* level = levels ? levels->currentLevelHandler.Get() : nullptr;
    if (!level) return {};
    std::string text = message;
    Fill(text, "{level}", std::to_string(levels->selectedLevelId));
    Fill(text, "{stars}", std::to_string(ShownStars(stars.Get(), *level)));
    Fill(text, "{time}", FormatMinutesSeconds(levels->currentTime));
    return text;
}

void LevelShareHandler::Share() {
    ShareManager* shares = ShareManager::instance.Get();
    const std::string text = Message();
    // An empty text also results from a blank template, and it ends in the same warning.
    if (!shares || text.empty())
        return engine::Log::Warning("LevelShareHandler.Share: no share manager or no finished level");
    shares->SharePrompt(text, subject, forceChooseShareApp, false);
}

void LevelShareHandler::Describe(engine::ComponentType<LevelShareHandler>& type) {
    type.Operation("Share", &LevelShareHandler::Share);
}

CD_REGISTER_COMPONENT(LevelShareHandler);

}  // namespace game
