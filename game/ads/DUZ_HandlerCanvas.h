#pragma once
// A cross-promotion slot view: the picture of the advert a slot shows at an offset, on an image of a
// screen. It hides (no picture, no taps) while the slot has no advert with a loaded image, logs an
// impression each time it is assigned one, and a tap opens the advert's store page over https.

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <string>

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class DUZ_HandlerCanvas : public engine::Component {
  public:
    // Scene values: the slot shown. A non-zero offset marks a back-screen view for logging.
    int jsonFileId = 0;
    int adTypeId = 1;
    int adOffset = 0;
    // The button and image on the same object (found there when the scene data names none).
    engine::Weak<engine::Button> selfButton;
    engine::Weak<engine::Image> selfImage;

    // What the view shows; empty while it shows nothing.
    std::string activeUrl;
    std::string activePackageName;
    bool isTextureAssigned = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows the slot's advert when it has one ready and the view shows none yet; hides otherwise.
    void SetupAdvert();
    // The tap: a click event and the store page, for an advert shown with an https address only.
    void OnAdClicked();

    // The picture shown, "" while hidden.
    const std::string& shownSprite() const { return _sprite; }

  private:
    void Hide();
    void OnForceChange();

    std::string _sprite;
    engine::Subscription _click;
    engine::Subscription _imageDownloaded;
    engine::Subscription _forceChange;

  public:
    static void Describe(engine::ComponentType<DUZ_HandlerCanvas>& type);
    CD_FIELDS(DUZ_HandlerCanvas, jsonFileId, adTypeId, adOffset, selfButton, selfImage)
};

}  // namespace game
