/*
 * Checks a navigation bar from outside: which button looks selected, which screen is active, and
 * which scroll and shop events are heard, in what order. A test loads the scene, runs one frame so
 * the bar starts, then drives the manager or a button and steps the manual clock by known amounts.
 * State is read back through the fixture's handles and the recorder's lines. Timing checks compare
 * poses part way through an animation and after it has ended. Anything meant to shape the start
 * must be set between the load and the first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "ui/NavBarFixture.h"

using ui::NavBarManager;
using ui::ScrollMenuType;
using ui_test::NavBarFixture;
using ui_test::NavBarRecorder;

namespace {

constexpr float FRAME = testing_support::FRAME;

class NavBarTest : public NavBarFixture {
protected:
    // Built after the base fixture but before a test loads the scene, so it also hears the first
    // scroll of the bar's start. Being a member of the derived class, it unsubscribes before the
    // engine is torn down.
    NavBarRecorder recorder;

    // Loads the scene and runs its first frame.
    void Start() {
        // The two steps stay separate calls because a test that changes the starting screen has to
        // get in between them.
        Load();
        Advance(FRAME);
    }
    void ExpectAtRest(ScrollMenuType type) {
        BarButton& b = Of(type);
        EXPECT_FLOAT_EQ(b.Icon->AnchoredPosition().y, REST_HEIGHT);
        EXPECT_FLOAT_EQ(b.Icon->AnchoredPosition().x, REST_X);
        EXPECT_FLOAT_EQ(b.Icon->transform().LocalScale().x, REST_SCALE.x);
        EXPECT_FLOAT_EQ(b.Layout->FlexibleWidth(), REST_WEIGHT);
        EXPECT_FALSE(b.Selected->ActiveSelf());
    }
    void ExpectSelected(ScrollMenuType type) {
        BarButton& b = Of(type);
        EXPECT_FLOAT_EQ(b.Icon->AnchoredPosition().y, SELECTED_HEIGHT);
        EXPECT_FLOAT_EQ(b.Icon->AnchoredPosition().x, REST_X);
        // The selected scale multiplies the resting one instead of replacing it: x ends at 0.8 ×
        // SCALE_MULTIPLY, and z at 1.0 × SCALE_MULTIPLY. A selection that set the scale outright
        // would pass on a unit-scale icon but fails here.
        EXPECT_FLOAT_EQ(b.Icon->transform().LocalScale().x, REST_SCALE.x * SCALE_MULTIPLY);
        EXPECT_FLOAT_EQ(b.Icon->transform().LocalScale().z, REST_SCALE.z * SCALE_MULTIPLY);
        EXPECT_FLOAT_EQ(b.Layout->FlexibleWidth(), SELECTED_WEIGHT);
        EXPECT_TRUE(b.Selected->ActiveSelf());
    }
    // `type` has the selected look, every other button its resting one.
    void ExpectOnlySelected(ScrollMenuType type) {
        for (ScrollMenuType other : TYPES) {
            // The checks run inside shared helpers, so the trace adds the type's number to a
            // failure to tell which button broke.
            SCOPED_TRACE(static_cast<int>(other));
            if (other == type)
                ExpectSelected(other);
            else
                ExpectAtRest(other);
        }
    }
};

TEST_F(NavBarTest, StartsOnTheMainMenuAtOnceAndShowsOnlyItsScreen) {
    Start();
    EXPECT_EQ(manager->CurrentMenuType, ScrollMenuType::MainMenu);
    // The start scrolls from None, as no screen was open before it. Comparing the whole list also
    // proves that no shop event came with it.
    EXPECT_EQ(recorder.Lines, std::vector<std::string>{NavBarRecorder::ScrollLine(ScrollMenuType::None,
                                                                                  ScrollMenuType::MainMenu)});
    // No animation: the selected look is there on the first frame.
    ExpectOnlySelected(ScrollMenuType::MainMenu);
    EXPECT_TRUE(Screen(ScrollMenuType::MainMenu).ActiveSelf());
    EXPECT_FALSE(Screen(ScrollMenuType::Settings).ActiveSelf());
    EXPECT_FALSE(Screen(ScrollMenuType::Shop).ActiveSelf());
    // The first status refresh: available, no badge, no tooltip.
    for (ScrollMenuType type : TYPES) {
        EXPECT_FALSE(Of(type).Badge->ActiveSelf());
        EXPECT_FALSE(Of(type).Tooltip->ActiveSelf());
        EXPECT_FALSE(Of(type).Locked->ActiveSelf());
        EXPECT_TRUE(Of(type).Available->ActiveSelf());
    }
}

TEST_F(NavBarTest, NextInitialIndexOverridesOneStartOnlyAndRaisesNoShopEvent) {
    Load();
    // Set after the load and before the first frame: the bar's start reads this value, then puts
    // it back to None.
    manager->NextInitialIndex = ScrollMenuType::Shop;
    Advance(FRAME);
    EXPECT_EQ(manager->CurrentMenuType, ScrollMenuType::Shop);
    EXPECT_EQ(manager->NextInitialIndex, ScrollMenuType::None);
    EXPECT_TRUE(Screen(ScrollMenuType::Shop).ActiveSelf());
    EXPECT_FALSE(Screen(ScrollMenuType::MainMenu).ActiveSelf());

    // A second start with the override used up falls back to the main menu. Its scroll line begins
    // at None, not Shop, and no "shop left" line follows although the shop was open.
    manager->InitMenu();
    EXPECT_EQ(manager->CurrentMenuType, ScrollMenuType::MainMenu);
    EXPECT_EQ(recorder.Lines,
              (std::vector<std::string>{
                  NavBarRecorder::ScrollLine(ScrollMenuType::None, ScrollMenuType::Shop),
                  NavBarRecorder::ScrollLine(ScrollMenuType::None, ScrollMenuType::MainMenu)}));
}

TEST_F(NavBarTest, OpenMenuRaisesTheScrollThenTheShopView) {
    // One move and the shop lines expected after its scroll line. Moves between two screens other
    // than the shop add none; Shop to Shop counts as shown, not as left.
    struct Case {
        ScrollMenuType From;
        ScrollMenuType To;
        std::vector<std::string> Shop;  // what follows the scroll line
    };
    const std::vector<Case> cases{
        {ScrollMenuType::MainMenu, ScrollMenuType::Shop, {NavBarRecorder::ShopLine(true)}},
        {ScrollMenuType::Shop, ScrollMenuType::Settings, {NavBarRecorder::ShopLine(false)}},
        {ScrollMenuType::Shop, ScrollMenuType::MainMenu, {NavBarRecorder::ShopLine(false)}},
        {ScrollMenuType::MainMenu, ScrollMenuType::Settings, {}},
        {ScrollMenuType::Settings, ScrollMenuType::Settings, {}},
        {ScrollMenuType::Shop, ScrollMenuType::Shop, {NavBarRecorder::ShopLine(true)}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(NavBarRecorder::ScrollLine(c.From, c.To));
        // Writing the field moves the starting point without raising events or touching the
        // screens, so only the recorded lines and the resulting type are checked in this loop.
        manager->CurrentMenuType = c.From;
        recorder.Lines.clear();
        manager->OpenMenu(c.To);
        std::vector<std::string> expected{NavBarRecorder::ScrollLine(c.From, c.To)};
        expected.insert(expected.end(), c.Shop.begin(), c.Shop.end());
        EXPECT_EQ(recorder.Lines, expected);
        EXPECT_EQ(manager->CurrentMenuType, c.To);
    }
}

// A listener that sends the bar elsewhere while it announces the shop: the shop view follows the
// screen the bar ends on, not the one first asked for.
TEST_F(NavBarTest, ShopViewFollowsAScreenOpenedByAListener) {
    Start();
    const auto redirect = [](ScrollMenuType, ScrollMenuType to) {
        // The inner call raises the same event and so enters this listener again; the test on Shop
        // ends the recursion, because the second pass arrives with Settings.
        if (to == ScrollMenuType::Shop) NavBarManager::Instance()->OpenMenu(ScrollMenuType::Settings);
    };
    // Subscribed after the recorder, which therefore notes the outer scroll before the redirect
    // raises the inner one. The expected order of lines depends on this.
    ui::NavBarEvents::OnScrollFromTo.Subscribe(this, redirect);
    recorder.Lines.clear();
    manager->OpenMenu(ScrollMenuType::Shop);
    // The event is static and outlives the test, so a listener left behind would redirect the shop
    // in later tests too. The recorder subscribed under its own address and stays connected.
    ui::NavBarEvents::OnScrollFromTo.Unsubscribe(this);

    // The inner open left the shop (false); the outer one, from the main menu to settings, adds nothing.
    EXPECT_EQ(recorder.Lines, (std::vector<std::string>{
                                  NavBarRecorder::ScrollLine(ScrollMenuType::MainMenu, ScrollMenuType::Shop),
                                  NavBarRecorder::ScrollLine(ScrollMenuType::Shop, ScrollMenuType::Settings),
                                  NavBarRecorder::ShopLine(false)}));
    EXPECT_EQ(manager->CurrentMenuType, ScrollMenuType::Settings);
    EXPECT_TRUE(Screen(ScrollMenuType::Settings).ActiveSelf());
    EXPECT_FALSE(Screen(ScrollMenuType::Shop).ActiveSelf());
}

TEST_F(NavBarTest, ClickingTheCurrentScreenIsIgnoredUnlessAllowed) {
    Start();
    recorder.Lines.clear();
    Of(ScrollMenuType::MainMenu).Button->OnClick();
    EXPECT_TRUE(recorder.Lines.empty());

    // The same click now gets through and is announced as a scroll from the main menu to itself.
    Of(ScrollMenuType::MainMenu).Button->CanBeClickedWhenSelected = true;
    Of(ScrollMenuType::MainMenu).Button->OnClick();
    EXPECT_EQ(recorder.Lines, std::vector<std::string>{NavBarRecorder::ScrollLine(ScrollMenuType::MainMenu,
                                                                                  ScrollMenuType::MainMenu)});

    recorder.Lines.clear();
    Of(ScrollMenuType::Shop).Button->OnClick();
    EXPECT_EQ(manager->CurrentMenuType, ScrollMenuType::Shop);
    EXPECT_EQ(recorder.Lines, (std::vector<std::string>{
                                  NavBarRecorder::ScrollLine(ScrollMenuType::MainMenu, ScrollMenuType::Shop),
                                  NavBarRecorder::ShopLine(true)}));
}

TEST_F(NavBarTest, LockedButtonsShowTheirTextAndNeverOpen) {
    Start();
    BarButton& shop = Of(ScrollMenuType::Shop);
    BarButton& settings = Of(ScrollMenuType::Settings);
    // Changing these fields does not redraw the button by itself. The SetLocked call for the shop
    // below refreshes the other buttons too, which is how the settings title comes to read LATER.
    settings.Button->LockedByDefault = true;
    settings.Button->LockedText = "LATER";

    manager->SetLocked(ScrollMenuType::Shop, true);
    EXPECT_TRUE(shop.Locked->ActiveSelf());
    EXPECT_FALSE(shop.Available->ActiveSelf());
    EXPECT_EQ(shop.Title->GetText(), "SOON");
    EXPECT_EQ(settings.Title->GetText(), "LATER");
    recorder.Lines.clear();
    shop.Button->OnClick();
    settings.Button->OnClick();
    EXPECT_TRUE(recorder.Lines.empty());
    EXPECT_EQ(manager->CurrentMenuType, ScrollMenuType::MainMenu);

    manager->SetLocked(ScrollMenuType::Shop, false);
    // Settings was never in the manager's locked set, so this removes nothing, and the button's
    // own default lock still wins. That lock is not recorded in LockedButtons, hence the empty set
    // at the end.
    manager->SetLocked(ScrollMenuType::Settings, false);
    EXPECT_FALSE(shop.Locked->ActiveSelf());
    EXPECT_TRUE(shop.Available->ActiveSelf());
    EXPECT_EQ(shop.Title->GetText(), "Shop");
    // Locked by default whatever the manager says.
    EXPECT_TRUE(settings.Button->IsLocked());
    EXPECT_TRUE(settings.Locked->ActiveSelf());
    EXPECT_EQ(settings.Title->GetText(), "LATER");
    EXPECT_TRUE(manager->LockedButtons.empty());
}

TEST_F(NavBarTest, BadgesFollowTheNotifiedSet) {
    Start();
    manager->SetNotification(ScrollMenuType::Shop, true);
    manager->SetNotification(ScrollMenuType::Settings, true);
    EXPECT_TRUE(Of(ScrollMenuType::Shop).Badge->ActiveSelf());
    EXPECT_TRUE(Of(ScrollMenuType::Settings).Badge->ActiveSelf());
    EXPECT_FALSE(Of(ScrollMenuType::MainMenu).Badge->ActiveSelf());
    manager->SetNotification(ScrollMenuType::Shop, false);
    EXPECT_FALSE(Of(ScrollMenuType::Shop).Badge->ActiveSelf());
    EXPECT_TRUE(Of(ScrollMenuType::Settings).Badge->ActiveSelf());
}

// Real time: the tooltip keeps its three seconds while the game is frozen.
TEST_F(NavBarTest, SecondTapOnALockedButtonRestartsTheTooltipsThreeSeconds) {
    Start();
    manager->SetLocked(ScrollMenuType::Shop, true);
    BarButton& shop = Of(ScrollMenuType::Shop);
    engine.GetTime().SetTimeScale(0.0f);

    shop.Button->OnClick();
    EXPECT_TRUE(shop.Tooltip->ActiveSelf());
    // A count of exactly one also shows that nothing enabled the tooltip while the bar was
    // starting.
    EXPECT_EQ(shop.TooltipEnablings->Count, 1);
    Advance(0.1f, 20);  // 2 s
    shop.Button->OnClick();
    EXPECT_EQ(shop.TooltipEnablings->Count, 2);  // off and on again, so its appearing plays again
    // This is 2.9 s after the second tap but 4.9 s after the first, so a timer that had not been
    // restarted would already have hidden the tooltip. The next two frames reach 3.1 s and pass
    // the new limit.
    Advance(0.1f, 29);                           // 4.9 s
    EXPECT_TRUE(shop.Tooltip->ActiveSelf());
    Advance(0.1f, 2);  // 5.1 s
    EXPECT_FALSE(shop.Tooltip->ActiveSelf());
}

TEST_F(NavBarTest, TooltipTimerSurvivesItsPanelBeingDestroyed) {
    Start();
    manager->SetLocked(ScrollMenuType::Shop, true);
    Of(ScrollMenuType::Shop).Button->OnClick();
    engine::GameObject::Destroy(*Of(ScrollMenuType::Shop).Tooltip);
    // Eight frames of 0.5 s make 4 s, past the tooltip's three, so the timer runs out with its
    // panel already gone.
    Advance(0.5f, 8);
    EXPECT_FALSE(Of(ScrollMenuType::Shop).Tooltip);
}

TEST_F(NavBarTest, SelectionAnimatesTheNewButtonUpAndTheOldOneDown) {
    Start();
    manager->OpenMenu(ScrollMenuType::Shop);
    EXPECT_TRUE(Of(ScrollMenuType::Shop).Selected->ActiveSelf());  // the panel switches at once
    EXPECT_FALSE(Of(ScrollMenuType::MainMenu).Selected->ActiveSelf());
    Advance(0.125f);
    const float halfway = Of(ScrollMenuType::Shop).Icon->AnchoredPosition().y;
    // At half time OutQuad has covered 1 - 0.5 × 0.5 = 0.75 of the way, so the icon stands near 10
    // + 0.75 × (SELECTED_HEIGHT - 10). Linear movement would only reach the half mark and fail.
    EXPECT_GT(halfway, REST_HEIGHT + 0.5f * (SELECTED_HEIGHT - REST_HEIGHT));  // OutQuad is past half
    EXPECT_LT(halfway, SELECTED_HEIGHT);
    Advance(0.125f);
    Advance(FRAME);
    ExpectOnlySelected(ScrollMenuType::Shop);
    EXPECT_FLOAT_EQ(Of(ScrollMenuType::Shop).Layout->FlexibleHeight(), 1.0f);
}

TEST_F(NavBarTest, QuickSecondSwitchStartsFromWhereTheFirstLeftTheIcon) {
    Start();
    manager->OpenMenu(ScrollMenuType::Shop);
    Advance(0.1f);
    const float partial = Of(ScrollMenuType::Shop).Icon->AnchoredPosition().y;
    const float partialWeight = Of(ScrollMenuType::Shop).Layout->FlexibleWidth();
    manager->OpenMenu(ScrollMenuType::Settings);
    // One millisecond is too short for visible movement, so the icon and the width must still be
    // close to their values before the switch. A tween that first jumped to the resting or the
    // selected pose would break these tolerances.
    Advance(0.001f);
    EXPECT_NEAR(Of(ScrollMenuType::Shop).Icon->AnchoredPosition().y, partial, 0.5f);
    EXPECT_NEAR(Of(ScrollMenuType::Shop).Layout->FlexibleWidth(), partialWeight, 0.1f);
    Advance(0.125f, 2);
    ExpectOnlySelected(ScrollMenuType::Settings);
}

TEST_F(NavBarTest, ReopeningTheShopMidAnimationStillEndsOnTheSelectedLook) {
    Start();
    manager->OpenMenu(ScrollMenuType::Shop);
    Advance(0.1f);
    recorder.Lines.clear();
    // OpenMenu does not filter out the current screen as a click does, so both events are raised
    // again. The repeated selection must still end at the resting scale multiplied once, not
    // twice.
    manager->OpenMenu(ScrollMenuType::Shop);
    EXPECT_EQ(recorder.Lines, (std::vector<std::string>{
                                  NavBarRecorder::ScrollLine(ScrollMenuType::Shop, ScrollMenuType::Shop),
                                  NavBarRecorder::ShopLine(true)}));
    Advance(0.125f, 2);
    ExpectSelected(ScrollMenuType::Shop);
    EXPECT_TRUE(Screen(ScrollMenuType::Shop).ActiveSelf());
}

TEST_F(NavBarTest, RootManagerSurvivesASceneLoadAndTheNewOneStandsDown) {
    Start();
    // Building the scene again overwrites the fixture's manager handle, so the first manager has
    // to be kept in a copy before the load.
    const engine::Handle<NavBarManager> first = manager;
    manager->OpenMenu(ScrollMenuType::Shop);
    engine.Scenes().LoadScene(sceneIndex);
    Advance(FRAME);  // the load, at the end of the frame
    // Taken between the load and the duplicate's removal, while the handle points at the new
    // manager. Once that object is destroyed the handle tests false.
    const engine::Handle<NavBarManager> second = manager;
    Advance(FRAME);  // the duplicate's removal and the new bar's start
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(NavBarManager::Instance(), first.Get());
    // The new bar started the surviving manager again.
    EXPECT_EQ(first->CurrentMenuType, ScrollMenuType::MainMenu);
    EXPECT_TRUE(Screen(ScrollMenuType::MainMenu).ActiveSelf());
}

}  // namespace

namespace {

class NavBarLookTest : public NavBarTest {
protected:
    // The screen must carry a CanvasGroup, whose alpha is what the fade changes.
    float Alpha(ScrollMenuType type) { return Screen(type).GetComponent<engine::CanvasGroup>()->Alpha(); }
    static float ScaleOf(const engine::Handle<engine::GameObject>& object) {
        return object->transform().LocalScale().x;
    }
};

// A tab change fades the new screen in, in real time, so a frozen game does not hold it.
TEST_F(NavBarLookTest, ANewScreenFadesInBriefly) {
    Start();
    Advance(0.1f, 3);
    EXPECT_FLOAT_EQ(Alpha(ScrollMenuType::MainMenu), 1.0f);
    engine.GetTime().SetTimeScale(0.0f);
    manager->OpenMenu(ScrollMenuType::Shop);
    EXPECT_TRUE(Screen(ScrollMenuType::Shop).ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(ScrollMenuType::Shop), 0.0f);
    // After 0.1 s the fade must be under way but unfinished; three more frames bring it to 0.25 s,
    // by when it must be complete. All of this runs at time scale zero.
    Advance(0.05f, 2);
    EXPECT_GT(Alpha(ScrollMenuType::Shop), 0.0f);
    EXPECT_LT(Alpha(ScrollMenuType::Shop), 1.0f);
    Advance(0.05f, 3);
    EXPECT_FLOAT_EQ(Alpha(ScrollMenuType::Shop), 1.0f);
}

// The badge beats around its size for as long as it shows; the tooltip springs out on every tap.
TEST_F(NavBarLookTest, BadgesPulseAndTheLockedTooltipPops) {
    Start();
    BarButton& shop = Of(ScrollMenuType::Shop);
    manager->SetNotification(ScrollMenuType::Shop, true);
    // Both seeds lie on the far side of the expected sizes, 1.0 and above 1.2, so the samples have
    // to move them for the checks to pass.
    float smallest = 2.0f;
    float largest = 0.0f;
    // Forty frames of 0.05 s sample 2 s of the pulse, enough to catch it both near its resting
    // size and near its peak.
    for (int frame = 0; frame < 40; ++frame) {
        Advance(0.05f);
        smallest = std::min(smallest, ScaleOf(shop.Badge));
        largest = std::max(largest, ScaleOf(shop.Badge));
    }
    EXPECT_NEAR(smallest, 1.0f, 0.02f);
    EXPECT_GT(largest, 1.2f);

    manager->SetLocked(ScrollMenuType::Shop, true);
    // The taps are 0.3 s apart, so the tooltip is still showing at the second one. Its scale must
    // drop below half again, which proves that the pop replays instead of staying at full size.
    for (int tap = 0; tap < 2; ++tap) {
        shop.Button->OnClick();
        EXPECT_LT(ScaleOf(shop.Tooltip), 0.5f) << tap;
        Advance(0.05f, 6);
        EXPECT_FLOAT_EQ(ScaleOf(shop.Tooltip), 1.0f) << tap;
    }
}

}  // namespace
