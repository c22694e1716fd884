#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analytics/AnalyticsProvider.h"
#include "analytics/AnalyticsService.h"

namespace analytics {

// The analytics service as the game calls it: games, currency movements and custom events, each
// written as one line of the event log. Every call returns at once and never fails the caller.
//
// Start the service once, before the first scene loads, from a start-up hook:
//     engine.Scenes().AddStartupHook([] { analytics::Orvesh::Initialize(analytics::Orvesh::DefaultLogPath());
//     });
// Initialize opens the log and reports start-up finished before it returns (see AnalyticsService).
class Orvesh {
public:
    // A property's value: a text, a whole number, a number or a flag, recorded as its JSON kind.
    using EventValue = std::variant<std::string, int, float, bool>;
    // String keys to values; empty means no properties.
    using EventProperties = std::map<std::string, EventValue>;
    // (logOpened, firstSession), see AnalyticsService.
    using InitFinishedCallback = void (*)(bool, bool);

    static void Initialize(const std::filesystem::path& logPath);
    static bool IsInitialized();
    static std::filesystem::path DefaultLogPath();
    // Back to "not started", with no listeners and the log closed. For tests.
    static void Reset();

    // Counts the game (see AnalyticsStorageHelper) before recording its start.
    static void OnGameStarted(const std::string& levelNumber, const EventProperties& eventProperties = {});
    static void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                               const EventProperties& eventProperties = {});
    static void OnCurrencyGiven(const std::string& currency, int currencyAmount, const std::string& itemType,
                                const std::string& itemId);
    static void OnCurrencyTaken(const std::string& currency, int currencyAmount, const std::string& itemType,
                                const std::string& itemId);
    static void TrackCustomEvent(const std::string& eventName, const EventProperties& eventProperties,
                                 const std::string& type,
                                 const std::vector<AnalyticsProvider>& analyticsProviders);

    // Each form runs the listener at once when start-up has finished, and then keeps nothing;
    // otherwise it is called when start-up finishes. Unsubscribing uses the same identity:
    // a free function, (member function, object), or a caller-chosen key.
    static void SubscribeOnInitFinishedEvent(InitFinishedCallback callback);
    static void UnsubscribeOnInitFinishedEvent(InitFinishedCallback callback);

    template <auto Method, class T>
    static void SubscribeOnInitFinishedEvent(T* listener) {
        AnalyticsService& service = AnalyticsService::Shared();
        if (service.IsStarted())
            std::invoke(Method, listener, service.LogOpened(), service.FirstSession());
        else
            service.InitFinished().Subscribe<Method>(listener);
    }
    template <auto Method, class T>
    static void UnsubscribeOnInitFinishedEvent(T* listener) {
        AnalyticsService::Shared().InitFinished().Unsubscribe<Method>(listener);
    }

    // The callable must be small and trivially copyable, as engine::Event's keyed listeners are.
    template <class F>
    static void SubscribeOnInitFinishedEvent(const void* key, const F& callable) {
        AnalyticsService& service = AnalyticsService::Shared();
        if (service.IsStarted())
            callable(service.LogOpened(), service.FirstSession());
        else
            service.InitFinished().Subscribe(key, callable);
    }
    static void UnsubscribeOnInitFinishedEvent(const void* key);

private:
    static void RecordCurrency(std::string_view eventName, const std::string& currency, int currencyAmount,
                               const std::string& itemType, const std::string& itemId);
};

}  // namespace analytics
