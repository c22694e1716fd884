/*
 * Builds the world an ads test runs in: a temporary folder, a manual clock and an engine reading
 * both. The constructor points analytics and the URL opener at test doubles, SetUpAds adds the
 * content and the manager, and Advance moves time frame by frame. Tests then look at the screen
 * through Screen, Label and ClickClose, and at the outside effects through AnalyticsEvents,
 * OpenedUrls and CountLines.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/AdScreenTemplate.h"
#include "ads/KyAdDisplayer.h"
#include "ads/KyAdsManager.h"
#include "analytics/Orvesh.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/platform/Url.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/GameInfo.h"
#include "support/EngineFixture.h"

namespace ads_test {

// A fresh engine over a resources folder of the test's own, with the ads' statics forgotten, the
// analytics log in the temporary folder and the URL opener recording instead of opening.
class AdsFixture : public ::testing::Test {
protected:
    static constexpr float STEP = 0.25f;  // exact in binary, under the engine's delta cap
    static constexpr const char* GOOD_LINK = "https://play.example.com/store/apps/details?id=com.test.good";

    AdsFixture() {
        analytics::Orvesh::Initialize(folder.Path() / "analytics.jsonl");
        // The list is static and outlives a fixture, so URLs from an earlier test in the same
        // process are dropped here.
        OpenedUrls().clear();
        engine::Url::SetOpener(&RecordUrl);
        // WriteFile opens a plain ofstream, which creates no folders, so these must exist before
        // content is written.
        std::filesystem::create_directories(ResourcesRoot() / "FakeAds" / "Pictures");
        std::filesystem::create_directories(ResourcesRoot() / "Prefabs");
    }
    // The opener is global; resetting it keeps the recorder from staying installed after the test.
    ~AdsFixture() override { engine::Url::SetOpener(nullptr); }

    std::filesystem::path ResourcesRoot() const { return folder.Path() / "Resources"; }

    void WriteFile(const std::string& path, const std::string& text) const {
        std::ofstream(ResourcesRoot() / path, std::ios::binary) << text;
    }
    void WritePicture(const std::string& name) const {
        WriteFile(
            "FakeAds/Pictures/" + name + ".json",
            R"({"size": [4, 4], "shapes": [{"type": "circle", "center": [2, 2], "radius": 2, "fill": "#ff0000ff"}]})");
    }
    // The link goes into androidUrl only. iosUrl gets a different address, so a test can tell
    // which of the two was opened.
    void WriteFakeAd(const std::string& name, const std::string& link, const std::string& sprite) const {
        nlohmann::json ad = {{"type", "KyFakeAdContent"},
                             {"iosUrl", "https://apps.example.com/" + name},
                             {"androidUrl", link},
                             {"sprite", sprite}};
        WriteFile("FakeAds/" + name + ".json", ad.dump());
    }
    void WriteGoodFakeAd() const {
        WritePicture("Good");
        WriteFakeAd("Good", GOOD_LINK, "FakeAds/Pictures/Good.json");
    }

    // The usual first scene: templates registered, one fake ad, the manager in place.
    void SetUpAds() {
        WriteGoodFakeAd();
        ads::AdScreenTemplate::Register(engine.GetResources());
        CreateManager();
    }
    void CreateManager() { engine::GameObject::Create("Orvesh").AddComponent<ads::KyAdsManager>(); }

    // Rounds up to whole frames: 1.25 runs five steps, 0.3 would run two. Multiples of STEP leave
    // no rounding remainder that could add a frame.
    void Advance(float seconds) {
        for (float left = seconds; left > 0.0f; left -= STEP) engine.Step(STEP);
    }

    ads::KyAdDisplayer* Screen() const { return ads::KyAdDisplayer::Instance(); }
    // Needs an ad screen to be present, as do Label and ClickClose, because Screen() is
    // dereferenced without a check.
    engine::Button& CloseButton() const {
        return *Screen()->gameObject().GetComponentInChildren<engine::Button>();
    }
    std::string Label() const {
        return CloseButton().gameObject().GetComponentInChildren<engine::Text>()->GetText();
    }
    void ClickClose() const {
        engine::PointerEventData data;
        CloseButton().OnPointerClick(data);
    }

    // Reads the log from its start on each call, one JSON object per line. A missing file gives an
    // empty list, and a malformed line throws.
    std::vector<nlohmann::json> AnalyticsEvents() const {
        std::ifstream in(folder.Path() / "analytics.jsonl", std::ios::binary);
        std::vector<nlohmann::json> events;
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
        return events;
    }

    static std::vector<std::string>& OpenedUrls() {
        static std::vector<std::string> urls;
        return urls;
    }

    // Counts log entries of exactly this level that contain the text; an entry holding it twice
    // counts once.
    static int CountLines(const engine::LogCapture& log, engine::LogLevel level, const std::string& part) {
        int count = 0;
        for (const auto& entry : log.Entries())
            if (entry.Level == level && entry.Message.find(part) != std::string::npos) ++count;
        return count;
    }

    // Declaration order matters: the engine's options use the folder and the clock, so both are
    // built before it and destroyed after it.
    testing_support::TempFolder folder;
    engine::ManualClock clock;
    engine::Engine engine{Options(clock, folder)};

private:
    static bool RecordUrl(const char* url) {
        OpenedUrls().emplace_back(url);
        return true;
    }
    static engine::EngineOptions Options(engine::ManualClock& clock,
                                         const testing_support::TempFolder& folder) {
        engine::EngineOptions options = game::GameInfo::EngineOptions(&clock);
        options.PrefsPath = folder.Path() / "prefs.json";
        options.ResourcesPath = folder.Path() / "Resources";
        return options;
    }
};

}  // namespace ads_test
