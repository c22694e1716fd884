/*
 * Grants currency through the purchase manager and checks what the counters on screen make of it:
 * the balance in their labels and the number of icons flying to them. AddCounter builds a counter
 * under the shared canvas, AddAnimator adds the animator that a fly-in needs, and Grant changes
 * the balance. The labels are read straight after a grant, while the icons are counted a frame
 * later and again once they have had time to land. A test that leaves AddAnimator out gets
 * counters that show the balance without flying icons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/UiFactory.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "offers/FreePurchaseConfig.h"
#include "offers/GenericRewardAnimator.h"
#include "offers/HardCounter.h"
#include "offers/ImageAnimationItem.h"
#include "offers/ImageAnimationItemTemplate.h"
#include "offers/OffersFixture.h"
#include "offers/SoftCounter.h"
#include "offers/TextAnimatedItemTemplate.h"
#include "support/EngineFixture.h"

namespace offers_test {
namespace {

using data::DataManager;
using Type = DataManager::TransactionType;

// Counters in a top bar, each with its label and currency icon, and the fly-in's animator on the
// same canvas.
class CountersTest : public OffersFixture {
protected:
    // Created while the fixture's members are initialised, after the OffersFixture base and before
    // the constructor body sets canvas.
    offers::VantorIAPManager& manager = CreateManager();
    engine::Transform* canvas = nullptr;

    void Frames(int count) { engine->RunFrames(count, testing_support::FRAME); }

    // Builds a counter of the given type with its label and icon, and wires them up inside the
    // Assemble callback. The optional carries the pointer out of the lambda, hence the double
    // dereference at the end. With registerAnim false the counter shows the balance but asks for
    // no fly-in.
    template <class Counter>
    Counter& AddCounter(const std::string& name, float x, bool registerAnim = true) {
        std::optional<Counter*> built;
        engine->Scenes().Assemble([&] {
            engine::RectTransform& rect =
                app::UiFactory::Place(*canvas, name, {0.5f, 1.0f}, {x, -60.0f}, {200.0f, 80.0f});
            engine::Text& label = app::UiFactory::Label(app::UiFactory::Full(rect.transform(), "Quantity"),
                                                        "", 30, glm::vec4(1.0f));
            engine::Image& icon =
                app::UiFactory::Place(rect.transform(), "Icon", {0.0f, 0.5f}, {40.0f, 0.0f}, {60.0f, 60.0f})
                    .gameObject()
                    .AddComponent<engine::Image>();
            Counter& counter = rect.gameObject().AddComponent<Counter>();
            counter.QuantityText = label;
            counter.RegisterAnim = registerAnim;
            counter.AnimDestination = icon;
            built = &counter;
        });
        return **built;
    }

    // The layer serves twice: it carries the animator and is also where the items rest between
    // fly-ins.
    void AddAnimator() {
        engine::RectTransform& layer = app::UiFactory::Full(*canvas, "Rewards");
        auto& animator = layer.gameObject().AddComponent<offers::GenericRewardAnimator>();
        animator.SetReferences({&offers::ImageAnimationItemTemplate::Register(engine->GetResources()),
                                &offers::TextAnimatedItemTemplate::Register(engine->GetResources()), layer});
    }

    // Inactive icons are fetched too, so the ActiveSelf filter is what separates those in flight
    // from those parked in the pool.
    int FlyingIcons() const {
        const auto icons = canvas->gameObject().GetComponentsInChildren<offers::ImageAnimationItem>(true);
        return static_cast<int>(std::count_if(
            icons.begin(), icons.end(),
            [](const offers::ImageAnimationItem* icon) { return icon->gameObject().ActiveSelf(); }));
    }

    static std::string TextOf(const offers::CurrencyCounter& counter) {
        return counter.QuantityText->GetText();
    }

    // Gives both amounts as one free purchase. A zero leaves that currency's balance as it is and
    // sends no icons to its counters.
    void Grant(int soft, int hard) {
        offers::FreePurchaseConfig gift;
        gift.ID = "gift";
        gift.SoftQuantity = soft;
        gift.HardQuantity = hard;
        manager.SetPlacement("Shop");
        manager.GiveRewards(gift);
    }

    CountersTest() { canvas = &app::UiFactory::Canvas("Canvas").transform(); }
};

TEST_F(CountersTest, EveryEnabledCounterOfTheCurrencyFliesItsIconsAndEveryCounterFollowsTheBalance) {
    // Added before any counter exists, so a new counter has to read the balance for itself: no
    // change will be announced to it. 1234564 + 3 then gives 1234567, long enough to show any
    // digit grouping.
    DataManager::AddSoft(1234564, "Shop", Type::Gameplay);
    AddAnimator();
    auto& left = AddCounter<offers::SoftCounter>("SoftLeft", -200.0f);
    auto& right = AddCounter<offers::SoftCounter>("SoftRight", 0.0f);
    auto& idle = AddCounter<offers::SoftCounter>("SoftIdle", 100.0f);
    auto& hard = AddCounter<offers::HardCounter>("Hard", 200.0f);
    idle.SetEnabled(false);
    EXPECT_EQ(TextOf(left), "1234564");

    Grant(3, 0);
    // Plain decimal, also on the disabled counter; the hard counter does not move.
    for (const offers::CurrencyCounter* counter : {&left, &right, &idle})
        EXPECT_EQ(TextOf(*counter), "1234567");
    EXPECT_EQ(TextOf(hard), "0");
    Frames(1);
    EXPECT_EQ(FlyingIcons(), 6);  // three to each enabled soft counter
    Frames(150);
    EXPECT_EQ(FlyingIcons(), 0);

    idle.SetEnabled(true);
    Grant(0, 2);
    Frames(1);
    EXPECT_EQ(TextOf(hard), "2");
    // Two icons for an amount of 2, to the one hard counter; the three soft counters, all enabled
    // by now, add none.
    EXPECT_EQ(FlyingIcons(), 2);
    Frames(150);
    Grant(1, 0);
    Frames(1);
    // One icon for an amount of 1 to each of three soft counters: the one enabled again takes part
    // as the others do.
    EXPECT_EQ(FlyingIcons(), 3);
}

TEST_F(CountersTest, ACounterWithoutAFlyInOrAnAnimatorStillShowsTheBalance) {
    engine::LogCapture log;
    // No animator is added in this test, so the second counter wants a fly-in that it cannot have.
    auto& plain = AddCounter<offers::HardCounter>("Plain", 0.0f, false);
    auto& flying = AddCounter<offers::HardCounter>("Flying", 200.0f);
    Grant(0, 30);
    Grant(0, 30);
    EXPECT_EQ(TextOf(plain), "60");
    EXPECT_EQ(TextOf(flying), "60");
    // One line for two grants: the error is not repeated, and the counter that asks for no fly-in
    // does not report a missing animator.
    EXPECT_EQ(CountLines(log, engine::LogLevel::Error, offers::CurrencyCounter::NO_ANIMATOR_ERROR), 1);
    // Destroyed, it no longer listens.
    engine::GameObject::Destroy(plain.gameObject());
    // Gives the destruction a frame to take effect before the balance changes again.
    Frames(1);
    Grant(0, 1);
    EXPECT_EQ(TextOf(flying), "61");
}

}  // namespace
}  // namespace offers_test
