/*
 * Keeps one image and button in step with the advert its slot shows. Awake finds both and starts
 * hidden; OnEnable subscribes to the manager's events and tries to assign an advert at once, and
 * each later image event tries again until one attempt succeeds. isTextureAssigned ends those
 * attempts and is cleared by disabling or by a forced change. A tap uses the address that
 * SetupAdvert stored and Hide clears.
 */
#include "game/ads/DUZ_HandlerCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/UrlOpener.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/DUZ_Manager.h"

#include <glm/vec4.hpp>

namespace game {

void DUZ_HandlerCanvas::Awake() {
    if (!selfImage) selfImage = GetComponent<engine::Image>();
    if (!selfButton) selfButton = GetComponent<engine::Button>();
    if (engine::Button* button = selfButton.Get(); button && selfImage) {
        // This subscription lasts until OnDestroy, unlike the manager's events, which are held
        // only while the view is enabled.
        _click = button->onClick.Subscribe(*this, &DUZ_HandlerCanvas::OnAdClicked);
    }
    Hide();
}

void DUZ_HandlerCanvas::OnEnable() {
    _imageDownloaded = DUZ_Manager::OnDUZImageDownloaded.Subscribe(*this, &DUZ_HandlerCanvas::SetupAdvert);
    _forceChange = DUZ_Manager::OnForceChangeWanted.Subscribe(*this, &DUZ_HandlerCanvas::OnForceChange);
    // An image that finished loading while the view was disabled raised its event unheard, so the
    // view has to ask for itself here.
    SetupAdvert();
}

void DUZ_HandlerCanvas::OnDisable() {
    _imageDownloaded.Release();
    _forceChange.Release();
    isTextureAssigned = false;
}

void DUZ_HandlerCanvas::OnDestroy() {
    _click.Release();
}

void DUZ_HandlerCanvas::OnForceChange() {
    // Without clearing the flag first, SetupAdvert would return at once and the old advert would
    // stay.
    isTextureAssigned = false;
    SetupAdvert();
}

void DUZ_HandlerCanvas::SetupAdvert() {
    // The image event names no slot and reaches every enabled view. This guard keeps an assigned
    // view from changing its advert and logging another impression each time some other picture
    // arrives.
    if (isTextureAssigned) return;
    engine::Image* image = selfImage.Get();
    const engine::RuntimeSprite texture = DUZ_Manager::GetAdTexture(jsonFileId, adTypeId, adOffset);
    if (!image || !DUZ_Manager::IsAdReady(jsonFileId, adTypeId, adOffset) || !texture) {
        Hide();
        return;
    }
    activeUrl = DUZ_Manager::GetAdURL(jsonFileId, adTypeId, adOffset);
    activePackageName = DUZ_Manager::GetAdPackageName(jsonFileId, adTypeId, adOffset);
    _sprite = texture.name();
    image->SetSprite(_sprite);
    image->SetColor(glm::vec4(1.0f));
    image->SetRaycastTarget(true);
    if (engine::Button* button = selfButton.Get()) button->SetInteractable(true);
    for (const engine::Transform* child : gameObject().transform().children()) child->gameObject().SetActive(true);
    isTextureAssigned = true;
    DUZ_Manager::OnImpression(activePackageName, adOffset != 0);
}

// Hides through transparency and the input flags and leaves its own object active, so the view
// stays subscribed and can still react when a picture arrives.
void DUZ_HandlerCanvas::Hide() {
    activeUrl.clear();
    activePackageName.clear();
    _sprite.clear();
    if (engine::Image* image = selfImage.Get()) {
        image->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
        image->SetRaycastTarget(false);
    }
    if (engine::Button* button = selfButton.Get()) button->SetInteractable(false);
    // The frame and caption go with the picture, so an empty slot leaves no empty box.
    for (const engine::Transform* child : gameObject().transform().children()) child->gameObject().SetActive(false);
}

void DUZ_HandlerCanvas::OnAdClicked() {
    // An empty activeUrl means the view is hidden.
    if (!selfImage || activeUrl.empty()) return;
    // Refused before the click is counted: a link the opener will not open was no click on a store page.
    if (const std::string problem = engine::UrlOpenProblem(activeUrl); !problem.empty()) {
        engine::Log::Warning("DUZ: the advert of {} links to an address that is refused ({}); nothing is opened",
                             activePackageName, problem);
        return;
    }
    DUZ_Manager::OnClick(activePackageName, adOffset != 0);
    engine::UrlOpener* opener = scene().services().Get<engine::UrlOpener>();
    if (!opener) {
        engine::Log::Warning("DUZ: nothing can open URLs here; the store page is {}", activeUrl);
        return;
    }
    opener->Open(activeUrl);
}

void DUZ_HandlerCanvas::Describe(engine::ComponentType<DUZ_HandlerCanvas>& type) {
    // Calling SetupAdvert by name passes the same guard, so it changes nothing on a view that
    // already shows an advert.
    type.Operation("SetupAdvert", &DUZ_HandlerCanvas::SetupAdvert)
        .Operation("OnAdClicked", &DUZ_HandlerCanvas::OnAdClicked)
        .ReadOnly("activeUrl", [](const DUZ_HandlerCanvas& v) { return v.activeUrl; })
        .ReadOnly("activePackageName", [](const DUZ_HandlerCanvas& v) { return v.activePackageName; })
        .ReadOnly("isTextureAssigned", [](const DUZ_HandlerCanvas& v) { return v.isTextureAssigned; });
}

CD_REGISTER_COMPONENT(DUZ_HandlerCanvas);

}  // namespace game
