#pragma once
// The modal message box: a title, a text and a close control, lying over whatever screen is shown. It
// is not a screen: showing it changes neither the current screen nor the stack. Its object stays
// inactive while no message is shown.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}  // namespace engine

namespace game {

class PopupMessageManager : public engine::Component {
  public:
    using Callback = std::function<void()>;

    // Sets both texts, keeps both callbacks (either may be empty; they replace any kept before), runs
    // onShowCallback, tells the current screen and shows the box.
    void ShowPopupMessage(const std::string& title, const std::string& message, Callback onShowCallback = {},
                          Callback onCloseCallback = {});
    // The same without callbacks, for scene data and scripts.
    void ShowMessage(const std::string& title, const std::string& message) {
        ShowPopupMessage(title, message);
    }
    // Hides the box, runs the close callback (which stays kept) and tells the current screen.
    void ClosePopupMessage();

    // The two texts, for boxes built in code.
    void SetTexts(engine::Text* titleText, engine::Text* messageText);

    bool visible() const;
    bool hasShowCallback() const { return static_cast<bool>(_onShowCallback); }
    bool hasCloseCallback() const { return static_cast<bool>(_onCloseCallback); }
    std::string title() const;
    std::string message() const;

  private:
    engine::Weak<engine::Text> _titleText;
    engine::Weak<engine::Text> _messageText;
    Callback _onShowCallback;
    Callback _onCloseCallback;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<PopupMessageManager>& type);
    CD_FIELDS(PopupMessageManager, _titleText, _messageText)
};

}  // namespace game
