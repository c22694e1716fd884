/*
 * Checks what the shop's tiles show for ownership, gold, equipped weapons, the active profile and
 * missing pictures. The tests change prefs or the manager's selection first and then trigger a
 * refresh, either by showing the screen again or through UpdateAllItems, because the tiles are
 * expected to catch up at that moment. Pictures are compared by texture pointer against the sprite
 * library.
 */
#include <string>

#include "engine/log/LogCapture.h"
#include "shop/ShopFixture.h"

namespace shop_test {
namespace {

using app::ShopScreenBuilder;

// Two ships and two weapons; the first of each is the starter a new player owns.
class ShopTiles : public ShopFixture {
protected:
    // Separate from the constructor so that a test can put its own items on sale instead, as the
    // missing icon test does.
    void BuildCatalogue() {
        Sell(ShipData("Sparrow", 0));
        Sell(ShipData("Hornet", 500));
        Sell(WeaponData("Pulse", 0));
        Sell(WeaponData("Needle", 300));
        BuildShop();
    }
};

TEST_F(ShopTiles, LockFollowsOwnershipAndGoldWithEqualGoldAffordable) {
    BuildCatalogue();
    struct Case {
        const char* what;
        const char* item;
        int gold;
        bool priceShown;
        // Checked even while the price is hidden, so an owned item expects full alpha too.
        float priceAlpha;
        bool locked;  // locked frame, black icon, the popup's buy button
        bool buyInteractable;
    };
    const Case cases[] = {
        {"owned", "Sparrow", 300, false, 1.0f, false, false},
        {"gold equal to the price", "Hornet", 500, true, 1.0f, true, true},
        {"one gold short", "Hornet", 499, true, 0.5f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs().SetInt("Gold", c.gold);
        // Hiding and showing again makes the tiles read the gold just written to the prefs.
        Show(false);
        Show(true);
        shop::ShopItem& tile = Tile(c.item);
        EXPECT_EQ(Shown(tile, "Price"), c.priceShown);
        EXPECT_FLOAT_EQ(Part<engine::Image>(tile, "Price").Color().a, c.priceAlpha);
        EXPECT_EQ(Frame(tile).GetSprite().Texture(),
                  Picture(c.locked ? ShopScreenBuilder::FRAME_LOCKED_SPRITE
                                   : ShopScreenBuilder::FRAME_UNLOCKED_SPRITE));
        EXPECT_EQ(Part<engine::Image>(tile, "Icon").Color(),
                  c.locked ? glm::vec4(0, 0, 0, 1) : glm::vec4(1.0f));

        Click(tile);  // a tap opens the item's popup
        ASSERT_TRUE(popupShip->IsOpen());
        EXPECT_EQ(Part<engine::Text>(*popupShip, "Card/Title").GetText(), c.item);
        EXPECT_EQ(Shown(*popupShip, "Card/BuyButton"), c.locked);
        // An owned item's buy button is hidden, so whether it would take input is left open.
        if (c.locked) {
            EXPECT_EQ(Interactable(*popupShip, "Card/BuyButton"), c.buyInteractable);
        }
        EXPECT_EQ(Shown(*popupShip, "Card/SelectButton"), !c.locked);
        // Closes the card so that the next case's tap lands on a tile again.
        popupShip->Open(false);
    }
}

TEST_F(ShopTiles, WeaponMarkerNamesItsSlotAndAnUnownedWeaponShowsItsLockedText) {
    BuildCatalogue();
    Prefs().SetInt("Needle", 1);
    struct Case {
        const char* slotA;
        const char* slotB;
        bool shown;
        const char* text;  // written while hidden too
    };
    // Slot A wins when both slots hold the weapon. The label reads "A" if slot A holds it and "B"
    // otherwise, so the last case has a "B" behind a hidden marker.
    const Case cases[] = {
        {"Pulse", "Needle", true, "B"},
        {"Needle", "Pulse", true, "A"},
        {"Needle", "Needle", true, "A"},
        {"Pulse", "Pulse", false, "B"},
    };
    Show(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slotA) + " / " + c.slotB);
        manager->SetSelectedWeaponA(c.slotA);
        manager->SetSelectedWeaponB(c.slotB);
        menu->UpdateAllItems();
        EXPECT_EQ(MarkerShown(Tile("Needle")), c.shown);
        EXPECT_EQ(Part<engine::Text>(Tile("Needle"), "Selected/Slot").GetText(), c.text);
    }

