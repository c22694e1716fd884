/*
 * Checks the ship and weapon popups: how their stat bars are filled, and what buying and selecting
 * do to gold, ownership, tiles and the popup itself. Each test puts items on sale, builds the
 * shop, writes gold or ownership straight into the prefs, and then shows the screen or opens a
 * popup so that the new values are read. Order matters as much as outcome, so some tests record
 * events during the action, from a save observer and from a probe tile that is refreshed after the
 * real ones, and compare the whole sequence.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/HapticPreset.h"
#include "engine/prefs/Prefs.h"
#include "shop/ShopFixture.h"

namespace shop_test {
namespace {

using match_test::PlayedHaptics;

// Absorbs float rounding in fills such as (0.9 - 0.5) / 0.8, which need not come out as exactly
// 0.5.
constexpr float FILL_TOLERANCE = 1e-5f;

// The ship cases fit hp / 150, (speed - 1) / 7, (dmgMult - 0.5) / 0.8 and (hitboxRadius - 0.1) /
// 0.15, each clamped to 0..1. For "Middle ship" that is 37.5 / 150 = 0.25, 3.5 / 7 = 0.5, 0.4 /
// 0.8 = 0.5 and 0.075 / 0.15 = 0.5. A larger hitbox gives a fuller bar, although it is no
// advantage in a fight.
TEST_F(ShopFixture, StatBarsScaleTheTemplateValuesAndClampOutsideTheirRange) {
    enum class Kind { Ship, Weapon, WeaponWithoutShot };
    // Ship stats: hp, speed, dmgMult, hitboxRadius -> hp, speed, damage, hitbox bars.
    // Weapon stats: Damage, cannons, Speed, Cooldown -> damage, speed, fire rate bars.
    struct Case {
        const char* name;
        Kind kind;
        std::array<float, 4> stats;
        // Weapons list three fills; the fourth is zero-initialised and not compared.
        std::array<float, 4> fills;
    };
    // The weapon cases fit damage / cannons / 20, speed / 10 and 0.1 / cooldown, clamped to 0..1.
    // "No cooldown" gives 10 / 2 / 20 = 0.25 for damage, while its zero cooldown counts as the
    // fastest rate, 1. "No cannons" expects an empty damage bar instead of a division by zero, and
    // a weapon without a projectile expects all three bars empty.
    const Case cases[] = {
        {"Full ship", Kind::Ship, {150.0f, 8.0f, 1.3f, 0.25f}, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"Half ship", Kind::Ship, {75.0f, 1.0f, 0.5f, 0.1f}, {0.5f, 0.0f, 0.0f, 0.0f}},
        {"Middle ship", Kind::Ship, {37.5f, 4.5f, 0.9f, 0.175f}, {0.25f, 0.5f, 0.5f, 0.5f}},
        {"Huge ship", Kind::Ship, {300.0f, 20.0f, 3.0f, 0.5f}, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"Tiny ship", Kind::Ship, {-10.0f, 0.0f, 0.2f, 0.05f}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {"Twin forty", Kind::Weapon, {40.0f, 2.0f, 5.0f, 0.1f}, {1.0f, 0.5f, 1.0f}},
        {"Single ten", Kind::Weapon, {10.0f, 1.0f, 10.0f, 0.2f}, {0.5f, 1.0f, 0.5f}},
        {"Triple ninety", Kind::Weapon, {90.0f, 3.0f, 25.0f, 0.05f}, {1.0f, 1.0f, 1.0f}},
        {"No cannons", Kind::Weapon, {40.0f, 0.0f, 5.0f, 0.4f}, {0.0f, 0.5f, 0.25f}},
        {"No cooldown", Kind::Weapon, {10.0f, 2.0f, 0.0f, 0.0f}, {0.25f, 0.0f, 1.0f}},
        {"No shot", Kind::WeaponWithoutShot, {10.0f, 2.0f, 5.0f, 0.5f}, {0.0f, 0.0f, 0.0f}},
    };
    // The first ship and first weapon become the starters, so these two take that role and the
    // cases stay ordinary items for sale.
    Sell(ShipData("Sparrow", 0));
    Sell(WeaponData("Pulse", 0));
    // Ship and weapon entries are different types, so they share a list as untyped pointers; the
    // case's kind at the same index decides the cast back.
    std::vector<const void*> entries;
    for (const Case& c : cases) {
        if (c.kind == Kind::Ship) {
            game::ShipTemplate data = ShipData(c.name, 100);
            data.hp = c.stats[0];
            data.speed = c.stats[1];
            data.dmgMult = c.stats[2];
            data.hitboxRadius = c.stats[3];
            entries.push_back(&Sell(std::move(data)));
        } else {
            // The arguments go in a different order from the stats: cannons (1) come before damage
            // (0), then speed (2) and cooldown (3).
            game::WeaponTemplate data =
                WeaponData(c.name, 100, static_cast<int>(c.stats[1]), c.stats[0], c.stats[2], c.stats[3]);
            if (c.kind == Kind::WeaponWithoutShot) data.projPrefab = nullptr;
            entries.push_back(&Sell(std::move(data)));
        }
    }
    BuildShop();

    // One popup is filled again for case after case, so a bar left over from the previous item
    // would show up as a wrong fill.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        if (c.kind == Kind::Ship) {
            popupShip->Init(*static_cast<const match_test::ShipEntry*>(entries[i]));
            const char* bars[] = {"Card/Hp/Bar/Fill", "Card/Speed/Bar/Fill", "Card/Damage/Bar/Fill",
                                  "Card/Hitbox/Bar/Fill"};
            for (size_t bar = 0; bar < 4; ++bar)
                EXPECT_NEAR(Part<engine::Image>(*popupShip, bars[bar]).FillAmount(), c.fills[bar],
                            FILL_TOLERANCE)
                    << bars[bar];
        } else {
            popupWeapon->Init(*static_cast<const match_test::WeaponEntry*>(entries[i]));
            const char* bars[] = {"Card/Damage/Bar/Fill", "Card/Speed/Bar/Fill", "Card/FireRate/Bar/Fill"};
            for (size_t bar = 0; bar < 3; ++bar)
                EXPECT_NEAR(Part<engine::Image>(*popupWeapon, bars[bar]).FillAmount(), c.fills[bar],
                            FILL_TOLERANCE)
                    << bars[bar];
            // The count comes from the cannons alone: "No shot" still expects 2 although its bars
            // are empty.
            EXPECT_EQ(Part<engine::Text>(*popupWeapon, "Card/Cannons/Count").GetText(),
                      std::to_string(static_cast<int>(c.stats[1])));
        }
    }
}

// Records what the store file on disk says at each save once `watched` names an item.
class ShopPurchase : public ShopFixture {
protected:
    std::vector<std::string> events;
    std::string watched;

    // Registers a raw pointer to this fixture, which the destructor has to take back.
    ShopPurchase() { Prefs().SetSaveObserver(&ShopPurchase::Saved, this); }
    // The base fixture is destroyed after this class, so a save during its teardown would
    // otherwise write into members that are already gone.
    ~ShopPurchase() override { Prefs().SetSaveObserver(nullptr, nullptr); }

    // Reads the file again on each call instead of asking the prefs, so it shows what was really
    // written. A missing or malformed file makes the parser throw.
    nlohmann::json StoredInts() {
        std::ifstream in(engine.GetPrefs().Path(), std::ios::binary);
        return nlohmann::json::parse(in)["ints"];
    }
    // A key absent from the file reads as 0, so an item not yet stored counts as not owned.
    std::string StoredLine(const std::string& item) {
        const nlohmann::json ints = StoredInts();
        return "saved gold " + std::to_string(ints.value("Gold", 0)) + ", " + item + " " +
               std::to_string(ints.value(item, 0));
    }

private:
    static void Saved(void* self, const engine::Prefs&, bool finished) {
        auto* test = static_cast<ShopPurchase*>(self);
        // Only finished saves count, since the file is read right here. An empty `watched` keeps
        // the saves made during setup out of the list.
        if (finished && !test->watched.empty()) test->events.push_back(test->StoredLine(test->watched));
    }
};

TEST_F(ShopPurchase, BuyingPaysRecordsSavesRefreshesTheTilesThenRedrawsThePopup) {
    Sell(ShipData("Sparrow", 0));
    const match_test::ShipEntry& hornet = Sell(ShipData("Hornet", 500));
    Sell(WeaponData("Pulse", 0));
    Sell(WeaponData("Needle", 300));
    BuildShop();
    ProbeItem& probe = AddProbe();
    // Runs in the middle of the purchase, after the real tiles were refreshed. A hidden price
    // stands for an owned tile, and a visible buy button means the popup has not been redrawn yet.
    probe.OnUpdate = [&] {
        if (watched.empty()) return;
        const bool tileOwned = !Shown(Tile("Hornet"), "Price");
        events.push_back(std::string("tiles refreshed, Hornet tile ") + (tileOwned ? "owned" : "locked") +
                         ", popup shows " + (Shown(*popupShip, "Card/BuyButton") ? "buy" : "select"));
    };
    // Set after BuildShop, whose first frame hands out the starting 200. Writing the prefs
    // directly also bypasses the earned total, which is why that total still reads 200 below.
    Prefs().SetInt("Gold", 700);
    Show(true);
    Click(Tile("Hornet"));
    ASSERT_TRUE(popupShip->IsOpen());
    // Earlier taps may have played haptics too, so only the difference is checked.
    const size_t haptics = PlayedHaptics().size();

    // Turns both recorders on just before the tap, so the list holds only what the purchase
    // causes.
    watched = "Hornet";
    Click(*popupShip, "Card/BuyButton");
    const std::vector<std::string> expected = {
        "saved gold 200, Hornet 1",  // one save: no file ever holds the payment without the item
        "tiles refreshed, Hornet tile owned, popup shows buy",
    };
    EXPECT_EQ(events, expected);
    ASSERT_EQ(PlayedHaptics().size(), haptics + 1);
    EXPECT_EQ(PlayedHaptics().back(), engine::HapticPreset::LightImpact);
    EXPECT_EQ(manager->Gold(), 200);
    EXPECT_EQ(manager->TotalGoldSinceStart(), 200);  // spending earns nothing
    EXPECT_TRUE(game::GameManager::AlreadyBoughtShip(hornet));
    EXPECT_TRUE(popupShip->IsOpen());
    EXPECT_FALSE(Shown(*popupShip, "Card/BuyButton"));
    EXPECT_TRUE(Shown(*popupShip, "Card/SelectButton"));
    EXPECT_TRUE(Interactable(*popupShip, "Card/SelectButton"));
    EXPECT_EQ(Part<engine::Image>(*popupShip, "Card/Icon").Color(), glm::vec4(1.0f));

    // The bought tile bumps and settles back; the counter runs down from the old balance.
    EXPECT_GT(std::stoi(goldCounter->GetText()), 600) << "a frame into the run from 700";
    // This reference is kept across the purchase animation, which relies on tiles being refreshed
    // in place and not rebuilt.
    const engine::Transform& tile = Tile("Hornet").transform();
    float largestBump = 0.0f;
    std::vector<int> shownGold;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        // The absolute difference lets the bump go either way, growing or shrinking.
        largestBump = std::max(largestBump, std::abs(tile.LocalScale().x - 1.0f));
        shownGold.push_back(std::stoi(goldCounter->GetText()));
    }
    EXPECT_GT(largestBump, 0.05f);
    // Sorted when read backwards means the values never rise from one frame to the next; equal
    // neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(shownGold.rbegin(), shownGold.rend())) << "never climbs back";
    // Eleven frames into the loop the counter must still be between the two balances, so it
    // neither jumps to 200 nor stands still at 700.
    EXPECT_GT(shownGold[10], 200);
    EXPECT_LT(shownGold[10], 700);
    EXPECT_EQ(goldCounter->GetText(), "200");
    EXPECT_FLOAT_EQ(tile.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Tile("Sparrow").transform().LocalScale().x, 1.0f);
}

TEST_F(ShopPurchase, ABuyThatTheGoldNoLongerCoversChargesNothing) {
    Sell(ShipData("Sparrow", 0));
    const match_test::ShipEntry& hornet = Sell(ShipData("Hornet", 500));
    Sell(WeaponData("Pulse", 0));
    BuildShop();
    Prefs().SetInt("Gold", 500);
    Show(true);
    menu->OpenPopup(hornet);
    Prefs().SetInt("Gold", 499);  // spent elsewhere while the popup was open
    // Called directly, because the button was set up while the gold still covered the price. Buy
    // has to compare 499 with 500 itself.
    popupShip->Buy();
    EXPECT_EQ(manager->Gold(), 499);
    EXPECT_FALSE(game::GameManager::AlreadyBoughtShip(hornet));

    // One payment of 500 out of 900 leaves 400.
    Prefs().SetInt("Gold", 900);
    popupShip->Buy();
    popupShip->Buy();  // the second finds the ship owned
    EXPECT_EQ(manager->Gold(), 400);
}

TEST_F(ShopFixture, SelectingAShipMovesTheMarkerAndTheSelectedShipCannotBeSelectedAgain) {
    const match_test::ShipEntry& sparrow = Sell(ShipData("Sparrow", 0));
    Sell(ShipData("Hornet", 500));
    Sell(WeaponData("Pulse", 0));
    BuildShop();
    // An item is owned when the int under its own name is 1. It is written before Show so that the
    // refresh on showing picks it up.
    Prefs().SetInt("Hornet", 1);
    Show(true);
    menu->OpenPopup(sparrow);
    EXPECT_TRUE(Shown(*popupShip, "Card/SelectButton"));
    EXPECT_FALSE(Interactable(*popupShip, "Card/SelectButton"));
    popupShip->Open(false);

    Click(Tile("Hornet"));
    ASSERT_TRUE(Interactable(*popupShip, "Card/SelectButton"));
    Click(*popupShip, "Card/SelectButton");
    EXPECT_EQ(manager->SelectedShip(), "Hornet");
    // The stored key ends in the number of the profile, here the first one.
    EXPECT_EQ(Prefs().GetString("SelectedShip1"), "Hornet");
    EXPECT_FALSE(popupShip->IsOpen());
    EXPECT_TRUE(MarkerShown(Tile("Hornet")));
    EXPECT_FALSE(MarkerShown(Tile("Sparrow")));
}

TEST_F(ShopFixture, AWeaponInEitherSlotCannotBeSelectedAndSlotBDisablesBothBeforeClosing) {
    Sell(ShipData("Sparrow", 0));
    Sell(WeaponData("Pulse", 0));
    const match_test::WeaponEntry& needle = Sell(WeaponData("Needle", 300));
    BuildShop();
    Prefs().SetInt("Needle", 1);
    std::vector<std::string> atRefresh;
    // Setup and the table below refresh the tiles as well; their records are dropped until this is
    // set.
    bool watching = false;
    AddProbe().OnUpdate = [&] {
        if (!watching) return;
        atRefresh.push_back(std::string(Interactable(*popupWeapon, "Card/SelectButtonA") ? "A on" : "A off") +
                            (Interactable(*popupWeapon, "Card/SelectButtonB") ? ", B on" : ", B off") +
                            (popupWeapon->IsOpen() ? ", open" : ", closed"));
    };
    struct Case {
        const char* slotA;
        const char* slotB;
        bool selectable;
    };
    // The order matters: the last case leaves Pulse in both slots, which is what makes Needle
    // selectable for the tap after the loop.
    const Case cases[] = {{"Needle", "Pulse", false}, {"Pulse", "Needle", false}, {"Pulse", "Pulse", true}};
    Show(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slotA) + " / " + c.slotB);
        manager->SetSelectedWeaponA(c.slotA);
        manager->SetSelectedWeaponB(c.slotB);
        menu->OpenPopup(needle);
        EXPECT_TRUE(Shown(*popupWeapon, "Card/SelectButtonA"));
        EXPECT_TRUE(Shown(*popupWeapon, "Card/SelectButtonB"));
        EXPECT_FALSE(Shown(*popupWeapon, "Card/BuyButton"));
        // Both buttons share one expectation: a weapon held in slot A cannot be put in slot B
        // either.
        EXPECT_EQ(Interactable(*popupWeapon, "Card/SelectButtonA"), c.selectable);
        EXPECT_EQ(Interactable(*popupWeapon, "Card/SelectButtonB"), c.selectable);
        popupWeapon->Open(false);
    }

    Click(Tile("Needle"));
    watching = true;
    Click(*popupWeapon, "Card/SelectButtonB");
    // A single entry proves one refresh, and its content proves the order: both buttons go off,
    // the tiles refresh, then the popup closes.
    EXPECT_EQ(atRefresh, std::vector<std::string>{"A off, B off, open"});
    EXPECT_FALSE(popupWeapon->IsOpen());
    EXPECT_EQ(manager->SelectedWeaponB(), "Needle");
    EXPECT_EQ(Part<engine::Text>(Tile("Needle"), "Selected/Slot").GetText(), "B");
    EXPECT_TRUE(MarkerShown(Tile("Needle")));
}

}  // namespace
}  // namespace shop_test
