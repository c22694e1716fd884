/*
 * Checks what the manager hands out for a deal and in what order, through the event log, the
 * balances and the transactions the adapter records. GiveRewards takes no placement: it uses the
 * one the manager last kept, from SetPlacement or from a spending, so one of these has to come
 * first. The transaction type follows the kind of offer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffersFixture.h"
#include "VideoAdapter.h"
#include "offers/FreePurchaseConfig.h"
#include "offers/RVPurchaseConfig.h"
#include "offers/SoftPurchaseConfig.h"

namespace offers_test {
namespace {

using offers::FreePurchaseConfig;
using offers::VantorIAPManager;

class VantorIAPManagerTest : public OffersFixture {
protected:
    // The base class has started the engine by now; the adapter is registered before the manager
    // is created. Both belong to that engine, so a test here must not use them after Restart().
    VideoAdapter& adapter = VideoAdapter::Register();
    VantorIAPManager& manager = CreateManager();

    static FreePurchaseConfig Deal(int soft, int hard, int skipIts = 0) {
        FreePurchaseConfig deal;
        deal.ID = "deal";
        deal.SoftQuantity = soft;
        deal.HardQuantity = hard;
        deal.SkipItQuantity = skipIts;
        return deal;
    }
};

TEST_F(VantorIAPManagerTest, TheNumberOfFlyingIconsFollowsTheQuantityTiers) {
    struct Case {
        int Quantity;
        int SoftIcons;
        int HardIcons;
    };
    // Soft flies one icon per unit up to 20, then 20 up to 500, 30 up to 1000, 50 up to 10000 and
    // 70 above. Hard flies one per unit up to 25, then 25 up to 100 and 50 above.
    const std::vector<Case> cases = {
        {1, 1, 1},      {19, 19, 19},    {20, 20, 20},    {24, 20, 24},        {25, 20, 25},
        {100, 20, 25},  {101, 20, 50},   {500, 20, 50},   {501, 30, 50},       {1000, 30, 50},
        {1001, 50, 50}, {10000, 50, 50}, {10001, 70, 50}, {2'000'000, 70, 50},
    };
    manager.SetPlacement("Shop");
    for (const Case& c : cases) {
        // A new log per case keeps the lines apart. The balances do pile up, which shows that the
        // icons follow the deal and not the total.
        ShopEventLog events;
        manager.GiveRewards(Deal(c.Quantity, 0));
        manager.GiveRewards(Deal(0, c.Quantity));
        EXPECT_EQ(events.Lines,
                  (std::vector<std::string>{"soft", "softAnim " + std::to_string(c.SoftIcons), "deal deal",
                                            "hard", "hardAnim " + std::to_string(c.HardIcons), "deal deal"}))
            << c.Quantity;
    }
}

TEST_F(VantorIAPManagerTest, RewardsComeSoftThenHardThenTheSkipItReportAndTheDealLast) {
    manager.SetPlacement("Chest");
    ShopEventLog events;
    engine::LogCapture log;
    FreePurchaseConfig deal = Deal(250, 30, 3);
    deal.ID = "bundle";
    manager.GiveRewards(deal);

    // 250 soft falls in the tier of 20 icons and 30 hard in that of 25. The SkipIts raise no event
    // here and appear in the log instead.
    EXPECT_EQ(events.Lines,
              (std::vector<std::string>{"soft", "softAnim 20", "hard", "hardAnim 25", "deal bundle"}));
    EXPECT_EQ(VantorIAPManager::GetSoft(), 250);
    EXPECT_EQ(VantorIAPManager::GetHard(), 30);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].Message, ">>> Take 3 SkipIts earned into account here <<<");
    ASSERT_EQ(adapter.Transactions.size(), 2u);
    EXPECT_EQ(adapter.Transactions[0].Placement, "Chest");
    EXPECT_EQ(adapter.Transactions[1].Placement, "Chest");
}

TEST_F(VantorIAPManagerTest, AQuantityOfZeroOrLessGrantsNothingAndFliesNothing) {
    manager.SetPlacement("Shop");
    ShopEventLog events;
    manager.GiveRewards(Deal(0, -5, -1));
    // The deal event is sent even when nothing is granted.
    EXPECT_EQ(events.Lines, (std::vector<std::string>{"deal deal"}));
    EXPECT_TRUE(adapter.Transactions.empty());
    EXPECT_EQ(VantorIAPManager::GetHard(), 0);
}

TEST_F(VantorIAPManagerTest, ASpendingLeavesItsPlacementAsTheSourceOfTheNextRewards) {
    VantorIAPManager::EarnSoft(80, "Victory", VantorIAPManager::CurrencyTransactionType::Gameplay);
    VantorIAPManager::SpendSoft(50, "Shop");
    EXPECT_EQ(manager.LastPlacement(), "Shop");
    EXPECT_EQ(VantorIAPManager::GetSoft(), 30);

    offers::RVPurchaseConfig video;
    video.ID = "video";
    video.HardQuantity = 5;
    manager.GiveRewards(video);
    // Entry 0 is the earning of 80, entry 1 the spending and entry 2 the reward.
    ASSERT_EQ(adapter.Transactions.size(), 3u);
    EXPECT_EQ(adapter.Transactions[1].Amount, -50);
    EXPECT_EQ(adapter.Transactions[2].Amount, 5);
    EXPECT_EQ(adapter.Transactions[2].Placement, "Shop");
    EXPECT_EQ(adapter.Transactions[2].Type, "RV") << "earned through videos";

    // The store cuts a spending to the balance; the placement is kept all the same.
    VantorIAPManager::SpendHard(40, "WinMenu");
    // Hard stood at 5 from the video reward, so spending 40 leaves 0 and not -35.
    EXPECT_EQ(VantorIAPManager::GetHard(), 0);
    EXPECT_EQ(manager.LastPlacement(), "WinMenu");
}

TEST_F(VantorIAPManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    // Held by handle, since the component is gone after the frame and a plain reference would
    // dangle.
    const engine::Handle<VantorIAPManager> second(
        engine::GameObject::Create("IAP 2").AddComponent<VantorIAPManager>());
    engine->RunFrames(1, testing_support::FRAME);
    EXPECT_FALSE(second.Get());
    EXPECT_EQ(VantorIAPManager::Instance(), &manager);
}

}  // namespace
}  // namespace offers_test
