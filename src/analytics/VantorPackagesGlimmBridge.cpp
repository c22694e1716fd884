/*
 * Routes the game's static calls to the adapter that Init stored for the current engine. Each call
 * looks the adapter up afresh and passes its arguments through unchanged, so what an operation
 * really does is decided by the adapter. Nothing is queued: a call made before Init gets the
 * no-adapter result and is not replayed once an adapter arrives.
 */
#include "analytics/VantorPackagesGlimmBridge.h"

#include "analytics/IPackageGlimmAdapter.h"
#include "engine/context/PerEngine.h"
#include "engine/log/Log.h"

namespace analytics {

namespace {

struct Registration {
    // Null means that no adapter is registered. Deleting through this pointer needs the full type,
    // which the bridge's header only forward-declares.
    std::unique_ptr<IPackageGlimmAdapter> _adapter;
};

engine::PerEngine<Registration>& Registered() {
    static engine::PerEngine<Registration> registered;
    return registered;
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run. Without a default
// case, compilers can warn when a new enumerator has no name here.
std::string_view VantorPackagesGlimmBridge::ItemTypeName(ItemTypeBridge itemType) {
    switch (itemType) {
        case ItemTypeBridge::soft_currency:
            return "soft_currency";
        case ItemTypeBridge::hard_currency:
            return "hard_currency";
        case ItemTypeBridge::consumable:
            return "consumable";
        case ItemTypeBridge::persistent:
            return "persistent";
        case ItemTypeBridge::other:
            return "other";
        case ItemTypeBridge::unknown:
            return "unknown";
    }
    // Reached only by a value outside the enumerators, such as 9 cast to the enum.
    return "unknown";
}

// The pointer is borrowed: the registration keeps ownership, so callers use it for one call and do
// not store or delete it.
IPackageGlimmAdapter* VantorPackagesGlimmBridge::Adapter() {
    return Registered().Get()._adapter.get();
}

void VantorPackagesGlimmBridge::Init(std::unique_ptr<IPackageGlimmAdapter> adapter) {
    Registration& registration = Registered().Get();
    // Checked before the move, since assigning would destroy the adapter in use. The refused one
    // is freed with the parameter, so the caller loses it either way.
    if (registration._adapter) {
        engine::Log::Error(MULTIPLE_ADAPTERS_ERROR);
        return;
    }
    registration._adapter = std::move(adapter);
}

void VantorPackagesGlimmBridge::ShowRewardedVideo(BridgeCallback<bool> onComplete,
                                                  const std::string& rewardedType) {
    if (IPackageGlimmAdapter* adapter = Adapter()) adapter->ShowRewardedVideo(onComplete, rewardedType);
}

bool VantorPackagesGlimmBridge::AreAdsImplemented() {
    IPackageGlimmAdapter* adapter = Adapter();
    // The null test comes first and short-circuits, so a missing adapter gives false without being
    // dereferenced.
    return adapter && adapter->AreAdsImplemented();
}

bool VantorPackagesGlimmBridge::IsRewardedVideoAvailable() {
    IPackageGlimmAdapter* adapter = Adapter();
    // PackageOrveshAdapter answers false too, so false does not tell whether an adapter is
    // registered.
    return adapter && adapter->IsRewardedVideoAvailable();
}

void VantorPackagesGlimmBridge::TrackCustomEvent(const std::string& name,
                                                 const Orvesh::EventProperties& data) {
    if (IPackageGlimmAdapter* adapter = Adapter()) adapter->TrackCustomEvent(name, data);
}

void VantorPackagesGlimmBridge::OnGameFinished(bool levelComplete, float score,
                                               const std::string& levelNumber,
                                               const Orvesh::EventProperties* eventProperties) {
    // The properties pointer may be null and is passed on as it is; the adapter has to handle
    // that.
    if (IPackageGlimmAdapter* adapter = Adapter())
        adapter->OnGameFinished(levelComplete, score, levelNumber, eventProperties);
}

void VantorPackagesGlimmBridge::OnGameStarted(const std::string& levelNumber,
                                              const Orvesh::EventProperties* eventProperties) {
    if (IPackageGlimmAdapter* adapter = Adapter()) adapter->OnGameStarted(levelNumber, eventProperties);
}

void VantorPackagesGlimmBridge::TrackCurrencyTransaction(int currencyAmount, const NamedEnumValue& placement,
                                                         const NamedEnumValue& currencyTransactionType,
                                                         ItemTypeBridge currencyEnum, int balance,
                                                         const std::string& level) {
    if (IPackageGlimmAdapter* adapter = Adapter())
        adapter->TrackCurrencyTransaction(currencyAmount, placement, currencyTransactionType, currencyEnum,
                                          balance, level);
}

void VantorPackagesGlimmBridge::SubscribeOnRewardedVideoLoaded(
    BridgeCallback<bool> onRewardedVideoLoadComplete) {
    // PackageOrveshAdapter leaves this empty, so with it registered the callback is dropped.
    if (IPackageGlimmAdapter* adapter = Adapter())
        adapter->SubscribeOnRewardedVideoLoaded(onRewardedVideoLoadComplete);
}

void VantorPackagesGlimmBridge::UnSubscribeOnRewardedVideoLoaded(
    BridgeCallback<bool> onRewardedVideoLoadComplete) {
    if (IPackageGlimmAdapter* adapter = Adapter())
        adapter->UnSubscribeOnRewardedVideoLoaded(onRewardedVideoLoadComplete);
}

void VantorPackagesGlimmBridge::ShowGDPRSettings(BridgeCallback<> onSettingsClosed) {
    if (IPackageGlimmAdapter* adapter = Adapter()) adapter->ShowGDPRSettings(onSettingsClosed);
}

void VantorPackagesGlimmBridge::SubscribeOnInitFinishedEvent(BridgeCallback<> onInitFinished) {
    // With no adapter there is no event to wait for, so the callback runs before this call
    // returns; the caller must be ready for it by then. An empty callback is skipped.
    if (IPackageGlimmAdapter* adapter = Adapter())
        adapter->SubscribeOnInitFinishedEvent(onInitFinished);
    else if (onInitFinished)
        onInitFinished();
}

void VantorPackagesGlimmBridge::UnSubscribeOnInitFinishedEvent(BridgeCallback<> onInitFinished) {
    // Without an adapter there is nothing to undo, because subscribing stored nothing.
    if (IPackageGlimmAdapter* adapter = Adapter()) adapter->UnSubscribeOnInitFinishedEvent(onInitFinished);
}

}  // namespace analytics
