#pragma once
// The game's analytics facade: events, screens, user properties and crash logs. Every call normalises
// its names and values to the service's limits and waits in FirebaseManager's queue until the service
// is ready, so any part of the game may log from its first frame. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "sdk/analytics/AnalyticsTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {
class AnalyticsService;
}

namespace game {

class FirebaseAnalyticsManager : public engine::Component {
  public:
    enum class FormatType : int {
        EventName = 0,
        EventParameterName = 1,
        EventParameterValue = 2,
        UserPropertyName = 3,
        UserPropertyValue = 4,
    };

    // Names the service keeps for itself; refused only with FirebaseManager::debugMode on.
    static constexpr std::array<std::string_view, 14> kReservedNames{"app_clear_data",
                                                                     "app_uninstall",
                                                                     "app_update",
                                                                     "error",
                                                                     "first_open",
                                                                     "first_visit",
                                                                     "in_app_purchase",
                                                                     "notification_dismiss",
                                                                     "notification_foreground",
                                                                     "notification_open",
                                                                     "notification_receive",
                                                                     "os_update",
                                                                     "session_start",
                                                                     "user_engagement"};

    // An event without parameters.
    static void LogEvent(std::string_view eventName);
    // Obsolete: sends nothing and logs an error every time.
    static void LogEvent(std::string_view eventCategory, std::string_view eventValue);
    // An event with the parameters as given (only the category is normalised).
    static void LogEvent(std::string_view eventCategory, std::vector<sdk::Parameter> parameters);
    // Event eventCategory with one parameter eventLabel holding eventValue (text, integer or double).
    static void LogEvent(std::string_view eventCategory, std::string_view eventLabel,
                         std::string_view eventValue);
    static void LogEvent(std::string_view eventCategory, std::string_view eventLabel, int eventValue);
    static void LogEvent(std::string_view eventCategory, std::string_view eventLabel,
                         std::int64_t eventValue);
    static void LogEvent(std::string_view eventCategory, std::string_view eventLabel, float eventValue);
    // The service's screen-view event for screenName.
    static void LogScreen(std::string_view screenName);
    // A line in the crash-reporting log.
    static void LogError(std::string_view errorMessage);
    // A non-fatal exception report.
    static void LogException(const std::exception& exception);
    // The analytics user property and a crash-report key of the same name and value.
    static void SetUserProperty(std::string_view propertyName, std::string_view propertyValue);
    static void SetAnalyticsEnabled(bool wantEnabled);
    static void SetCrashlyticsEnabled(bool wantEnabled);

    // input with spaces, ".", "(" and ")" turned into "_", lower-cased and cut to MaxLength(type).
    static std::string FixFormatting(std::string_view input, FormatType type);
    // 40, 40, 100, 24, 36 characters by type; 24 for any other value.
    static std::size_t MaxLength(FormatType type);
    // With debugMode on: whether name is reserved (logging the reserved-name error). Otherwise false.
    static bool IsReserved(std::string_view name);

    void Awake() override;

  private:
    // The analytics and crash-report user id, unless it equals a reserved name.
    void SetUserId(std::string_view userId);
    void HandleFirebaseInitialised();
    static void LogEventWithParameter(std::string_view eventCategory, std::string_view eventLabel,
                                      sdk::ParameterValue value);

    engine::Subscription _onInitialised;
};

}  // namespace game
