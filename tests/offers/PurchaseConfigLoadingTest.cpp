/*
 * Loads purchase offers from JSON test resources through the engine's resource store and checks
 * the typed objects, log lines and lookups that result. One test reads a good folder and compares
 * fields kind by kind; the other reads a folder with one good file among broken ones and matches
 * an exact error line to each broken file. The LogCapture has to be opened before the first load,
 * because results are kept and a later load is silent. The fixture starts a new engine per test,
 * so neither test sees assets cached by the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffersFixture.h"
#include "engine/resources/Resources.h"
#include "offers/FreePurchaseConfig.h"
#include "offers/HardPurchaseConfig.h"
#include "offers/RVPurchaseConfig.h"
#include "offers/SoftPurchaseConfig.h"

namespace offers_test {
namespace {

using offers::PurchaseConfig;

class PurchaseConfigLoadingTest : public OffersFixture {
protected:
    engine::Resources& Resources() { return engine->GetResources(); }
};

TEST_F(PurchaseConfigLoadingTest, EachKindLoadsWithItsFieldsAndDefaults) {
    engine::LogCapture log;
    // With no folder given, the scan returns what lies under Offers/, as the paths below confirm.
    const std::vector<const PurchaseConfig*> offers = PurchaseConfig::LoadAll(Resources());
    ASSERT_EQ(offers.size(), 4u);
    EXPECT_TRUE(log.Entries().empty());

    // In the order of their paths, whatever their kinds.
    const auto* chest = dynamic_cast<const offers::FreePurchaseConfig*>(offers[0]);
    const auto* gems = dynamic_cast<const offers::HardPurchaseConfig*>(offers[1]);
    const auto* starter = dynamic_cast<const offers::SoftPurchaseConfig*>(offers[2]);
    const auto* video = dynamic_cast<const offers::RVPurchaseConfig*>(offers[3]);
    // A cast gives null for a kind other than the expected one, so this stops the test before the
    // pointers are used.
    ASSERT_TRUE(chest && gems && starter && video);

    EXPECT_EQ(chest->Path(), "Offers/Chest");
    EXPECT_EQ(chest->ID, "daily_chest");
    EXPECT_TRUE(chest->OnlyOnce);
    EXPECT_EQ(chest->PlayerPref, "Offer_DailyChest");
    EXPECT_EQ(chest->SoftQuantity, 150);
    EXPECT_EQ(chest->Title, "Daily chest");
    EXPECT_EQ(chest->Icon, "Offers/Pictures/chest");

    EXPECT_EQ(gems->Price, 60);
    EXPECT_EQ(gems->PercentOff, 40);
    EXPECT_EQ(gems->SkipItQuantity, 2);
    // 60 / 0.6f falls just short of 100 and the fraction is dropped, hence 99.
    EXPECT_EQ(gems->GetOldPrice(), "99");

    // Absent fields take their defaults.
    EXPECT_FALSE(starter->OnlyOnce);
    EXPECT_EQ(starter->PlayerPref, "");
    EXPECT_EQ(starter->SoftQuantity, 0);
    EXPECT_EQ(starter->HardQuantity, 50);
    EXPECT_EQ(starter->PercentOff, 0);
    EXPECT_EQ(starter->Icon, "");

    EXPECT_EQ(video->RVCount, 3);
    EXPECT_FLOAT_EQ(video->HoursDelay, 4.5f);

    // One asset per file: Load by path finds the same object, of any kind.
    EXPECT_EQ(PurchaseConfig::Load(Resources(), "Offers/Video"), video);
    EXPECT_EQ(PurchaseConfig::Load(Resources(), "Offers/Chest"), chest);
    EXPECT_EQ(PurchaseConfig::Load(Resources(), "Offers/Missing"), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "a path with no file is no fault";
}

TEST_F(PurchaseConfigLoadingTest, ABrokenFileIsOneErrorLineNamingItsFieldAndTheOfferIsLeftOut) {
    struct Bad {
        const char* File;
        const char* Fault;
    };
    const std::vector<Bad> bad = {
        {"EmptyId", "field \"ID\": expected a name"},
        {"FractionalCount", "field \"RVCount\": expected an integer"},
        {"Malformed", "malformed JSON"},
        {"NegativeDelay", "field \"HoursDelay\": expected 0 or more"},
        {"NegativePrice", "field \"Price\": expected 0 or more"},
        {"NegativeQuantity", "field \"SoftQuantity\": expected 0 or more"},
        {"NoId", "field \"ID\": missing"},
        {"NoPrice", "field \"Price\": missing"},
        {"NoVideos", "field \"RVCount\": expected 1 or more"},
        {"PercentOver", "field \"PercentOff\": expected 0 to 100"},
        {"ReservedKey", "field \"PlayerPref\": is a reserved preference key"},
        {"TextFlag", "field \"OnlyOnce\": expected true or false"},
        {"TextPrice", "field \"Price\": expected an integer"},
        {"UnknownKind", "field \"type\": unknown kind \"GemPurchaseConfig\""},
    };

    engine::LogCapture log;
    const std::vector<const PurchaseConfig*> offers = PurchaseConfig::LoadAll(Resources(), "Hostile");
    // A broken file costs its own offer and no other: the good one still arrives.
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->ID, "good");

    // Fourteen broken files give fourteen entries in all; with the one match per line checked
    // below, this rules out a second report for a file or a stray warning.
    EXPECT_EQ(log.Entries().size(), bad.size());
    for (const Bad& b : bad) {
        const std::string line = std::string("Hostile/") + b.File + ".json: " + b.Fault;
        EXPECT_EQ(CountLines(log, engine::LogLevel::Error, line), 1) << line;
        EXPECT_EQ(PurchaseConfig::Load(Resources(), std::string("Hostile/") + b.File), nullptr) << b.File;
    }

    // Every result is kept: asking again reads and reports nothing more.
    log.Clear();
    EXPECT_EQ(PurchaseConfig::LoadAll(Resources(), "Hostile").size(), 1u);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace offers_test
