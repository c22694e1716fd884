/*
 * Exercises a shop tile from the outside: a test fills an offer, builds a tile over it, runs a
 * frame, then clicks or refreshes and reads back labels, colours, balances and recorded events.
 * The tile works from a pointer to the offer, so tests change the offer in place and ask for a
 * refresh instead of building a new tile. Balances live in the static DataManager and carry over
 * between the passes of a loop, so tests reset them or compare differences. Videos end only when a
 * test finishes them through the adapter, which lets a test act while one is pending.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "TileFixture.h"
#include "data/DataManager.h"
#include "offers/FreePurchaseConfig.h"
#include "offers/HardPurchaseConfig.h"
#include "offers/RVPurchaseConfig.h"
#include "offers/SoftPurchaseConfig.h"
#include "offers/VideoAdapter.h"

namespace offers_test {
namespace {

// Warnings and errors: a silent engine also says so once, at info level, on its first sound.
size_t Faults(const engine::LogCapture& log) {
    return static_cast<size_t>(
        std::count_if(log.Entries().begin(), log.Entries().end(),
                      [](const engine::LogEntry& entry) { return entry.Level != engine::LogLevel::Info; }));
}

using data::DataManager;
using offers::FreePurchaseConfig;
using offers::HardPurchaseConfig;
using offers::PurchaseElement;
using offers::RVPurchaseConfig;
using offers::SoftPurchaseConfig;
using offers::VantorIAPManager;
using Type = DataManager::TransactionType;

// Written into labels before a refresh: one that still reads this afterwards was left alone, which
// an empty or repeated text could not show.
constexpr const char* STALE = "stale";

// Fixture for one tile, or several, against a fresh adapter and manager. Both members are
// references bound once at construction, so a test that restarts the engine or destroys the
// manager must not reach through them afterwards.
class PurchaseElementTest : public TileFixture {
protected:
    // Members initialise in declaration order, so the bridge already has this adapter when the
    // manager below is created. The bridge owns it; keep the two lines in this order.
    VideoAdapter& adapter = VideoAdapter::Register();
    VantorIAPManager& manager = CreateManager();

    // The two currencies cross over: the price is paid in soft and the grant arrives in hard.
    // HardPriced is the mirror image, paid in hard and granting soft.
    static SoftPurchaseConfig SoftPriced(int price, int hard) {
        SoftPurchaseConfig offer;
        offer.ID = "hangar_crystals";
        offer.Price = price;
        offer.HardQuantity = hard;
        return offer;
    }
    static HardPurchaseConfig HardPriced(int price, int soft, int percentOff = 0) {
        HardPurchaseConfig offer;
        offer.ID = "fuel_credits";
        offer.Price = price;
        offer.SoftQuantity = soft;
        offer.PercentOff = percentOff;
        return offer;
    }
    // Amounts may be negative, which is how tests spend currency without going through a tile. The
    // movements carry the placement "Shop", so they can be told apart from a deal made under a
    // tile's own placement.
    static void Earn(int soft, int hard) {
        DataManager::AddSoft(soft, "Shop", Type::Gameplay);
        DataManager::AddHard(hard, "Shop", Type::Gameplay);
    }
    // Moves each balance by its distance from the target, so it works from whatever an earlier
    // pass left: with 499 soft and 81 hard, asking for 500 and 80 adds 1 soft and takes 1 hard.
    static void SetBalances(int soft, int hard) {
        Earn(soft - DataManager::Soft(), hard - DataManager::Hard());
    }
    // Call this right before the refresh under test. Otherwise a label that was skipped would keep
    // the text of the previous case and could pass for one that was rewritten.
    static void MarkStale(const Tile& tile) {
        for (engine::Text* label : {&tile.Title, &tile.Price, &tile.OldPrice, &tile.PercentOff, &tile.Hard,
                                    &tile.Soft, &tile.SkipIts})
            label->SetText(STALE);
    }
};

TEST_F(PurchaseElementTest, QuantitiesAreGroupedBySpacesAndSkipItsAreNot) {
    struct Case {
        int Soft;
        int Hard;
        int SkipIts;
        const char* SoftText;
        const char* HardText;
        const char* SkipItText;
    };
    const std::vector<Case> cases = {
        {1500, 1234567, 1500, "+1 500", "+1 234 567", "+1500"},
        {7, 999, 1, "+7", "+999", "+1"},
        // A currency granted nothing blanks its label; no SkipIts leave theirs as they were.
        {0, 0, 0, "", "", STALE},
    };
    // The tile keeps pointing at this one object while the loop rewrites its quantities, so it
    // must outlive the tile's use. SetConfig with the same pointer still has to rewrite the
    // labels.
    FreePurchaseConfig offer;
    const Tile tile = BuildTile(&offer);
    Frames(1);
    for (const Case& c : cases) {
        offer.SoftQuantity = c.Soft;
        offer.HardQuantity = c.Hard;
        offer.SkipItQuantity = c.SkipIts;
        MarkStale(tile);
        tile.Element.SetConfig(&offer);
        EXPECT_EQ(tile.Soft.GetText(), c.SoftText) << c.Soft;
        EXPECT_EQ(tile.Hard.GetText(), c.HardText) << c.Hard;
        EXPECT_EQ(tile.SkipIts.GetText(), c.SkipItText) << c.SkipIts;
    }
}

// With one label for both currencies, the zero rule differs from that of separate labels: a
// currency granted nothing must leave the label alone, or it would wipe the other one's amount.
// Hence {0, 1500} reads "+1 500" and {0, 0} keeps the stale text.
TEST_F(PurchaseElementTest, ALabelSharedByBothCurrenciesShowsTheGrantedOneAndSoftWhenBoth) {
    struct Case {
        int Soft;
        int Hard;
        const char* Text;
    };
    const std::vector<Case> cases = {
        {0, 1500, "+1 500"},
        {250, 0, "+250"},
        {1234567, 30, "+1 234 567"},  // soft is written last
        {0, 0, STALE},                // neither currency blanks the other's label
    };
    FreePurchaseConfig offer;
    // The second argument builds the tile with a single label for both currencies, so reading it
    // through tile.Hard is enough.
    const Tile tile = BuildTile(&offer, true);
    Frames(1);
    for (const Case& c : cases) {
        offer.SoftQuantity = c.Soft;
        offer.HardQuantity = c.Hard;
        tile.Hard.SetText(STALE);
        tile.Element.SetConfig(&offer);
        EXPECT_EQ(tile.Hard.GetText(), c.Text) << c.Soft << " soft, " << c.Hard << " hard";
    }
}

// The old price is worked back from the discounted one: 60 at 30% off gives 60 / 0.7 = 85.7, shown
// as 85. At 100% the same division would be by zero, so the plain price of 60 is expected instead.
// A soft price leaves the old price blank whatever the discount.
TEST_F(PurchaseElementTest, ThePercentOffIsNegatedAndOnlyAHardPriceHasAnOldOne) {
    struct Case {
        int PercentOff;
        const char* PercentText;
        const char* HardOldPrice;
    };
    const std::vector<Case> cases = {
        {30, "-30%", "85"},  // 60 / 0.7, truncated
        {0, "0%", "60"},
        {100, "-100%", "60"},
    };
    HardPurchaseConfig hard = HardPriced(60, 5000);
    hard.Title = "Fuel depot";
    SoftPurchaseConfig soft = SoftPriced(60, 10);
    const Tile hardTile = BuildTile(&hard);
    const Tile softTile = BuildTile(&soft);
    Frames(1);
    EXPECT_EQ(hardTile.Title.GetText(), "Fuel depot");
    for (const Case& c : cases) {
        // Both tiles point at these offers, so changing the field and calling Refresh is enough;
        // no SetConfig is needed.
        hard.PercentOff = soft.PercentOff = c.PercentOff;
        hardTile.Element.Refresh();
        softTile.Element.Refresh();
        EXPECT_EQ(hardTile.PercentOff.GetText(), c.PercentText);
        EXPECT_EQ(hardTile.Price.GetText(), "60");
        EXPECT_EQ(hardTile.OldPrice.GetText(), c.HardOldPrice) << c.PercentOff;
        EXPECT_EQ(softTile.PercentOff.GetText(), c.PercentText);
        EXPECT_EQ(softTile.OldPrice.GetText(), "") << c.PercentOff;
    }
}

TEST_F(PurchaseElementTest, EveryImageShowsThePictureAndThePriceIconFollowsThePayment) {
    SoftPurchaseConfig soft = SoftPriced(10, 1);
    HardPurchaseConfig hard = HardPriced(10, 1);
    FreePurchaseConfig free;
    // The casts give the braced list one element type; three different pointer types would not
    // deduce.
    for (offers::PurchaseConfig* offer :
         {static_cast<offers::PurchaseConfig*>(&soft), static_cast<offers::PurchaseConfig*>(&hard),
          static_cast<offers::PurchaseConfig*>(&free)})
        offer->Icon = PICTURE;
    const Tile softTile = BuildTile(&soft);
    const Tile hardTile = BuildTile(&hard);
    const Tile freeTile = BuildTile(&free);
    Frames(1);

    for (const Tile* tile : {&softTile, &hardTile, &freeTile}) {
        EXPECT_EQ(tile->Picture.GetSprite().Texture(), Picture(PICTURE));
        EXPECT_EQ(tile->Badge.GetSprite().Texture(), Picture(PICTURE));
    }
    EXPECT_TRUE(softTile.CurrencyIcon.gameObject().ActiveSelf());
    EXPECT_EQ(softTile.CurrencyIcon.GetSprite().Texture(), Picture(manager.SoftIcon));
    EXPECT_EQ(hardTile.CurrencyIcon.GetSprite().Texture(), Picture(manager.HardIcon));
    EXPECT_FALSE(freeTile.CurrencyIcon.gameObject().ActiveSelf()) << "a free offer has no price icon";

    // A manager without the icon, or one whose picture does not load, hides it.
    manager.HardIcon.clear();
    hardTile.Element.Refresh();
    EXPECT_FALSE(hardTile.CurrencyIcon.gameObject().ActiveSelf());
    // Capturing starts only now, so the single entry expected below can come from nothing but the
    // missing soft icon.
    engine::LogCapture log;
    manager.SoftIcon = "Icons/missing";
    softTile.Element.Refresh();
    EXPECT_FALSE(softTile.CurrencyIcon.gameObject().ActiveSelf());
    EXPECT_EQ(log.Entries().size(), 1u) << "the library reports the missing file once";
}

TEST_F(PurchaseElementTest, ThePriceTurnsRedTheMomentABalanceFallsBelowItWhileTheTileListens) {
    const SoftPurchaseConfig soft = SoftPriced(500, 50);
    const HardPurchaseConfig hard = HardPriced(80, 4000);
    for (const offers::CurrencyPurchaseConfig* offer :
         {static_cast<const offers::CurrencyPurchaseConfig*>(&soft),
          static_cast<const offers::CurrencyPurchaseConfig*>(&hard)}) {
        SCOPED_TRACE(offer->ID);
        // Comparing addresses tells which of the two offers this pass uses, and so which currency
        // pays and which is merely the other one.
        const bool paysSoft = offer == &soft;
        // The price's currency moves by `amount`, spent elsewhere when negative; the other one
        // moves by 1, which refreshes a listening tile as well.
        const auto movePrice = [paysSoft](int amount) { paysSoft ? Earn(amount, 0) : Earn(0, amount); };
        const auto moveOther = [paysSoft] { paysSoft ? Earn(0, 1) : Earn(1, 0); };
        // Each pass has to start at exactly the price. The soft pass ends at 499 soft and 81 hard,
        // so without this reset the hard pass would begin one above its price of 80.
        SetBalances(500, 80);
        const Tile tile = BuildTile(offer);
        Frames(1);
        // The boundary case: a balance equal to the price still pays, and one unit less, just
        // below, does not.
        EXPECT_EQ(tile.Price.Color(), OPAQUE_PRICE_COLOR) << "at exactly the price";
        EXPECT_TRUE(tile.Button.Interactable());

        movePrice(-1);
        EXPECT_EQ(tile.Price.Color(), PurchaseElement::CANNOT_PAY_COLOR);
        EXPECT_FALSE(tile.Button.Interactable());
        movePrice(1);
        EXPECT_EQ(tile.Price.Color(), OPAQUE_PRICE_COLOR);
        EXPECT_TRUE(tile.Button.Interactable());

        // A disabled tile does not listen, and enabling it does not refresh it by itself.
        tile.Element.gameObject().SetActive(false);
        movePrice(-1);
        tile.Element.gameObject().SetActive(true);
        // The balance is already one short here, yet the colour is the old one: the change came
        // while the tile was disabled. Only the next balance event, in either currency, brings it
        // up to date.
        EXPECT_EQ(tile.Price.Color(), OPAQUE_PRICE_COLOR);
        moveOther();
        EXPECT_EQ(tile.Price.Color(), PurchaseElement::CANNOT_PAY_COLOR);
        EXPECT_FALSE(tile.Button.Interactable());

        engine::GameObject::Destroy(tile.Element.gameObject());
        Frames(1);
    }
}

TEST_F(PurchaseElementTest, APaidDealIsSpentAndGrantedUnderTheTilesPlacement) {
    const SoftPurchaseConfig offer = SoftPriced(500, 50);
    Earn(600, 0);
    const Tile tile = BuildTile(&offer);
    tile.Element.Placement = "ChestInfoPopup";
    Frames(1);
    // Drops what the Earn above may have reported under "Shop", so that the two movements counted
    // after the click are the deal's own: the 500 spent and the 50 granted.
    adapter.Transactions.clear();
    ShopEventLog events;

    Click(tile);
    EXPECT_EQ(DataManager::Soft(), 100);
    EXPECT_EQ(DataManager::Hard(), 50);
    // The order is part of the check: the price leaves first, then the grant arrives and its
    // animation is announced, and the deal itself is reported last.
    EXPECT_EQ(events.Lines,
              (std::vector<std::string>{"soft", "hard", "hardAnim 25", "deal hangar_crystals"}));
    ASSERT_EQ(adapter.Transactions.size(), 2u);
    for (const VideoAdapter::Transaction& transaction : adapter.Transactions)
        EXPECT_EQ(transaction.Placement, "ChestInfoPopup") << transaction.Amount;
    EXPECT_EQ(manager.LastPlacement(), "ChestInfoPopup");
    EXPECT_EQ(tile.FX.Plays, 1);

    // Refreshed after the deal: 100 no longer pays 500, and a click through the button is lost.
    EXPECT_EQ(tile.Price.Color(), PurchaseElement::CANNOT_PAY_COLOR);
    EXPECT_FALSE(tile.Button.Interactable());
    Click(tile);
    EXPECT_EQ(DataManager::Soft(), 100);
    EXPECT_EQ(tile.FX.Plays, 1);
}

TEST_F(PurchaseElementTest, AFreeOfferIsClickableWithoutPriceIconAndGrantsEveryClickUnlessOnceOnly) {
    struct Case {
        bool OnlyOnce;
        const char* PlayerPref;
        int Grants;
    };
    // Three clicks are made per case, so a gift of 100 adds 300 when it repeats and 100 when it is
    // remembered as bought.
    const std::vector<Case> cases = {
        {false, "", 3},
        {true, "Offer_Bought_TestGift", 1},
        {true, "", 3},  // a once-only offer without a key never remembers being bought
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.PlayerPref);
        FreePurchaseConfig gift;
        gift.ID = "pilot_gift";
        gift.OnlyOnce = c.OnlyOnce;
        gift.PlayerPref = c.PlayerPref;
        gift.SoftQuantity = 100;
        const Tile tile = BuildTile(&gift);
        Frames(1);
        EXPECT_EQ(tile.Price.GetText(), "Free");
        EXPECT_EQ(tile.Price.Color(), OPAQUE_PRICE_COLOR);
        EXPECT_FALSE(tile.CurrencyIcon.gameObject().ActiveSelf());
        EXPECT_TRUE(tile.Button.Interactable());

        // Balances add up over the cases, so each one is measured from its own start.
        const int before = DataManager::Soft();
        for (int click = 0; click < 3; ++click) Click(tile);
        EXPECT_EQ(DataManager::Soft() - before, 100 * c.Grants);
        EXPECT_EQ(tile.FX.Plays, c.Grants);
        engine::GameObject::Destroy(tile.Element.gameObject());
        Frames(1);
    }
}

TEST_F(PurchaseElementTest, AnOnceOnlyOfferBoughtSwitchesItsDecorationsAndStaysBoughtAfterARelaunch) {
    FreePurchaseConfig gift;
    gift.ID = "welcome_gift";
    gift.OnlyOnce = true;
    gift.PlayerPref = "Offer_Bought_TestWelcome";
    gift.HardQuantity = 20;
    {
        // The inner block ends this tile's name before the restart, so that nothing below can use
        // a tile from the engine that is gone.
        const Tile tile = BuildTile(&gift);
        // This flag normally keeps a button clickable when the player cannot pay. Setting it shows
        // that having bought the offer wins over it.
        tile.Element.BackToShopWhenNotEnough = true;
        Frames(1);
        EXPECT_FALSE(tile.Purchased.ActiveSelf());
        EXPECT_TRUE(tile.NonPurchased.ActiveSelf());
        EXPECT_TRUE(tile.Button.Interactable());

        Click(tile);
        EXPECT_TRUE(gift.AlreadyBought());
        EXPECT_TRUE(tile.Purchased.ActiveSelf());
        EXPECT_FALSE(tile.NonPurchased.ActiveSelf());
        EXPECT_FALSE(tile.Button.Interactable()) << "even when the tile leads to the shop";
        Click(tile);
        EXPECT_EQ(DataManager::Hard(), 20);
    }

    Restart();
    // The restart needs a manager of its own, since the fixture's member still refers to the first
    // one. The balance is then expected at 20 again: kept over the restart, and not granted twice.
    CreateManager();
    const Tile tile = BuildTile(&gift);
    tile.Element.BackToShopWhenNotEnough = true;
    Frames(1);
    EXPECT_EQ(DataManager::Hard(), 20);
    EXPECT_TRUE(tile.Purchased.ActiveSelf());
    EXPECT_FALSE(tile.NonPurchased.ActiveSelf());
    EXPECT_FALSE(tile.Button.Interactable());
}

// The small and the full shop each hold a tile of the welcome gift: taken through one, the other
// (hidden meanwhile, so it has not refreshed) hands nothing out when pressed.
TEST_F(PurchaseElementTest, AnOnceOnlyOfferTakenThroughOneTileIsNotGivenAgainByAnother) {
    FreePurchaseConfig gift;
    gift.ID = "welcome_gift";
    gift.OnlyOnce = true;
    gift.PlayerPref = "Offer_Bought_TestWelcome";
    gift.HardQuantity = 20;
    // Both tiles share one offer object, so the guard against a second grant must sit in the
    // purchase and not in the state of a tile's button.
    const Tile small = BuildTile(&gift);
    const Tile full = BuildTile(&gift);
    Frames(1);
    full.Element.gameObject().SetActive(false);

    Click(small);
    full.Element.gameObject().SetActive(true);
    EXPECT_TRUE(full.Button.Interactable()) << "not refreshed by being shown";
    Click(full);
    EXPECT_EQ(DataManager::Hard(), 20);
}

TEST_F(PurchaseElementTest, WithoutTheMeansToPayAClickLeadsToTheShopOnlyWhenTold) {
    SoftPurchaseConfig soft = SoftPriced(500, 50);
    HardPurchaseConfig hard = HardPriced(80, 4000);
    struct Case {
        const offers::PurchaseConfig* Offer;
        bool BackToShop;
        std::vector<std::string> Events;
    };
    const std::vector<Case> cases = {
        {&soft, true, {"shop shown", "scroll 3 animated"}},
        {&hard, true, {"shop shown", "scroll 2 animated"}},
        {&soft, false, {}},
        {&hard, false, {}},
    };
    // One short of each price, 500 soft and 80 hard, so neither offer can be paid. No case may
    // change these balances, which lets all of them share this one setup.
    Earn(499, 79);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Offer->ID + (c.BackToShop ? " back to shop" : ""));
        const Tile tile = BuildTile(c.Offer);
        tile.Element.BackToShopWhenNotEnough = c.BackToShop;
        Frames(1);
        EXPECT_EQ(tile.Price.Color(), PurchaseElement::CANNOT_PAY_COLOR);
        // The button stays clickable without the means to pay only when the click has somewhere to
        // lead.
        EXPECT_EQ(tile.Button.Interactable(), c.BackToShop);

        ShopEventLog events;
        Click(tile);
        tile.Element.OnClick();  // a click that gets past a disabled button changes nothing either
        // Two presses were made, the click and the direct call, so a tile that leads to the shop
        // logs its pair of events twice, four lines in all. For the other tiles, twice nothing is
        // still nothing.
        std::vector<std::string> twice = c.Events;
        twice.insert(twice.end(), c.Events.begin(), c.Events.end());
        EXPECT_EQ(events.Lines, twice);
        EXPECT_EQ(DataManager::Soft(), 499);
        EXPECT_EQ(DataManager::Hard(), 79);
        EXPECT_EQ(tile.FX.Plays, 0);
    }
}

TEST_F(PurchaseElementTest, ARewardedVideoTileHidesItselfYetFollowsItsVideos) {
    RVPurchaseConfig offer;
    offer.ID = "hangar_video";
    offer.SoftQuantity = 300;
    offer.RVCount = 2;
    offer.HoursDelay = 1.0f;
    offer.Title = "Sponsor broadcast";
    const Tile tile = BuildTile(&offer);
    Frames(1);
    EXPECT_FALSE(tile.Element.gameObject().ActiveSelf());
    EXPECT_EQ(tile.Title.GetText(), "Sponsor broadcast") << "the tile is still filled in";
    EXPECT_EQ(tile.Price.GetText(), "0/2");
    EXPECT_EQ(tile.CurrencyIcon.GetSprite().Texture(), Picture(manager.RVIcon));

    // Nothing shows it, but one asked to buy follows the steps.
    tile.Element.OnClick();
    adapter.Finish(true);
    EXPECT_EQ(tile.FX.Plays, 1);
    EXPECT_EQ(tile.Price.GetText(), "1/2");
    tile.Element.OnClick();
    adapter.Finish(true);
    EXPECT_EQ(tile.FX.Plays, 2);
    // The reward is for the whole series: two videos give 300 in total, not 300 each, though the
    // effect plays after each of them. The price label then turns from progress into the wait, one
    // hour shown as 60 minutes.
    EXPECT_EQ(DataManager::Soft(), 300);
    EXPECT_EQ(tile.Price.GetText(), "60min 00s");
}

TEST_F(PurchaseElementTest, AVideoEndingAfterItsTileIsGoneReachesNoTile) {
    RVPurchaseConfig offer;
    offer.ID = "hangar_video";
    offer.SoftQuantity = 300;
    offer.HoursDelay = 2.0f;
    const Tile tile = BuildTile(&offer);
    Frames(1);
    // The request is made while the tile exists and stays with the adapter after the tile is
    // destroyed, so Finish below calls back into a purchase whose tile is gone.
    tile.Element.OnClick();
    engine::GameObject::Destroy(tile.Element.gameObject());
    Frames(1);

    ShopEventLog events;
    adapter.Finish(true);
    EXPECT_TRUE(events.Lines.empty());
    EXPECT_FALSE(offer.CanPurchase()) << "the offer still counts the video it showed";
}

TEST_F(PurchaseElementTest, WithoutAnOfferTheTileIsLeftAsAuthored) {
    const Tile tile = BuildTile(nullptr);
    // Marked before the first frame, so a write during the tile's start-up would be caught as well
    // as one from the calls below.
    MarkStale(tile);
    engine::LogCapture log;
    ShopEventLog events;
    Frames(1);
    tile.Element.Refresh();
    Click(tile);
    tile.Element.SetConfig(nullptr);
    EXPECT_EQ(tile.Price.GetText(), STALE);
    EXPECT_EQ(tile.Title.GetText(), STALE);
    EXPECT_EQ(tile.Hard.GetText(), STALE);
    // The authored colour, not the opaque variant that refreshed tiles show, so even a refresh
    // that only touched the colour would fail here.
    EXPECT_EQ(tile.Price.Color(), PRICE_COLOR);
    EXPECT_TRUE(tile.Button.Interactable());
    EXPECT_TRUE(tile.CurrencyIcon.gameObject().ActiveSelf());
    EXPECT_EQ(tile.FX.Plays, 0);
    EXPECT_TRUE(events.Lines.empty());
    EXPECT_EQ(Faults(log), 0u);
}

TEST_F(PurchaseElementTest, WithoutAManagerAPaidDealIsOneErrorLineAndTheTileGoesOn) {
    // Destroyed before the tile is built, so the tile never meets a manager. The fixture's manager
    // reference must not be used from here on.
    engine::GameObject::Destroy(manager.gameObject());
    Frames(1);
    FreePurchaseConfig gift;
    gift.ID = "lost_gift";
    gift.SoftQuantity = 10;
    const Tile tile = BuildTile(&gift);
    Frames(1);
    engine::LogCapture log;
    Click(tile);
    Click(tile);
    EXPECT_EQ(DataManager::Soft(), 0);
    // Two clicks but one error line: the message is not repeated. Nothing is granted, yet the
    // effect plays for both clicks, which shows that the tile carries on after the failed deal.
    EXPECT_EQ(CountLines(log, engine::LogLevel::Error, PurchaseElement::NO_MANAGER_ERROR), 1);
    EXPECT_EQ(Faults(log), 1u);
    EXPECT_EQ(tile.FX.Plays, 2);
}

}  // namespace
}  // namespace offers_test
