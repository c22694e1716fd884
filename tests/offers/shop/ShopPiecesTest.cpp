/*
 * Tests four small shop parts on their own: a countdown label, a group that hides once its offers
 * are bought, a progress bar and a debug toggle. Each test places its part on the one canvas made
 * by the fixture, drives it by a frame, a direct call or a shop event, and then reads what the
 * player would see. The purchase test also needs a manager, and it sets an offer's bought flag
 * before giving the rewards, so that the group finds the flag when it checks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "offers/DebugShop.h"
#include "offers/FakeDayTimer.h"
#include "offers/FreePurchaseConfig.h"
#include "offers/HideWhenPurchased.h"
#include "offers/OffersFixture.h"
#include "offers/ProgressBarHandler.h"
#include "support/EngineFixture.h"

namespace offers_test {
namespace {

class ShopPiecesTest : public OffersFixture {
protected:
    engine::Transform* canvas = nullptr;

    // Runs after the base fixture's constructor and before the test body, so Rect can dereference
    // the canvas without a check.
    ShopPiecesTest() { canvas = &app::UiFactory::Canvas("Canvas").transform(); }

    void Frames(int count) { engine->RunFrames(count, testing_support::FRAME); }

    engine::RectTransform& Rect(const std::string& name) {
        return app::UiFactory::Place(*canvas, name, glm::vec2(0.5f), glm::vec2(0.0f), {300.0f, 40.0f});
    }

    // The key is derived from the id: "welcome_a" is remembered under "Bought_welcome_a", so
    // offers with different ids keep separate bought flags.
    static offers::FreePurchaseConfig OnceOnly(const std::string& id) {
        offers::FreePurchaseConfig offer;
        offer.ID = id;
        offer.OnlyOnce = true;
        offer.PlayerPref = "Bought_" + id;
        return offer;
    }

    // A group over `configs`, enabled at once.
    offers::HideWhenPurchased& Group(const std::vector<const offers::PurchaseConfig*>& configs) {
        // Carries the group out of the lambda. Configs is filled inside the assembly, so the check
        // made on enabling already sees the offers.
        std::optional<offers::HideWhenPurchased*> built;
        engine->Scenes().Assemble([&] {
            auto& group = Rect("Group").gameObject().AddComponent<offers::HideWhenPurchased>();
            group.Configs = configs;
            built = &group;
        });
        // The first star opens the optional and the second follows the pointer, which is valid
        // only because Assemble has run the lambda by the time it returns.
        return **built;
    }
    static bool Shown(const offers::HideWhenPurchased& group) { return group.gameObject().ActiveSelf(); }
    // Raises the bought event alone, with no purchase and no change to any flag.
    static void DealBought(const std::string& id) { offers::ShopEvents::OnDealBought.RaiseIfListened(id); }
};

TEST_F(ShopPiecesTest, DayTimerCountsDownToMidnightUtc) {
    engine::RectTransform& rect = Rect("Timer");
    engine::Text& text = app::UiFactory::Label(rect, "", 30, glm::vec4(1.0f));
    rect.gameObject().AddComponent<offers::FakeDayTimer>();
    struct Case {
        int Hour, Minute, Second, Millisecond;
        const char* Text;
    };
    // The label shows the time left, cut to whole seconds: 24:00:00 less 16:54:51 is 07:05:09, and
    // 11:59:59.999 shows as 11:59:59. Half a second before midnight already reads zero, and
    // midnight itself reads zero rather than 24 hours.
    for (const Case& c : {Case{0, 0, 0, 0, "00:00:00"}, Case{23, 59, 59, 500, "00:00:00"},
                          Case{16, 54, 51, 0, "07:05:09"}, Case{12, 0, 0, 1, "11:59:59"}}) {
        // In UTC whatever the zone (the fixture's is half an hour off the hour).
        wallClock.Set(*engine::DateTime::FromParts(2026, 3, 1, c.Hour, c.Minute, c.Second, c.Millisecond,
                                                   engine::DateTimeKind::Utc));
        // The label follows the clock on a frame, so one has to run after each change of time.
        Frames(1);
        EXPECT_EQ(text.GetText(), c.Text) << c.Hour << ":" << c.Minute << ":" << c.Second;
    }
}

TEST_F(ShopPiecesTest, GroupHidesOnceEveryOfferIsBoughtAndAnEmptyOneNever) {
    offers::VantorIAPManager& manager = CreateManager();
    manager.SetPlacement("Shop");
    const offers::FreePurchaseConfig first = OnceOnly("welcome_a");
    const offers::FreePurchaseConfig second = OnceOnly("welcome_b");
    offers::HideWhenPurchased& pair = Group({&first, &second});
    offers::HideWhenPurchased& empty = Group({});
    EXPECT_TRUE(Shown(pair));

    // One of two offers bought is not enough, so the pair stays up until the second flag is set
    // and its rewards are given.
    first.SetAlreadyBought(true);
    manager.GiveRewards(first);
    EXPECT_TRUE(Shown(pair));
    second.SetAlreadyBought(true);
    manager.GiveRewards(second);
    EXPECT_FALSE(Shown(pair));
    EXPECT_TRUE(Shown(empty));

    // Checked when enabled too; a missing entry is skipped.
    offers::HideWhenPurchased& bought = Group({nullptr, &first});
    // No event is raised for this group: the check on enabling hides it, and the null entry does
    // not count as an offer still to buy.
    EXPECT_FALSE(Shown(bought));
    // Hidden for good: nothing brings it back.
    first.SetAlreadyBought(false);
    DealBought("welcome_a");
    EXPECT_FALSE(Shown(pair));
    EXPECT_TRUE(Shown(empty));
}

TEST_F(ShopPiecesTest, ProgressBarShowsTheAmountsAndAFullBarOnceReached) {
    engine::RectTransform& rect = Rect("Progress");
    auto& bar = rect.gameObject().AddComponent<offers::ProgressBarHandler>();
    bar.ProgressText =
        app::UiFactory::Label(app::UiFactory::Full(rect.transform(), "Label"), "", 24, glm::vec4(1.0f));
    bar.Slider = app::UiFactory::Full(rect.transform(), "Slider").gameObject().AddComponent<engine::Slider>();
    engine::GameObject& full = app::UiFactory::Full(rect.transform(), "Full").gameObject();
    bar.ProgressFull = full;
    struct Case {
        int Current, Needed;
        const char* Text;
        float Value;
        bool Full;
    };
    // Nothing needed is a full bar rather than the quotient's infinity or not-a-number.
    for (const Case& c : {Case{3, 10, "3/10", 0.3f, false}, Case{10, 10, "10/10", 1.0f, true},
                          Case{12, 10, "12/10", 1.0f, true}, Case{5, 0, "5/0", 1.0f, true},
                          Case{0, 0, "0/0", 1.0f, true}, Case{0, 10, "0/10", 0.0f, false}}) {
        // The text keeps the raw amounts while the bar is capped: 12 of 10 reads "12/10" but fills
        // to 1.0, not 1.2.
        bar.Set(c.Current, c.Needed);
        EXPECT_EQ(bar.ProgressText->GetText(), c.Text);
        EXPECT_FLOAT_EQ(bar.Slider->Value(), c.Value) << c.Text;
        EXPECT_EQ(full.ActiveSelf(), c.Full) << c.Text;
    }
    // The last case left the bar at 0 and the full marker off, so both expectations below depend
    // on this call.
    bar.SetMaxed("MAX");
    EXPECT_EQ(bar.ProgressText->GetText(), "MAX");
    EXPECT_FLOAT_EQ(bar.Slider->Value(), 1.0f);
    EXPECT_TRUE(full.ActiveSelf());
}

TEST_F(ShopPiecesTest, DebugButtonTogglesTheShopView) {
    // Has to exist before the first toggle in order to record it.
    ShopEventLog events;
    auto& debug = Rect("Debug").gameObject().AddComponent<offers::DebugShop>();
    debug.ToggleShopView();
    debug.ToggleShopView();
    debug.ToggleShopView();
    // The first toggle shows the shop, so the button starts from a state in which it counts as not
    // shown.
    EXPECT_EQ(events.Lines, (std::vector<std::string>{"shop shown", "shop left", "shop shown"}));
}

}  // namespace
}  // namespace offers_test
