/*
 * Checks how offers are priced, paid for and remembered, using config objects built in the tests
 * rather than loaded from files. Balances live in the static DataManager and bought flags in the
 * engine's preferences, not in the config. Buying a currency offer takes the price from the
 * balance first and then runs the completion callback, while the placement ends up on the manager
 * and in the reported transaction. Transactions are seen by a VideoAdapter, which must be
 * registered before the money moves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffersFixture.h"
#include "VideoAdapter.h"
#include "engine/prefs/Prefs.h"
#include "offers/FreePurchaseConfig.h"
#include "offers/HardPurchaseConfig.h"
#include "offers/RVPurchaseConfig.h"
#include "offers/SoftPurchaseConfig.h"

namespace offers_test {
namespace {

using offers::FreePurchaseConfig;
using offers::HardPurchaseConfig;
using offers::SoftPurchaseConfig;
using Type = offers::PurchaseConfig::CurrencyTransactionType;

class PurchaseConfigTest : public OffersFixture {
protected:
    engine::Prefs& Prefs() { return engine->GetPrefs(); }
};

TEST_F(PurchaseConfigTest, AlreadyBoughtIsTheIntOneUnderPlayerPref) {
    FreePurchaseConfig offer;
    offer.PlayerPref = "Offer_Starter";
    EXPECT_FALSE(offer.AlreadyBought());
    offer.SetAlreadyBought(true);
    EXPECT_EQ(Prefs().GetInt("Offer_Starter"), 1);
    EXPECT_TRUE(offer.AlreadyBought());
    offer.SetAlreadyBought(false);
    // The default of -1 tells a stored 0 from a missing key: clearing the flag writes 0 and leaves
    // the key in place.
    EXPECT_EQ(Prefs().GetInt("Offer_Starter", -1), 0);
    EXPECT_FALSE(offer.AlreadyBought());
    Prefs().SetInt("Offer_Starter", 2);
    EXPECT_FALSE(offer.AlreadyBought()) << "only 1 means bought";

    // Without a key the flag is neither stored nor read.
    FreePurchaseConfig keyless;
    const std::string before = Prefs().Snapshot();
    keyless.SetAlreadyBought(true);
    EXPECT_EQ(Prefs().Snapshot(), before);
    EXPECT_FALSE(keyless.AlreadyBought());
}

TEST_F(PurchaseConfigTest, OnlyAnOnceOnlyOfferThatRemembersItsPurchaseCannotBeRepeated) {
    struct Case {
        bool OnlyOnce;
        const char* PlayerPref;
        bool Bought;
        bool CanRepeat;
    };
    const std::vector<Case> cases = {
        {false, "Offer_A", false, true}, {false, "Offer_B", true, true}, {true, "Offer_C", false, true},
        {true, "Offer_D", true, false},  {true, "", true, true},  // never remembers being bought
    };
    for (const Case& c : cases) {
        SoftPurchaseConfig offer;
        offer.OnlyOnce = c.OnlyOnce;
        offer.PlayerPref = c.PlayerPref;
        // With an empty key this call stores nothing, so the last case stays repeatable although
        // it is OnlyOnce and was just marked as bought.
        offer.SetAlreadyBought(c.Bought);
        EXPECT_EQ(offer.CanRepeatPurchase(), c.CanRepeat)
            << c.OnlyOnce << " '" << c.PlayerPref << "' " << c.Bought;
    }
}

TEST_F(PurchaseConfigTest, AFreeOfferIsPaidAtOnceAndShowsNoIcon) {
    // With a manager present an icon could be found, so the empty one below comes from the kind of
    // offer.
    CreateManager();
    FreePurchaseConfig offer;
    int paid = 0;
    int steps = 0;
    offer.DoPurchase([&] { ++paid; }, [&] { ++steps; }, "Shop");
    // Both callbacks may be empty; paid stays at 1 because this purchase has nothing to call.
    offer.DoPurchase({}, {}, "Shop");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(offer.CanPurchase());
    EXPECT_EQ(offer.GetPrice(), "Free");
    EXPECT_EQ(offer.GetOldPrice(), "");
    EXPECT_EQ(offer.GetPriceIcon(), "");
    EXPECT_EQ(offer.TransactionType(), Type::Gameplay);
}

TEST_F(PurchaseConfigTest, ACurrencyOfferCanBeBoughtAtABalanceEqualToItsPrice) {
    VideoAdapter::Register();
    data::DataManager::AddSoft(100, "Shop", Type::Gameplay);
    data::DataManager::AddHard(100, "Shop", Type::Gameplay);
    // The limit is inclusive: with 100 in hand, prices 99 and 100 can be paid and 101 cannot.
    for (const int price : {99, 100, 101}) {
        SoftPurchaseConfig soft;
        soft.Price = price;
        HardPurchaseConfig hard;
        hard.Price = price;
        EXPECT_EQ(soft.CanPurchase(), price <= 100) << price;
        EXPECT_EQ(hard.CanPurchase(), price <= 100) << price;
    }
}

TEST_F(PurchaseConfigTest, BuyingSpendsThePriceWithItsPlacementBeforeCallingBack) {
    VideoAdapter& adapter = VideoAdapter::Register();
    offers::VantorIAPManager& manager = CreateManager();
    data::DataManager::AddSoft(300, "Shop", Type::Gameplay);
    data::DataManager::AddHard(30, "Shop", Type::Gameplay);
    // Drops the entries made by the funding above, so that indexes 0 and 1 below are the
    // purchases.
    adapter.Transactions.clear();

    SoftPurchaseConfig soft;
    soft.Price = 120;
    std::vector<int> balancesSeen;
    // The balance is read inside the callback, which proves the order: 300 - 120 is already 180
    // when it runs. A callback run before the spending would record 300.
    soft.DoPurchase([&] { balancesSeen.push_back(data::DataManager::Soft()); }, {}, "Victory");
    EXPECT_EQ(manager.LastPlacement(), "Victory");

    HardPurchaseConfig hard;
    hard.Price = 25;
    hard.DoPurchase([&] { balancesSeen.push_back(data::DataManager::Hard()); }, {}, "WinMenu");
    EXPECT_EQ(manager.LastPlacement(), "WinMenu");

    EXPECT_EQ(balancesSeen, (std::vector<int>{180, 5}));
    ASSERT_EQ(adapter.Transactions.size(), 2u);
    EXPECT_EQ(adapter.Transactions[0].Amount, -120);
    EXPECT_EQ(adapter.Transactions[0].Placement, "Victory");
    EXPECT_EQ(adapter.Transactions[0].Type, "Gameplay");
    EXPECT_EQ(adapter.Transactions[1].Amount, -25);
    EXPECT_EQ(adapter.Transactions[1].Placement, "WinMenu");
}

TEST_F(PurchaseConfigTest, PricesAndIconsOfTheCurrencyKinds) {
    SoftPurchaseConfig soft;
    soft.Price = 1500;
    soft.PercentOff = 30;
    HardPurchaseConfig hard;
    hard.Price = 80;
    EXPECT_EQ(soft.GetPrice(), "1500");
    EXPECT_EQ(soft.GetOldPrice(), "") << "a soft offer shows no old price whatever its discount";
    EXPECT_EQ(hard.GetPrice(), "80");
    // No manager in the scene: no icon, and no fault.
    EXPECT_EQ(soft.GetPriceIcon(), "");

    // The same offer object finds its icon once a manager exists, so the earlier miss is not
    // remembered.
    CreateManager();
    EXPECT_EQ(soft.GetPriceIcon(), "Icons/soft");
    EXPECT_EQ(hard.GetPriceIcon(), "Icons/hard");
    EXPECT_EQ(offers::RVPurchaseConfig().GetPriceIcon(), "Icons/rv");
    EXPECT_EQ(soft.TransactionType(), Type::Gameplay);
    EXPECT_EQ(hard.TransactionType(), Type::Gameplay);
}

TEST_F(PurchaseConfigTest, TheOldPriceIsThePriceBeforeTheDiscountInSinglePrecision) {
    struct Case {
        int Price;
        int PercentOff;
        const char* OldPrice;
    };
    // The old price is Price / (1 - PercentOff / 100) with the fraction dropped: 100 at 20% gives
    // 100 / 0.8 = 125. 2'000'000'000 at 90% would be about twenty billion, so it is held at the
    // largest int.
    const std::vector<Case> cases = {
        {100, 20, "125"}, {60, 40, "99"},                     // 60 / 0.6f lies just below 100
        {100, 0, "100"},  {70, 100, "70"},                    // the price itself, not a division by zero
        {0, 50, "0"},     {2'000'000'000, 90, "2147483647"},  // beyond the int range: its end
    };
    for (const Case& c : cases) {
        HardPurchaseConfig offer;
        offer.Price = c.Price;
        offer.PercentOff = c.PercentOff;
        EXPECT_EQ(offer.GetOldPrice(), c.OldPrice) << c.Price << " at " << c.PercentOff << "% off";
    }
}

TEST_F(PurchaseConfigTest, BackToCorrectShopOpensTheShopOnTheOfferCurrency) {
    ShopEventLog events;
    SoftPurchaseConfig().BackToCorrectShop();
    HardPurchaseConfig().BackToCorrectShop();
    FreePurchaseConfig().BackToCorrectShop();
    offers::RVPurchaseConfig().BackToCorrectShop();
    // The shop is shown before it scrolls, and the numbers are raw enum values: 3 for the soft
    // offer, 2 for the hard one. The free and video offers add no lines.
    EXPECT_EQ(events.Lines, (std::vector<std::string>{"shop shown", "scroll 3 animated", "shop shown",
                                                      "scroll 2 animated"}));
}

}  // namespace
}  // namespace offers_test
