/*
 * Turns a view's impression or click into an analytics event. The static handlers look up the live
 * manager, check that event's own switch, and pass the advert's package to a shared helper, which
 * builds label and value.
 */
#include "game/ads/DUZ_Logging.h"

#include "game/ads/DUZ_Manager.h"
#include "game/platform/FirebaseAnalyticsManager.h"

namespace game {
namespace {

void LogAdvertEvent(std::string_view event, const DUZ_Manager& manager, std::string_view packageName,
                    bool isBackscreen) {
    FirebaseAnalyticsManager::LogEvent(event, DuzEventLabel(manager.bundleId, isBackscreen),
                                       DuzEventValue(packageName));
}

}  // namespace

std::string DuzEventLabel(std::string_view bundleId, bool isBackscreen) {
    // substr stops at the end of a shorter id, so no length check is needed. The longest label is
    // 27 + 12 = 39 characters, with "(backscreen)".
    return std::string(bundleId.substr(0, kDuzLabelBundleLength)) + (isBackscreen ? "(backscreen)" : "(main)");
}

std::string DuzEventValue(std::string_view packageName) {
    return std::string(packageName.substr(0, kDuzValuePackageLength));
}

void DUZ_Manager::OnImpression(std::string_view packageName, bool isBackscreen) {
    const DUZ_Manager* manager = Instance.Get();
    if (manager && manager->logAdImpressions) LogAdvertEvent("duz_impression", *manager, packageName, isBackscreen);
}

void DUZ_Manager::OnClick(std::string_view packageName, bool isBackscreen) {
    const DUZ_Manager* manager = Instance.Get();
    if (manager && manager->logAdClicks) LogAdvertEvent("duz_click", *manager, packageName, isBackscreen);
}

}  // namespace game
