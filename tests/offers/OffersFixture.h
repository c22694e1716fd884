#pragma once
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/time/ManualWallClock.h"
#include "offers/ShopEvents.h"
#include "offers/VantorIAPManager.h"
#include "support/EngineFixture.h"
#include "support/ScopedTimeZone.h"

namespace offers_test {

// Every shop event and currency change, in order, as short texts ("soft", "softAnim 20",
// "deal starter"), while alive.
class ShopEventLog {
public:
    std::vector<std::string> Lines;

    ShopEventLog() {
        std::vector<std::string>* lines = &Lines;
        using offers::ShopEvents;
        data::DataManager::OnSoftChanged.Subscribe(this, [lines] { lines->push_back("soft"); });
        data::DataManager::OnHardChanged.Subscribe(this, [lines] { lines->push_back("hard"); });
        ShopEvents::OnShopView.Subscribe(
            this, [lines](bool shown) { lines->push_back(shown ? "shop shown" : "shop left"); });
        ShopEvents::OnScrollShopCategory.Subscribe(
            this, [lines](offers::ShopViewCategory category, bool animated) {
                lines->push_back("scroll " + std::to_string(static_cast<int>(category)) +
                                 (animated ? " animated" : ""));
            });
        ShopEvents::OnSoftAnim.Subscribe(
            this, [lines](int icons) { lines->push_back("softAnim " + std::to_string(icons)); });
        ShopEvents::OnHardAnim.Subscribe(
            this, [lines](int icons) { lines->push_back("hardAnim " + std::to_string(icons)); });
        ShopEvents::OnDealBought.Subscribe(
            this, [lines](const std::string& id) { lines->push_back("deal " + id); });
    }
    ~ShopEventLog() {
        using offers::ShopEvents;
        data::DataManager::OnSoftChanged.Unsubscribe(this);
        data::DataManager::OnHardChanged.Unsubscribe(this);
        ShopEvents::OnShopView.Unsubscribe(this);
        ShopEvents::OnScrollShopCategory.Unsubscribe(this);
        ShopEvents::OnSoftAnim.Unsubscribe(this);
        ShopEvents::OnHardAnim.Unsubscribe(this);
        ShopEvents::OnDealBought.Unsubscribe(this);
    }
    ShopEventLog(const ShopEventLog&) = delete;
    ShopEventLog& operator=(const ShopEventLog&) = delete;
};

// A fresh engine on manual clocks over the offers' test resources, in a zone half an hour off
// the hour from UTC (so local and universal stamps differ), with its preference file in a
// temporary folder. Restart() ends the engine and starts another on the same file and clocks,
// as a player closing and reopening the game.
class OffersFixture : public ::testing::Test {
protected:
    static constexpr const char* RESOURCES = STARDUEL_TEST_DATA_DIR "/offers";

    testing_support::ScopedTimeZone zone{"IST-5:30"};
    testing_support::TempFolder folder;
    engine::ManualClock clock;
    engine::ManualWallClock wallClock;
    std::optional<engine::Engine> engine;

    OffersFixture() { Start(); }

    void Restart() {
        engine.reset();
        Start();
    }

    // The manager with its three price icons, at the root of the scene.
    offers::VantorIAPManager& CreateManager() {
        auto& manager = engine::GameObject::Create("IAP").AddComponent<offers::VantorIAPManager>();
        manager.SoftIcon = "Icons/soft";
        manager.HardIcon = "Icons/hard";
        manager.RVIcon = "Icons/rv";
        return manager;
    }

    static int CountLines(const engine::LogCapture& log, engine::LogLevel level, const std::string& part) {
        int count = 0;
        for (const auto& entry : log.Entries())
            if (entry.Level == level && entry.Message.find(part) != std::string::npos) ++count;
        return count;
    }

private:
    void Start() {
        engine::EngineOptions options = engine::EngineOptions::WithClock(clock);
        options.ExternalWallClock = &wallClock;
        options.PrefsPath = folder.Path() / "prefs.json";
        options.ResourcesPath = RESOURCES;
        engine.emplace(options);
    }
};

}  // namespace offers_test
