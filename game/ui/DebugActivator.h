#pragma once
// The hidden developer prompt on a control: every TapsToPrompt-th tap asks for the developer password on
// the on-screen keyboard. The right one opens the ad network's mediation test suite and switches the
// developer entry on for the run; wrong ones are counted, and past PasswordAttemptsPerSession the prompt
// only says it is locked until the app restarts. The counts live in memory only.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/core/DeveloperPassword.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class TouchScreenKeyboard;
}  // namespace engine

namespace game {

class DebugActivator : public engine::Component {
  public:
    // Taps counted towards the next prompt, and wrong passwords entered in this run.
    int TotalTaps = 0;
    int PasswordAttempts = 0;
    // Scene values: taps for a prompt, wrong passwords tolerated before the lock (four tries with 3: the
    // lock starts once the count is greater).
    int TapsToPrompt = 20;
    int PasswordAttemptsPerSession = 3;
    // The control that opens the developer screen; hidden until the right password is entered.
    engine::Weak<engine::GameObject> developerEntry;

    // The open password keyboard, or null; a dismissed one stays until the next prompt replaces it.
    std::shared_ptr<engine::TouchScreenKeyboard> Keyboard;

    // Reads the stored password hash (a malformed one is logged here, once).
    void Start() override;
    // Checks a confirmed entry.
    void Update() override;
    // The keyboard goes with the control that asked for it.
    void OnDisable() override;

    // Bound to the control's onClick.
    void OnClick();

  private:
    void CheckPassword();
    void PasswordAccepted();

    // Null while no password is configured or the stored one is malformed: every entry is wrong.
    std::optional<DeveloperPassword> _password;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<DebugActivator>& type);
    CD_FIELDS(DebugActivator, TotalTaps, PasswordAttempts, TapsToPrompt, PasswordAttemptsPerSession,
              developerEntry)
};

}  // namespace game
