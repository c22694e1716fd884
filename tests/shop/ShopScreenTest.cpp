/*
 * Runs the shop on the shipped catalogue instead of test items. It compares the tiles with the
 * catalogue entry by entry, then taps the first ship to open its popup and closes it again,
 * watching the list behind it disappear and return.
 */
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "shop/ShopFixture.h"

namespace shop_test {
namespace {

TEST_F(ShopFixture, TheShippedCatalogueGetsOneTileEachInCatalogueOrderAndATapOpensItsPopup) {
    const engine::LogCapture log;  // the shipped weapons have no icon pictures yet
    BuildShop();
    std::vector<std::string> catalogueOrder;
    for (const match_test::ShipEntry* ship : catalogue->Ships) {
        catalogueOrder.push_back(ship->Data().displayName);
        EXPECT_FALSE(ship->Data().description.empty()) << catalogueOrder.back();
    }
    for (const match_test::WeaponEntry* weapon : catalogue->Weapons) {
        catalogueOrder.push_back(weapon->Data().DisplayName);
        EXPECT_FALSE(weapon->Data().Description.empty()) << catalogueOrder.back();
    }
    std::vector<std::string> tileOrder;
    // The screen is still hidden at this point, so the search has to include inactive objects.
    for (const shop::ShopItem* tile : screen->GetComponentsInChildren<shop::ShopItem>(true))
        tileOrder.emplace_back(tile->ItemName());
    // A fixed total on top of the comparison: it also notices an entry added to or lost from the
    // catalogue itself, and has to change along with it.
    EXPECT_EQ(tileOrder.size(), 16u);
    EXPECT_EQ(tileOrder, catalogueOrder);
    EXPECT_EQ(Tile(catalogue->Ships.front()->Data().displayName).transform().Parent()->gameObject().Name(),
              "Ships");
    EXPECT_EQ(Tile(catalogue->Weapons.front()->Data().DisplayName).transform().Parent()->gameObject().Name(),
              "Weapons");

    Show(true);
    const std::string& starter = catalogue->Ships.front()->Data().displayName;
    const engine::CanvasGroup& list =
        *screen->transform().Find("List")->gameObject().GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(list.Alpha(), 1.0f);
    Click(Tile(starter));
    ASSERT_TRUE(popupShip->IsOpen());
    EXPECT_EQ(Part<engine::Text>(*popupShip, "Card/Title").GetText(), starter);
    EXPECT_EQ(list.Alpha(), 0.0f) << "the card covers the list: it is not drawn";
    Click(*popupShip, "Card/Close");
    EXPECT_FALSE(popupShip->IsOpen());
    EXPECT_EQ(list.Alpha(), 1.0f);
}

}  // namespace
}  // namespace shop_test
