/*
 * Checks that a successful purchase through a tile starts the particle burst attached to it, in
 * the burst's own start and end colours.
 */
#include <gtest/gtest.h>

#include "TileFixture.h"
#include "app/UiFactory.h"
#include "offers/FreePurchaseConfig.h"
#include "offers/PurchaseBurstFX.h"

namespace offers_test {
namespace {

using offers::PurchaseBurstFX;

class PurchaseBurstFXTest : public TileFixture {
protected:
    // Initialised after the base fixture and before the test body, so the manager exists when the
    // tile is clicked.
    offers::VantorIAPManager& manager = CreateManager();
};

TEST_F(PurchaseBurstFXTest, ASuccessfulPurchasePlaysTheTilesBurstInItsColours) {
    offers::FreePurchaseConfig gift;
    gift.ID = "pilot_gift";
    gift.SoftQuantity = 100;
    const Tile tile = BuildTile(&gift);
    auto& fx =
        app::UiFactory::Full(tile.Element.transform(), "Sparks").gameObject().AddComponent<PurchaseBurstFX>();
    tile.Element.FX = fx;
    // The burst is read only after this frame, and it must exist by then without playing.
    Frames(1);
    ASSERT_NE(fx.Burst(), nullptr);
    EXPECT_FALSE(fx.Burst()->IsPlaying());

    Click(tile);
    EXPECT_TRUE(fx.Burst()->IsPlaying());
    EXPECT_EQ(fx.Burst()->StartColor(), PurchaseBurstFX::GOLD);
    EXPECT_EQ(fx.Burst()->EndColor(), PurchaseBurstFX::EMBER);
}

}  // namespace
}  // namespace offers_test
