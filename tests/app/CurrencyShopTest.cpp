/*
 * Plays through the currency shop in the full game scene, using clicks on object paths and fixed
 * frame steps. The shop has a small view with tiles and a full view with a scrolling list, and the
 * tests follow the ways between them and the navigation bar. Balances are checked both in
 * DataManager and in the counters on screen. StartAndSettle has to come first in each test,
 * because the helpers look objects up in the running scene.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "offers/ImageAnimationItem.h"
#include "offers/PurchaseConfig.h"
#include "support/GameSceneFixture.h"
#include "ui/NavBarManager.h"

using namespace engine;

namespace {

constexpr const char* VIEW = "Canvas/CurrencyShop";
constexpr const char* SMALL_TILES = "Canvas/CurrencyShop/SmallShop/List/Viewport/Content/";
constexpr const char* FULL_SHOP = "Canvas/CurrencyShop/FullShop";
constexpr const char* FULL_CONTENT = "Canvas/CurrencyShop/FullShop/List/Viewport/Content";

class CurrencyShopTest : public testing_support::GameSceneFixture {
protected:
    void StartAndSettle() {
        Start();
        Frames(30);  // the navigation bar settles
    }
    void Frames(int count) { engine->RunFrames(count, testing_support::FRAME); }
    // Press and release get a frame each, so the game sees the button go down and then up. A
    // missing path ends just this helper, not the calling test.
    void Click(const std::string& path) {
        ASSERT_NE(Find(path), nullptr) << path;
        const glm::vec2 centre = Centre(path);
        input.MouseDown(centre);
        engine->Step(testing_support::FRAME);
        input.MouseUp(centre);
        engine->Step(testing_support::FRAME);
    }
    // False for a missing object as well as a hidden one, so a check that something is not shown
    // also passes if its path is wrong.
    bool Shows(const std::string& path) const {
        const GameObject* object = Find(path);
        return object && object->ActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) const { return Find(path)->GetComponent<Text>()->GetText(); }
    RectTransform& Rect(const std::string& path) const { return RectTransform::Of(*Find(path)); }

    // Where the full shop's list rests with `block` at its top, capped at its end.
    float TargetOf(const std::string& block) const {
        const RectTransform& content = Rect(FULL_CONTENT);
        const RectTransform& target = Rect(std::string(FULL_CONTENT) + "/" + block);
        const float spacing = Find(FULL_CONTENT)->GetComponent<VerticalLayoutGroup>()->Spacing();
        // Moves from the block's centre up to half a gap above its top edge, then flips the sign
        // because the list scrolls up by a positive amount. A block centred at -400 with height
        // 200 and spacing 20 gives -(-400 + 110) = 290, while its top edge is at 300.
        const float y = -(target.transform().LocalPosition().y + (spacing + target.Rect().Height) * 0.5f);
        // Cutting the last part off the content's path gives its parent, the viewport.
        const float viewport =
            Rect(std::string(FULL_CONTENT).substr(0, std::string(FULL_CONTENT).rfind('/'))).Rect().Height;
        // The list cannot scroll past its end: content 2000 high in a viewport of 900 stops at
        // 1100, even if the block would ask for more.
        return std::min(y, content.Rect().Height - viewport);
    }
    float ListY() const { return Rect(FULL_CONTENT).AnchoredPosition().y; }

    int FlyingIcons() const {
        int flying = 0;
        // The bool adds 1 for an icon on show and 0 for a hidden one, so icons put away after
        // their flight do not count.
        for (const auto* item : Find("Canvas")->GetComponentsInChildren<offers::ImageAnimationItem>())
            flying += item->gameObject().ActiveInHierarchy();
        return flying;
    }
};

TEST_F(CurrencyShopTest, NewPlayerTakesTheGiftBuysAPackAndFindsTheGiftTakenAfterARelaunch) {
    LogCapture log(false);
    StartAndSettle();
    EXPECT_FALSE(Shows(VIEW));
    Click("Canvas/NavBar/Shop");
    Frames(30);
    ASSERT_TRUE(Shows(std::string(SMALL_TILES) + "welcome_gift"));
    EXPECT_FALSE(Shows(FULL_SHOP));
    EXPECT_EQ(TextAt("Canvas/GoldUI/SoftCounter/Amount"), "0");

    Click(std::string(SMALL_TILES) + "welcome_gift/Buy");
    EXPECT_EQ(data::DataManager::Soft(), 1500);
    EXPECT_EQ(data::DataManager::Hard(), 10);
    EXPECT_EQ(TextAt("Canvas/GoldUI/SoftCounter/Amount"), "1500");  // at once; the icons only decorate
    EXPECT_EQ(TextAt("Canvas/GoldUI/HardCounter/Amount"), "10");
    Frames(20);
    EXPECT_GT(FlyingIcons(), 0);
    Frames(180);
    EXPECT_EQ(FlyingIcons(), 0);
    EXPECT_TRUE(Shows(std::string(SMALL_TILES) + "welcome_gift/Bought"));
    EXPECT_FALSE(Shows(std::string(SMALL_TILES) + "welcome_gift/Buy"));

    // A pack of crystals paid with the gift's credits.
    Click(std::string(SMALL_TILES) + "crystal_pouch/Buy");
    // The pack costs 1000 credits and gives 10 crystals: 1500 - 1000 = 500 and 10 + 10 = 20.
    EXPECT_EQ(data::DataManager::Soft(), 500);
    EXPECT_EQ(data::DataManager::Hard(), 20);
    for (const LogEntry& entry : log.Entries()) EXPECT_NE(entry.Level, LogLevel::Error) << entry.Message;

    // Ends the first run completely, so the second has to find the gift and the balance in what
    // was stored.
    engine.reset();
    StartAndSettle();
    Click("Canvas/NavBar/Shop");
    Frames(30);
    EXPECT_TRUE(Shows(std::string(SMALL_TILES) + "welcome_gift/Bought"));
    EXPECT_EQ(TextAt("Canvas/GoldUI/SoftCounter/Amount"), "500");
    // Clicking the mark of a taken gift must not pay out again, so the balance stays at 500.
    Click(std::string(SMALL_TILES) + "welcome_gift/Bought");
    EXPECT_EQ(data::DataManager::Soft(), 500);
}

TEST_F(CurrencyShopTest, ASoftOffersWayBackShowsTheFullShopAndScrollsToTheCreditsIn04s) {
    StartAndSettle();
    const offers::PurchaseConfig* pouch =
        offers::PurchaseConfig::Load(Resources::Current(), "Offers/03_CrystalPouch");
    ASSERT_NE(pouch, nullptr);
    // The way back starts from the main menu, so the full shop has to appear without the Shop
    // screen being open.
    ASSERT_EQ(ui::NavBarManager::Instance()->CurrentMenuType, ui::ScrollMenuType::MainMenu);
    pouch->BackToCorrectShop();
    engine->Step(testing_support::FRAME);
    EXPECT_TRUE(Shows(FULL_SHOP));
    const float target = TargetOf("SoftCurrency");
    ASSERT_GT(target, 100.0f);
    // After one frame the list must be strictly between its start and its target, which shows that
    // it scrolls rather than jumps.
    EXPECT_GT(ListY(), 0.0f);
    EXPECT_LT(ListY(), target);
    Frames(24);  // 0.4 s in all
    EXPECT_NEAR(ListY(), target, 0.5f);
    // Further frames show that the list rests there and does not run on past the target.
    Frames(10);
    EXPECT_NEAR(ListY(), target, 0.5f);

    // Away from the Shop screen the close control takes the whole view away.
    Click(std::string(FULL_SHOP) + "/Close");
    EXPECT_FALSE(Shows(VIEW));
}

TEST_F(CurrencyShopTest, PlusOpensTheShopScreenWithTheFullShopAtItsCurrency) {
    StartAndSettle();
    Click("Canvas/GoldUI/HardCounter/Plus");
    EXPECT_EQ(ui::NavBarManager::Instance()->CurrentMenuType, ui::ScrollMenuType::Shop);
    EXPECT_TRUE(Shows(FULL_SHOP));
    EXPECT_FLOAT_EQ(ListY(), TargetOf("HardCurrency"));  // no animation

    // On the Shop screen, closing goes back to the small shop; leaving the screen hides it.
    Click(std::string(FULL_SHOP) + "/Close");
    EXPECT_FALSE(Shows(FULL_SHOP));
    EXPECT_TRUE(Shows(std::string(SMALL_TILES) + "welcome_gift"));
    Click("Canvas/NavBar/Play");
    Frames(30);
    EXPECT_FALSE(Shows(VIEW));
}

}  // namespace