    // Takes the weapon away again; the last case left Pulse in both slots, so Needle is not
    // equipped either.
    Prefs().SetInt("Needle", 0);
    menu->UpdateAllItems();
    shop::ShopItem& needle = Tile("Needle");
    // An unowned weapon swaps its icon for text, where an unowned ship keeps its icon in black.
    EXPECT_FALSE(Part<engine::Image>(needle, "Icon").Enabled());
    EXPECT_TRUE(Part<engine::Text>(needle, "LockedText").Enabled());
    EXPECT_EQ(Frame(needle).GetSprite().Texture(), Picture(ShopScreenBuilder::FRAME_LOCKED_SPRITE));
    EXPECT_TRUE(Shown(needle, "Price"));
    EXPECT_TRUE(Part<engine::Image>(Tile("Pulse"), "Icon").Enabled());
    EXPECT_FALSE(Part<engine::Text>(Tile("Pulse"), "LockedText").Enabled());
}

TEST_F(ShopTiles, ShowingTheShopAfterAProfileSwitchShowsThatProfile) {
    BuildCatalogue();
    // Ownership keys carry no profile number, so both profiles own these items. The selection keys
    // below end in 2 and belong to the second profile alone.
    Prefs().SetInt("Hornet", 1);
    Prefs().SetInt("Needle", 1);
    Prefs().SetString("SelectedShip2", "Hornet");
    Prefs().SetString("WeaponA2", "Needle");
    Prefs().SetString("WeaponB2", "Pulse");
    Show(true);
    EXPECT_TRUE(MarkerShown(Tile("Sparrow")));
    // Owned but not selected by this profile, so there is no marker.
    EXPECT_FALSE(MarkerShown(Tile("Hornet")));
    EXPECT_FALSE(MarkerShown(Tile("Needle")));
    EXPECT_EQ(Part<engine::Text>(*menu, "Profile").GetText(), "Profile 1");

    // The switch happens while the shop is hidden, so it is the next showing that has to bring in
    // the other profile's selection.
    Show(false);
    settings->SwitchProfile();
    Show(true);
    EXPECT_FALSE(MarkerShown(Tile("Sparrow")));
    EXPECT_TRUE(MarkerShown(Tile("Hornet")));
    EXPECT_TRUE(MarkerShown(Tile("Needle")));
    EXPECT_EQ(Part<engine::Text>(Tile("Needle"), "Selected/Slot").GetText(), "A");
    EXPECT_EQ(Part<engine::Text>(Tile("Pulse"), "Selected/Slot").GetText(), "B");
    EXPECT_EQ(Part<engine::Text>(*menu, "Profile").GetText(), "Profile 2");
}

TEST_F(ShopTiles, AMissingIconShowsThePlaceholderAndWarnsOnceNamingTheItem) {
    game::ShipTemplate ghost = ShipData("Ghost", 100);
    // Two ways for an icon to be missing: an empty name here, and below a name that no picture
    // answers to.
    ghost.icon.clear();
    game::WeaponTemplate phantom = WeaponData("Phantom", 100);
    phantom.Icon = "Nowhere/Phantom";
    // Sold first so that it becomes the starter and Ghost stays an ordinary locked ship.
    Sell(ShipData("Sparrow", 0));
    const match_test::ShipEntry& ghostEntry = Sell(ghost);
    Sell(WeaponData("Pulse", 0));
    const match_test::WeaponEntry& phantomEntry = Sell(phantom);
    Prefs().SetInt("Phantom", 1);  // owned, so its icon shows
    // Starts capturing before the shop is built, so a warning given while the tiles are created is
    // counted too.
    engine::LogCapture log;
    BuildShop();
    Show(true);
    // Each item is shown by its tile and its popup, over and over; the repeats must not add
    // warnings.
    for (int opening = 0; opening < 2; ++opening) {
        menu->OpenPopup(ghostEntry);
        menu->OpenPopup(phantomEntry);
        Show(false);
        Show(true);
    }

    SDL_Texture* placeholder = Picture(ShopScreenBuilder::MISSING_ICON_SPRITE);
    // Without this check, a null placeholder would match images that have no texture at all.
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(Part<engine::Image>(Tile("Ghost"), "Icon").GetSprite().Texture(), placeholder);
    EXPECT_EQ(Part<engine::Image>(Tile("Phantom"), "Icon").GetSprite().Texture(), placeholder);
    EXPECT_EQ(Part<engine::Image>(*popupShip, "Card/Icon").GetSprite().Texture(), placeholder);
    EXPECT_EQ(Part<engine::Image>(*popupWeapon, "Card/Icon").GetSprite().Texture(), placeholder);
    EXPECT_EQ(Part<engine::Image>(Tile("Sparrow"), "Icon").GetSprite().Texture(), Picture(ICON));
    for (const char* item : {"Ghost", "Phantom"}) {
        int warnings = 0;
        // Matches on the warning's context, so a warning that fails to name the item is not
        // counted and the total falls short of 1.
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.Level == engine::LogLevel::Warning && entry.Context.find(item) != std::string::npos)
                ++warnings;
        EXPECT_EQ(warnings, 1) << item;
    }
}

}  // namespace
}  // namespace shop_test
