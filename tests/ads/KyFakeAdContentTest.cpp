/*
 * Checks how fake ads are read from the resource folder and what the ad screen does with them.
 * Loading drops a file with a bad link or a missing picture and logs an error for it, so the
 * screen sees just the remaining ads; with none left it closes at once and still grants the
 * reward. The first tests write their own ads into a test folder, while the last one loads the ads
 * that ship with the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "ads/KyAdImageBehaviour.h"
#include "ads/KyFakeAdContent.h"
#include "engine/platform/Url.h"
#include "engine/render/VectorImage.h"
#include "engine/resources/Resources.h"
#include "game/GameInfo.h"

namespace ads_test {
namespace {

using ads::KyAdsManager;
using ads::KyFakeAdContent;

class KyFakeAdContentTest : public AdsFixture {};

TEST_F(KyFakeAdContentTest, BadFilesAreOneErrorLineEachAndLeftOut) {
    WriteGoodFakeAd();
    struct Bad {
        std::string name;
        std::string link;
        std::string sprite;
        std::string field;
    };
    // The shared picture exists, so the three link cases can fail on their link alone; NoPicture
    // is the reverse, a good link with a picture that is not there.
    WritePicture("Shared");
    const std::vector<Bad> bad = {
        {"NoPicture", GOOD_LINK, "FakeAds/Pictures/Missing.json", "sprite"},
        {"Ftp", "ftp://store.example.com/app", "FakeAds/Pictures/Shared.json", "androidUrl"},
        {"Script", "javascript:alert(1)", "FakeAds/Pictures/Shared.json", "androidUrl"},
        {"NoHost", "https:///app", "FakeAds/Pictures/Shared.json", "androidUrl"},
    };
    for (const Bad& b : bad) WriteFakeAd(b.name, b.link, b.sprite);

    engine::LogCapture log;
    const auto ads = engine.GetResources().LoadAll<KyFakeAdContent>("FakeAds");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]->androidUrl, GOOD_LINK);
    EXPECT_EQ(ads[0]->Load(), ads[0]);  // loadable again by its own name
    // One entry per bad file in total, and below one per name, so no file is reported twice and
    // the good one is not reported.
    ASSERT_EQ(log.Entries().size(), bad.size());
    // Each file is looked up by name because the log order differs from the order of `bad`. The
    // field is matched with >= 1, since three of the files fail on the same field.
    for (size_t i = 0; i < bad.size(); ++i) {
        // Files load in name order: Ftp, NoHost, NoPicture, Script.
        const bool found = CountLines(log, engine::LogLevel::Error, "FakeAds/" + bad[i].name) == 1 &&
                           CountLines(log, engine::LogLevel::Error, "\"" + bad[i].field + "\"") >= 1;
        EXPECT_TRUE(found) << bad[i].name;
    }
}

TEST_F(KyFakeAdContentTest, OnlyTheGoodAdIsShown) {
    WriteGoodFakeAd();
    WriteFakeAd("Broken", "ftp://nope", "FakeAds/Pictures/Good.json");
    // The template has to be registered before CreateManager; otherwise creation logs an error and
    // later requests throw.
    ads::AdScreenTemplate::Register(engine.GetResources());
    engine::LogCapture log;
    CreateManager();
    // Each round shows, taps and closes one ad, and the step plus 0.75 s exceeds the 0.5 s
    // cooldown. Repeating it gives a broken ad that was wrongly kept several chances to appear,
    // and shows that its error is not logged again.
    for (int i = 0; i < 5; ++i) {
        KyAdsManager::SetAdCloseButtonCooldown(0.5f, 0.5f);
        KyAdsManager::ShowRewardedVideo([] {}, "not-specified");
        engine.Step(STEP);
        engine::PointerEventData data;
        Screen()->gameObject().GetComponentInChildren<ads::KyAdImageBehaviour>()->OnPointerUp(data);
        Advance(0.75f);
        ClickClose();
        engine.Step(STEP);
    }
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>(5, GOOD_LINK));
    EXPECT_EQ(CountLines(log, engine::LogLevel::Error, "FakeAds/Broken"), 1);  // once per process
}

TEST_F(KyFakeAdContentTest, EmptyFolderClosesAtOnceAndGrantsTheReward) {
    ads::AdScreenTemplate::Register(engine.GetResources());
    CreateManager();
    // A scale other than the usual 1 shows that closing restores the earlier value instead of
    // resetting it.
    engine::Time::Current().SetTimeScale(0.75f);
    int rewarded = 0;
    engine::LogCapture log;
    KyAdsManager::ShowRewardedVideo([&rewarded] { ++rewarded; }, "not-specified");
    engine.Step(STEP);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(engine::Time::Current().TimeScale(), 0.75f);
    // The line names the folder the game really reads, so an author knows where ads go.
    const std::filesystem::path folder = engine.GetResources().Root() / "FakeAds";
    EXPECT_EQ(CountLines(log, engine::LogLevel::Error,
                         "There are no fake ads in the '" + folder.string() + "' folder"),
              1);
}

// The shipped ads: enough of them, safe links, and pictures that parse.
TEST(FakeAdAssetsTest, ShippedAdsLoadWithHttpsLinksAndPictures) {
    testing_support::TempFolder folder;
    engine::ManualClock clock;
    engine::EngineOptions options = game::GameInfo::EngineOptions(&clock);
    // Prefs go to the temporary folder, so the run does not touch the real ones set by the game's
    // options. Folder and clock are declared before the engine and so outlive it.
    options.PrefsPath = folder.Path() / "prefs.json";
    engine::Engine engine(options);
    engine::LogCapture log;

    const auto ads = engine.GetResources().LoadAll<KyFakeAdContent>(KyFakeAdContent::FOLDER);
    EXPECT_GE(ads.size(), 4u);
    for (const KyFakeAdContent* ad : ads) {
        // Both checks are needed: the prefix insists on https, and IsAllowed applies the engine's
        // own rule for links.
        EXPECT_TRUE(ad->androidUrl.starts_with("https://") && engine::Url::IsAllowed(ad->androidUrl))
            << ad->Name();
        EXPECT_TRUE(ad->iosUrl.starts_with("https://") && engine::Url::IsAllowed(ad->iosUrl)) << ad->Name();
        EXPECT_TRUE(engine::VectorImage::Load(engine.GetResources().Root() / ad->sprite).has_value())
            << ad->Name();
    }
    // A rejected ad is missing from `ads`, so the loop above cannot notice it; its error line in
    // the log is what gives it away.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace ads_test
