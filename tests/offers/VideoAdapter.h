#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analytics/IPackageGlimmAdapter.h"

namespace offers_test {

// An adapter that has rewarded videos: each one asked for waits until the test finishes it. Until
// a test says a video is not ready, one always is; the video-loaded listeners hear from Loaded. It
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
    bool VideoReady = true;
    std::vector<analytics::BridgeCallback<bool>> LoadedListeners;

    // Ends the oldest video still playing.
    void Finish(bool watched) {
        const Video video = Videos.front();
        Videos.erase(Videos.begin());
        video.OnComplete(watched);
    }

    // A video has loaded: every listener hears it, those that leave meanwhile included.
    void Loaded(bool success) {
        VideoReady = success;
        const std::vector<analytics::BridgeCallback<bool>> listeners = LoadedListeners;
        for (const analytics::BridgeCallback<bool>& listener : listeners) listener(success);
    }

    void ShowRewardedVideo(analytics::BridgeCallback<bool> onComplete,
                           const std::string& rewardedType) override {
        Videos.push_back({onComplete, rewardedType});
    }
    bool AreAdsImplemented() override { return true; }
    bool IsRewardedVideoAvailable() override { return VideoReady; }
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
    void SubscribeOnRewardedVideoLoaded(analytics::BridgeCallback<bool> listener) override {
        LoadedListeners.push_back(listener);
    }
    void UnSubscribeOnRewardedVideoLoaded(analytics::BridgeCallback<bool> listener) override {
        const auto found = std::find(LoadedListeners.begin(), LoadedListeners.end(), listener);
        if (found != LoadedListeners.end()) LoadedListeners.erase(found);
    }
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
