#pragma once
#include <memory>
#include <string>
#include <vector>

#include "analytics/IPackageGlimmAdapter.h"

namespace offers_test {

// An adapter that has rewarded videos: each one asked for waits until the test finishes it. It
// keeps the currency movements that reach it too.
class VideoAdapter final : public analytics::IPackageGlimmAdapter {
public:
    struct Video {
        analytics::BridgeCallback<bool> OnComplete;
        std::string Placement;
    };
    struct Transaction {
        int Amount = 0;
        std::string Placement;
        std::string Type;
    };

    std::vector<Video> Videos;
    std::vector<Transaction> Transactions;

    // Ends the oldest video still playing.
    void Finish(bool watched) {
        const Video video = Videos.front();
        Videos.erase(Videos.begin());
        video.OnComplete(watched);
    }

    void ShowRewardedVideo(analytics::BridgeCallback<bool> onComplete,
                           const std::string& rewardedType) override {
        Videos.push_back({onComplete, rewardedType});
    }
    bool AreAdsImplemented() override { return true; }
    bool IsRewardedVideoAvailable() override { return true; }
    void TrackCustomEvent(const std::string&, const analytics::Orvesh::EventProperties&) override {}
    void OnGameFinished(bool, float, const std::string&, const analytics::Orvesh::EventProperties*) override {
    }
    void OnGameStarted(const std::string&, const analytics::Orvesh::EventProperties*) override {}
    void TrackCurrencyTransaction(int currencyAmount, const analytics::NamedEnumValue& placement,
                                  const analytics::NamedEnumValue& currencyTransactionType,
                                  analytics::VantorPackagesGlimmBridge::ItemTypeBridge, int,
                                  const std::string&) override {
        Transactions.push_back({currencyAmount, placement.Name, currencyTransactionType.Name});
    }
    void SubscribeOnRewardedVideoLoaded(analytics::BridgeCallback<bool>) override {}
    void UnSubscribeOnRewardedVideoLoaded(analytics::BridgeCallback<bool>) override {}
    void ShowGDPRSettings(analytics::BridgeCallback<>) override {}
    void SubscribeOnInitFinishedEvent(analytics::BridgeCallback<>) override {}
    void UnSubscribeOnInitFinishedEvent(analytics::BridgeCallback<>) override {}

    // Registers a new one with the bridge of the current engine and returns it (the bridge owns it).
    static VideoAdapter& Register() {
        auto adapter = std::make_unique<VideoAdapter>();
        VideoAdapter& registered = *adapter;
        analytics::VantorPackagesGlimmBridge::Init(std::move(adapter));
        return registered;
    }
};

}  // namespace offers_test
