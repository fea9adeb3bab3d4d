#pragma once
// The repair screen, shown when the vehicle's hit points run out: a quick repair for cash, a retry of
// the level, or a skip bought with a rewarded advert. It pauses the game while it is open and, on
// Android, shows its own square advert banner in the right-hand part of the screen.

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/ui/UIScreenHandler.h"

#include <memory>

namespace engine {
class Text;
}
namespace sdk::ads {
class BannerView;
}

namespace game {

// The square banner in density-independent pixels: its side and its top-left corner from the screen's.
struct RepairBannerLayout {
    int sizeDp = 0;
    int leftDp = 0;
    int topDp = 0;
    bool operator==(const RepairBannerLayout&) const = default;
};

class RestoreScreenHandler : public UIScreenHandler {
  public:
    // The reference canvas size, pixels.
    static constexpr int canvasDefaultWidth = 1920;
    static constexpr int canvasDefaultHeight = 1080;
    // Taken for a screen that reports no density: the baseline density, at which a dp is a pixel (the ad
    // manager falls back to it too), so the square still fills half the screen's height.
    static constexpr float kFallbackDpi = 160.0f;

    engine::Weak<engine::Text> text;

    // The three buttons; each acts only while no other button's call runs.
    void QuickRepair();
    void Retry();
    void SkipLevel();

    // The screen's own banner on or off the screen, if it has one.
    void ShowBanner();
    void HideBanner();

    // The message box must not lie under the native banner: it goes while the box is up.
    void OnPopupMessageShow() override;
    void OnPopupMessageClose() override;

    // A square of half the screen's height, centred on the line at three quarters of its width and in the
    // band from 100 pixels to 80 % of its height.
    static RepairBannerLayout BannerLayout(int widthPx, int heightPx, float dpi);

    bool canClickButtons() const { return _canClickButtons; }
    const sdk::ads::BannerView* bannerView() const { return _bannerView.get(); }

    void OnDestroy() override;

  protected:
    void OpenSetup() override;
    void CloseSetup() override;

  private:
    // Pixels to dp at dpi, to the nearest whole dp (halfway to even).
    static int PxToDp(double pixels, float dpi);
    static bool OnAndroid(engine::Scene& scene);
    void LoadOwnBanner();
    void DestroyOwnBanner();

    // Runs call with the buttons locked, unless they are locked already.
    template <class F>
    void Click(F&& call);

    // The view this screen made, from opening (on Android) until closing.
    std::shared_ptr<sdk::ads::BannerView> _bannerView;
    bool _canClickButtons = true;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<RestoreScreenHandler>& type);
    CD_FIELDS(RestoreScreenHandler, text, _canClickButtons)
};

}  // namespace game
