/*
 * Tests how the shop view picks between its small and full list and where it scrolls the full one.
 * A request names a category; the view shows the full list and moves its content to that block, at
 * once or over 0.4 seconds, never past the content's end. The later tests reach the same scroll
 * through the navigation bar, an opener button and an offer that sends the player back to the
 * shop. Positions are read from the content's anchored y, which grows as the list scrolls down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ShopFixture.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "offers/ShopMenuOpener.h"
#include "offers/SoftPurchaseConfig.h"
#include "ui/NavBarManager.h"
#include "ui/ScrollMenuType.h"

namespace offers_test {
namespace {

using Category = offers::ShopView::Category;
using ui::ScrollMenuType;

class ShopViewTest : public ShopFixture {
protected:
    // Runs `seconds` of frames in steps of 0.05 s.
    void Run(float seconds) {
        // The small slack absorbs rounding in the summed float: 0.2 seconds must give four steps,
        // and without it an error just below 0.2 would add a fifth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) engine->Step(0.05f);
    }

    // The current screen is written straight to the field, so no menu is opened or closed by this
    // setup.
    static ui::NavBarManager& NavBarOn(ScrollMenuType screen) {
        auto& navBar = engine::GameObject::Create("NavBar").AddComponent<ui::NavBarManager>();
        navBar.CurrentMenuType = screen;
        return navBar;
    }
};

// Blocks, top down: special offers 600, chests 500, hard 400, soft 300, in a 600-high viewport.
TEST_F(ShopViewTest, ScrollsTheFullShopToTheCategorysBlockWithinTheContent) {
    struct Case {
        float Spacing;
        Category Cat;
        float Y;
    };
    // With spacing 20 the hard block starts at 600 + 20 + 500 + 20 = 1140, less 10 gives 1130. The
    // content is 1800 high without spacing and 1860 with it, so the caps are 1200 and 1260. Chests
    // expects 0 although its block starts lower: the fixture hands the view only the hard and soft
    // blocks.
    const std::vector<Case> cases = {
        {0.0f, Category::SpecialOffer, 0.0f},
        {20.0f, Category::Chests, 0.0f},
        // The block's top at the viewport's top, less half a spacing.
        {0.0f, Category::Hard, 1100.0f},
        {20.0f, Category::Hard, 1130.0f},
        // The last block cannot reach the top: capped at the content's bottom end.
        {0.0f, Category::Soft, 1200.0f},
        {20.0f, Category::Soft, 1260.0f},
    };
    // Both shops stay alive for the whole test, and each case picks the one built with its
    // spacing.
    const Shop shops[] = {BuildShop(0.0f), BuildShop(20.0f)};
    for (const Case& c : cases) {
        const Shop& shop = shops[c.Spacing == 0.0f ? 0 : 1];
        // Starts each case away from the top, so an expected 0 proves that the view moved the
        // content.
        shop.Full.Content()->SetAnchoredPosition({0.0f, 300.0f});
        shop.View.OnScrollShopCategory(c.Cat, false);
        EXPECT_FLOAT_EQ(ContentY(shop.Full), c.Y) << static_cast<int>(c.Cat) << " spacing " << c.Spacing;
        EXPECT_TRUE(shop.View.FullShopVisible());
        EXPECT_TRUE(Shown(shop.Full));
        EXPECT_FALSE(Shown(shop.Small));
    }
}

TEST_F(ShopViewTest, ContentShorterThanItsViewportKeepsItsNegativeCap) {
    // Only the soft block is built, so the cap is 300 - 600 = -300, which is below the block's own
    // top at 0 and therefore wins.
    const Shop shop = BuildShop(0.0f, false);
    shop.View.OnScrollShopCategory(Category::Soft, false);
    ASSERT_FLOAT_EQ(shop.Full.Content()->Size().y, 300.0f);
    EXPECT_FLOAT_EQ(ContentY(shop.Full), -300.0f);
    // The value must also survive the scroll rect's own updates over several frames.
    Frames(5);
    EXPECT_FLOAT_EQ(ContentY(shop.Full), -300.0f);
    // A missing block scrolls to the top.
    shop.View.OnScrollShopCategory(Category::Hard, false);
    EXPECT_FLOAT_EQ(ContentY(shop.Full), 0.0f);
}

TEST_F(ShopViewTest, AnimatedScrollEasesOutToItsTargetInFourTenths) {
    const Shop shop = BuildShop(0.0f);
    shop.View.OnScrollShopCategory(Category::Hard, true);
    // The animated call itself moves nothing; the content advances only as frames run.
    EXPECT_FLOAT_EQ(ContentY(shop.Full), 0.0f);
    Run(0.2f);
    // Halfway through, the easing has covered 1 - 0.5 * 0.5 = 0.75 of the way, which is 825 of
    // 1100.
    EXPECT_NEAR(ContentY(shop.Full), 1100.0f * 0.75f, 0.5f);  // OutQuad at half time
    Run(0.2f);
    EXPECT_FLOAT_EQ(ContentY(shop.Full), 1100.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(ContentY(shop.Full), 1100.0f);
}

TEST_F(ShopViewTest, NavBarShowsTheSmallShopAtTheTopAndAnOpenerJumpsToItsCategory) {
    ui::NavBarManager& navBar = NavBarOn(ScrollMenuType::Shop);
    const Shop shop = BuildShop(0.0f);
    shop.View.OnScrollShopCategory(Category::Hard, false);
    // With the hard scroll above, both lists are now away from the top, so the zeros expected
    // after reopening can only come from a reset.
    shop.Small.Content()->SetAnchoredPosition({0.0f, 200.0f});
    navBar.OpenMenu(ScrollMenuType::Settings);
    EXPECT_FALSE(shop.View.gameObject().ActiveSelf());

    navBar.OpenMenu(ScrollMenuType::Shop);
    EXPECT_TRUE(shop.View.gameObject().ActiveSelf());
    EXPECT_FALSE(shop.View.FullShopVisible());
    EXPECT_TRUE(Shown(shop.Small));
    EXPECT_FALSE(Shown(shop.Full));
    EXPECT_FLOAT_EQ(ContentY(shop.Small), 0.0f);
    EXPECT_FLOAT_EQ(ContentY(shop.Full), 0.0f);

    auto& opener = engine::GameObject::Create("Plus").AddComponent<offers::ShopMenuOpener>();
    opener.Category = Category::Soft;
    // The shop is already the open screen, so this covers switching from the small list to the
    // full one in place, with a jump that needs no frame.
    opener.OnClicked();
    EXPECT_EQ(navBar.CurrentMenuType, ScrollMenuType::Shop);
    EXPECT_TRUE(shop.View.FullShopVisible());
    EXPECT_FLOAT_EQ(ContentY(shop.Full), 1200.0f);
    // Later frames must not bring back the reset to the top that opening the shop makes.
    Frames(3);
    EXPECT_FLOAT_EQ(ContentY(shop.Full), 1200.0f);
}

TEST_F(ShopViewTest, OpenerWithoutANavBarStillScrollsAndLogsNothing) {
    const Shop shop = BuildShop(20.0f);
    // Created after the shop is built, so only entries from the opener and its click can be
    // captured.
    engine::LogCapture log;
    auto& opener = engine::GameObject::Create("Plus").AddComponent<offers::ShopMenuOpener>();
    opener.Category = Category::Hard;
    opener.OnClicked();
    EXPECT_FLOAT_EQ(ContentY(shop.Full), 1130.0f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ShopViewTest, SoftOfferSendsThePlayerToTheSoftBlockFromAnotherScreen) {
    NavBarOn(ScrollMenuType::MainMenu);
    const Shop shop = BuildShop(0.0f);
    shop.View.OnScrollShopCategory(Category::Hard, false);
    // Leaves both lists scrolled and then hides the view, so each has something to reset when the
    // offer brings the shop back.
    shop.Small.Content()->SetAnchoredPosition({0.0f, 200.0f});
    shop.View.Hide();

    offers::SoftPurchaseConfig offer;
    offer.ID = "crystal_pack";
    offer.Price = 100;
    offer.BackToCorrectShop();
    EXPECT_TRUE(shop.View.gameObject().ActiveSelf());
    EXPECT_TRUE(shop.View.FullShopVisible());
    EXPECT_FALSE(Shown(shop.Small));
    EXPECT_FLOAT_EQ(ContentY(shop.Small), 0.0f);
    // The full list was at 1100, so the animation starts again from the top rather than from where
    // it was left. Half time is then 900, three quarters of 1200.
    EXPECT_FLOAT_EQ(ContentY(shop.Full), 0.0f);
    Run(0.2f);
    EXPECT_NEAR(ContentY(shop.Full), 1200.0f * 0.75f, 0.5f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(ContentY(shop.Full), 1200.0f);
}

}  // namespace
}  // namespace offers_test
