/*
 * Records the games and currency movements that pass through VantorPackagesGlimmBridge, in order
 * of arrival, so a test can check what its callers sent. A test calls Register() first, runs the
 * code under test, and then reads the public vectors through the returned reference. The remaining
 * calls do nothing, or answer true where a bool is wanted.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "analytics/IPackageGlimmAdapter.h"

namespace analytics {

// An adapter that keeps what reaches it, for tests of the bridge's callers.
class RecordingAdapter final : public IPackageGlimmAdapter {
public:
    // Filled by position in TrackCurrencyTransaction, so the fields must keep the order of that
    // method's parameters.
    struct Transaction {
        int Amount = 0;
        NamedEnumValue Placement;
        NamedEnumValue Type;
        VantorPackagesGlimmBridge::ItemTypeBridge Item{};
        int Balance = 0;
        std::string Level;
    };
    // Shared by starts and finishes; for a start, Complete and Score are just the fillers false
    // and 0.
    struct Game {
        bool Complete = false;
        float Score = 0.0f;
        std::string Level;
        // Empty when the caller passed a null pointer, which a test can tell apart from an empty
        // set of properties.
        std::optional<Orvesh::EventProperties> Properties;
    };

    std::vector<Transaction> Transactions;
    std::vector<Game> Finished;
    std::vector<Game> Started;

    // The callback is dropped, so code that waits for the video's result hears nothing from this
    // adapter.
    void ShowRewardedVideo(BridgeCallback<bool>, const std::string&) override {}
    bool AreAdsImplemented() override { return true; }
    bool IsRewardedVideoAvailable() override { return true; }
    void TrackCustomEvent(const std::string&, const Orvesh::EventProperties&) override {}
    void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                        const Orvesh::EventProperties* eventProperties) override {
        Finished.push_back({levelComplete, score, levelNumber, Copy(eventProperties)});
    }
    void OnGameStarted(const std::string& levelNumber,
                       const Orvesh::EventProperties* eventProperties) override {
        Started.push_back({false, 0.0f, levelNumber, Copy(eventProperties)});
    }
    void TrackCurrencyTransaction(int currencyAmount, const NamedEnumValue& placement,
                                  const NamedEnumValue& currencyTransactionType,
                                  VantorPackagesGlimmBridge::ItemTypeBridge currencyEnum, int balance,
                                  const std::string& level) override {
        Transactions.push_back(
            {currencyAmount, placement, currencyTransactionType, currencyEnum, balance, level});
    }
    void SubscribeOnRewardedVideoLoaded(BridgeCallback<bool>) override {}
    void UnSubscribeOnRewardedVideoLoaded(BridgeCallback<bool>) override {}
    void ShowGDPRSettings(BridgeCallback<>) override {}
    void SubscribeOnInitFinishedEvent(BridgeCallback<>) override {}
    void UnSubscribeOnInitFinishedEvent(BridgeCallback<>) override {}

    // Registers a new one with the bridge and returns it (the bridge owns it).
    static RecordingAdapter& Register() {
        auto adapter = std::make_unique<RecordingAdapter>();
        // Taken before the move, which hands over ownership but leaves the object at its address.
        // The reference stays valid for as long as the bridge keeps this adapter.
        RecordingAdapter& registered = *adapter;
        VantorPackagesGlimmBridge::Init(std::move(adapter));
        return registered;
    }

private:
    // Copies the properties themselves, not the pointer, so a test can still read them after the
    // caller's object is gone.
    static std::optional<Orvesh::EventProperties> Copy(const Orvesh::EventProperties* properties) {
        if (!properties) return std::nullopt;
        return *properties;
    }
};

}  // namespace analytics
