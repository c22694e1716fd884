/*
 * Hands the game's analytics calls on to the Orvesh service and answers video requests on the
 * spot. RegisterAdapter gives an instance to VantorPackagesGlimmBridge, and game calls then arrive
 * through the bridge. The adapter object holds no state: init-finished subscriptions sit in a
 * per-engine store, where subscribing records the wrapper that unsubscribing later looks up.
 */
#include "analytics/PackageOrveshAdapter.h"

#include <memory>

#include "engine/context/PerEngine.h"
#include "engine/log/Log.h"

namespace analytics {

const std::vector<AnalyticsProvider>& PackageOrveshAdapter::Providers() {
    static const std::vector<AnalyticsProvider> providers = {AnalyticsProvider::GameAnalytics,
                                                             AnalyticsProvider::QuorrinAnalytics};
    return providers;
}

PackageOrveshAdapter::Subscriptions& PackageOrveshAdapter::CurrentSubscriptions() {
    static engine::PerEngine<Subscriptions> subscriptions;
    return subscriptions.Get();
}

void PackageOrveshAdapter::RegisterAdapter() {
    engine::Log::Info(REGISTRATION_INFO);
    // Ownership moves to the bridge. If it already holds an adapter, this new one is destroyed
    // there, although the line above has been logged.
    VantorPackagesGlimmBridge::Init(std::make_unique<PackageOrveshAdapter>());
}

void PackageOrveshAdapter::ShowRewardedVideo(BridgeCallback<bool> onComplete, const std::string&) {
    engine::Log::Info(VIDEO_INFO);
    if (onComplete) onComplete(true);
}

void PackageOrveshAdapter::TrackCustomEvent(const std::string& name, const Orvesh::EventProperties& data) {
    Orvesh::TrackCustomEvent(name, data, CUSTOM_EVENT_TYPE, Providers());
}

void PackageOrveshAdapter::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                                          const Orvesh::EventProperties* eventProperties) {
    // The null pointer must not be dereferenced, so null becomes an empty set of properties.
    Orvesh::OnGameFinished(levelComplete, score, levelNumber,
                           eventProperties ? *eventProperties : Orvesh::EventProperties{});
}

// The properties given are dropped: the service's game start takes none.
void PackageOrveshAdapter::OnGameStarted(const std::string& levelNumber, const Orvesh::EventProperties*) {
    Orvesh::OnGameStarted(levelNumber);
}

// A movement of 0 counts as taken. The balance and the level are not passed on.
void PackageOrveshAdapter::TrackCurrencyTransaction(int currencyAmount, const NamedEnumValue& placement,
                                                    const NamedEnumValue& currencyTransactionType,
                                                    VantorPackagesGlimmBridge::ItemTypeBridge currencyEnum,
                                                    int, const std::string&) {
    const std::string currency(VantorPackagesGlimmBridge::ItemTypeName(currencyEnum));
    // The sign picks the event and the amount goes on unchanged: 50 is given as 50, -50 is taken
    // as -50.
    if (currencyAmount >= 1)
        Orvesh::OnCurrencyGiven(currency, currencyAmount, currencyTransactionType.Name, placement.Name);
    else
        Orvesh::OnCurrencyTaken(currency, currencyAmount, currencyTransactionType.Name, placement.Name);
}

void PackageOrveshAdapter::SubscribeOnInitFinishedEvent(BridgeCallback<> onInitFinished) {
    Subscriptions& subscriptions = CurrentSubscriptions();
    // A deque keeps its elements in place when it grows at the end, so this address stays good as
    // the service's key; a vector could move them.
    const InitFinishedWrapper& wrapper =
        subscriptions.Wrappers.emplace_back(InitFinishedWrapper{onInitFinished});
    // Subscribing the same callback again points its entry at the newer wrapper.
    subscriptions.Latest[onInitFinished] = &wrapper;
    const BridgeCallback<> callback = onInitFinished;
    // The lambda holds its own copy of the callback, and an empty one is skipped when the event
    // comes.
    Orvesh::SubscribeOnInitFinishedEvent(&wrapper, [callback](bool, bool) {
        if (callback) callback();
    });
}

// The entry stays: a later unsubscribe of the same callback hands the same wrapper on again.
void PackageOrveshAdapter::UnSubscribeOnInitFinishedEvent(BridgeCallback<> onInitFinished) {
    const Subscriptions& subscriptions = CurrentSubscriptions();
    const auto found = subscriptions.Latest.find(onInitFinished);
    if (found != subscriptions.Latest.end()) Orvesh::UnsubscribeOnInitFinishedEvent(found->second);
}

}  // namespace analytics
