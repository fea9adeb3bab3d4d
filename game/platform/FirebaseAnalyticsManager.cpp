/*
 * Passes events, user data and errors to the analytics and crash services, holding calls back
 * until Firebase is initialised. An event's texts are normalised and an empty one ends the call;
 * then comes the readiness gate, then the check for reserved names, and last Send. A call made too
 * early is queued as a closure that owns its data and repeats the call later. Once Firebase
 * reports that it is ready, the component sets the user id and logs the app's opening.
 */
#include "game/platform/FirebaseAnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/Weak.h"
#include "engine/scenedata/ComponentType.h"
#include "game/platform/AnalyticsText.h"
#include "game/platform/FirebaseManager.h"
#include "sdk/analytics/AnalyticsService.h"

#include <typeinfo>
#include <utility>

namespace game {
namespace {

using Format = FirebaseAnalyticsManager::FormatType;

// Queues the call for replay while the service is not ready; true when it may go ahead now.
template <typename Replay>
bool PassGate(Replay&& replay) {
    if (FirebaseManager::IsInitialised()) return true;
    // The closure must own what it needs: the callers' string_view arguments may be gone by the
    // time it runs.
    FirebaseManager::AddToInitialiseQueue(std::forward<Replay>(replay));
    return false;
}

// Hands a call to the service, which may throw like any outside SDK.
template <typename Call>
void Send(Call&& call) {
    FirebaseManager* manager = FirebaseManager::instance.Get();
    sdk::AnalyticsService* service = manager ? manager->app() : nullptr;
    // With no manager or no service the call is dropped without a message.
    if (!service) return;
    try {
        call(*service);
    } catch (const std::exception& e) {
        // Written to the engine's log and not through LogError, which would come back to Send.
        engine::Log::Error("Analytics service call failed: {}", e.what());
    }
}

}  // namespace

std::size_t FirebaseAnalyticsManager::MaxLength(FormatType type) {
    switch (type) {
        case Format::EventName:
            return 40;
        case Format::EventParameterName:
            return 40;
        case Format::EventParameterValue:
            return 100;
        case Format::UserPropertyName:
            return 24;
        case Format::UserPropertyValue:
            return 36;
    }
    // Reached only by a value outside the enum, which gets the smallest of the limits above.
    return 24;
}

std::string FirebaseAnalyticsManager::FixFormatting(std::string_view input, FormatType type) {
    if (input.empty()) return {};
    return NormaliseAnalyticsText(input, MaxLength(type));
}

bool FirebaseAnalyticsManager::IsReserved(std::string_view name) {
    const FirebaseManager* manager = FirebaseManager::instance.Get();
    // Names are compared only in debug mode; otherwise none counts as reserved. On true the
    // callers drop the call.
    if (!manager || !manager->debugMode) return false;
    for (std::string_view reserved : kReservedNames) {
        if (name == reserved) {
            engine::Log::Error("{} is reserved for internal use and cannot be used as an event name!", name);
            return true;
        }
    }
    return false;
}

void FirebaseAnalyticsManager::LogEvent(std::string_view eventName) {
    std::string name = FixFormatting(eventName, Format::EventName);
    if (name.empty()) return;
    // The replay enters with the normalised name, which a second normalising leaves as it is.
    if (!PassGate([name] { LogEvent(name); })) return;
    if (IsReserved(name)) return;
    // Send runs the lambda before it returns and at most once, so it may capture by reference and
    // move the name out.
    Send([&](sdk::AnalyticsService& s) { s.analytics().LogEvent(std::move(name)); });
}

void FirebaseAnalyticsManager::LogEvent(std::string_view /*eventCategory*/, std::string_view /*eventValue*/) {
    // A call with two texts sends nothing; it only logs this error.
    engine::Log::Error(
        "Obsolete! Firebase event logging requires an event category, an event name within category and a "
        "value "
        "within the event name!");
}

void FirebaseAnalyticsManager::LogEvent(std::string_view eventCategory,
                                        std::vector<sdk::Parameter> parameters) {
    std::string name = FixFormatting(eventCategory, Format::EventName);
    if (name.empty()) return;
    // PassGate does not fit here: its closure is built before the gate decides, so the parameters
    // would have been moved away even when the service is ready and the event goes out now.
    if (!FirebaseManager::IsInitialised()) {
        FirebaseManager::AddToInitialiseQueue(
            [name, parameters = std::move(parameters)] { LogEvent(name, parameters); });
        return;
    }
    if (IsReserved(name)) return;
    Send([&](sdk::AnalyticsService& s) { s.analytics().LogEvent(std::move(name), std::move(parameters)); });
}

void FirebaseAnalyticsManager::LogEvent(std::string_view eventCategory, std::string_view eventLabel,
                                        std::string_view eventValue) {
    std::string value = FixFormatting(eventValue, Format::EventParameterValue);
    // An empty value drops the whole event, not just its parameter.
    if (value.empty()) return;
    LogEventWithParameter(eventCategory, eventLabel, std::move(value));
}

void FirebaseAnalyticsManager::LogEvent(std::string_view eventCategory, std::string_view eventLabel,
                                        int eventValue) {
    // Widened so that int and 64-bit values reach the service as the same type.
    LogEventWithParameter(eventCategory, eventLabel, static_cast<std::int64_t>(eventValue));
}

void FirebaseAnalyticsManager::LogEvent(std::string_view eventCategory, std::string_view eventLabel,
                                        std::int64_t eventValue) {
    LogEventWithParameter(eventCategory, eventLabel, eventValue);
}

void FirebaseAnalyticsManager::LogEvent(std::string_view eventCategory, std::string_view eventLabel,
                                        float eventValue) {
    LogEventWithParameter(eventCategory, eventLabel, static_cast<double>(eventValue));
}

// The value arrives normalised (text) or as a number; category and label are normalised here.
void FirebaseAnalyticsManager::LogEventWithParameter(std::string_view eventCategory,
                                                     std::string_view eventLabel, sdk::ParameterValue value) {
    std::string name = FixFormatting(eventCategory, Format::EventName);
    std::string label = FixFormatting(eventLabel, Format::EventParameterName);
    if (name.empty() || label.empty()) return;
    // Tested by hand as in the parameter-list overload, because the value is moved into the
    // closure.
    if (!FirebaseManager::IsInitialised()) {
        FirebaseManager::AddToInitialiseQueue(
            [name, label, value = std::move(value)] { LogEventWithParameter(name, label, value); });
        return;
    }
    if (IsReserved(name)) return;
    Send([&](sdk::AnalyticsService& s) {
        std::vector<sdk::Parameter> parameters;
        parameters.push_back(sdk::Parameter{std::move(label), std::move(value)});
        s.analytics().LogEvent(std::move(name), std::move(parameters));
    });
}

void FirebaseAnalyticsManager::LogScreen(std::string_view screenName) {
    std::string name = FixFormatting(screenName, Format::EventName);
    if (name.empty()) return;
    // There is no reserved-name check: the screen's name travels as a parameter value, and the
    // event's name is the SDK's own.
    if (!PassGate([name] { LogScreen(name); })) return;
    Send([&](sdk::AnalyticsService& s) {
        std::vector<sdk::Parameter> parameters;
        parameters.push_back(sdk::Parameter{std::string(sdk::kParameterScreenName), std::move(name)});
        s.analytics().LogEvent(std::string(sdk::kEventScreenView), std::move(parameters));
    });
}

void FirebaseAnalyticsManager::LogError(std::string_view errorMessage) {
    // The message goes out as given, neither normalised nor cut.
    std::string message(errorMessage);
    if (!PassGate([message] { LogError(message); })) return;
    Send([&](sdk::AnalyticsService& s) { s.crashes().Log(std::move(message)); });
}

void FirebaseAnalyticsManager::LogException(const std::exception& exception) {
    // Through a reference typeid gives the object's actual type, so a std::runtime_error passed as
    // std::exception is still reported as a runtime_error.
    std::string type = engine::TypeName(typeid(exception));
    std::string message = exception.what();
    if (!FirebaseManager::IsInitialised()) {
        // The exception object may be gone by the replay: keep what the report needs.
        FirebaseManager::AddToInitialiseQueue([type, message] {
            // The replay goes straight to Send, since there is no exception left to call
            // LogException with.
            Send([&](sdk::AnalyticsService& s) { s.crashes().RecordException(type, message); });
        });
        return;
    }
    Send([&](sdk::AnalyticsService& s) { s.crashes().RecordException(std::move(type), std::move(message)); });
}

void FirebaseAnalyticsManager::SetUserProperty(std::string_view propertyName,
                                               std::string_view propertyValue) {
    std::string name = FixFormatting(propertyName, Format::UserPropertyName);
    std::string value = FixFormatting(propertyValue, Format::UserPropertyValue);
    if (name.empty() || value.empty()) return;
    if (!PassGate([name, value] { SetUserProperty(name, value); })) return;
    if (IsReserved(name)) return;
    Send([&](sdk::AnalyticsService& s) {
        // The order matters: analytics gets copies first, and the crash service's custom key then
        // takes the strings by move.
        s.analytics().SetUserProperty(name, value);
        s.crashes().SetCustomKey(std::move(name), std::move(value));
    });
}

void FirebaseAnalyticsManager::SetAnalyticsEnabled(bool wantEnabled) {
    // A setting made before Firebase is ready takes effect at the replay, not at once.
    if (!PassGate([wantEnabled] { SetAnalyticsEnabled(wantEnabled); })) return;
    Send([&](sdk::AnalyticsService& s) { s.analytics().SetAnalyticsCollectionEnabled(wantEnabled); });
}

void FirebaseAnalyticsManager::SetCrashlyticsEnabled(bool wantEnabled) {
    if (!PassGate([wantEnabled] { SetCrashlyticsEnabled(wantEnabled); })) return;
    Send([&](sdk::AnalyticsService& s) { s.crashes().SetCollectionEnabled(wantEnabled); });
}

void FirebaseAnalyticsManager::SetUserId(std::string_view userId) {
    std::string id(userId);
    // This method belongs to an instance, so the queue holds a weak reference: if the component is
    // gone by the replay, the id is dropped.
    if (!PassGate([self = engine::Weak<FirebaseAnalyticsManager>(this), id] {
            if (FirebaseAnalyticsManager* manager = self.Get()) manager->SetUserId(id);
        }))
        return;
    if (IsReserved(id)) return;
    Send([&](sdk::AnalyticsService& s) {
        s.analytics().SetUserId(id);
        s.crashes().SetUserId(std::move(id));
    });
}

void FirebaseAnalyticsManager::Awake() {
    _onInitialised = FirebaseManager::OnFirebaseInitialised.Subscribe(
        *this, &FirebaseAnalyticsManager::HandleFirebaseInitialised);
}

void FirebaseAnalyticsManager::HandleFirebaseInitialised() {
    // Ends the subscription, so a later signal does not set the id and log the opening again.
    _onInitialised.Release();
    // The id is handed over ahead of the app-open event; without a manager only the event is
    // logged.
    if (const FirebaseManager* manager = FirebaseManager::instance.Get())
        SetUserId(manager->persistantUserId());
    LogEvent(sdk::kEventAppOpen);
}

CD_REGISTER_COMPONENT(FirebaseAnalyticsManager);

}  // namespace game
