#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/BattlePassScreen.h"
#include "ui/ExtraBoosterPopup.h"
#include "ui/ExtraLifePopup.h"
#include "ui/GiftOfferPopup.h"
#include "ui/SettingWindow.h"
#include "ui/UniquePopupWindow.h"
#include "ui/VictoryScreen1.h"
#include "ui/VictoryScreen2.h"
#include "ui/WinterPopup.h"

namespace {

// The base alone: no start hook, so a test decides every call.
class TestWindow final : public ui::UniquePopupWindow<TestWindow> {};
class OtherWindow final : public ui::UniquePopupWindow<OtherWindow> {};

// Counts how often its object goes inactive, to see a hide's completions run.
class DisableProbe final : public engine::Component {
public:
    int Disables = 0;

protected:
    void OnDisable() override { ++Disables; }
};

// What a test reads off a window at one moment.
struct Look {
    bool BackgroundActive;
    bool WindowActive;
    float BackgroundAlpha;
    float WindowAlpha;
    float Scale;
    int Tweens;
};

void ExpectLook(const Look& actual, const Look& expected) {
    constexpr float TOLERANCE = 1e-4f;
    EXPECT_EQ(actual.BackgroundActive, expected.BackgroundActive);
    EXPECT_EQ(actual.WindowActive, expected.WindowActive);
    EXPECT_NEAR(actual.BackgroundAlpha, expected.BackgroundAlpha, TOLERANCE);
    EXPECT_NEAR(actual.WindowAlpha, expected.WindowAlpha, TOLERANCE);
    EXPECT_NEAR(actual.Scale, expected.Scale, TOLERANCE);
    EXPECT_EQ(actual.Tweens, expected.Tweens);
}

constexpr Look HIDDEN_AT_ONCE_FROM_SHOWN{false, false, 0.0f, 0.0f, 1.0f, 0};
constexpr Look SHOWN{true, true, 1.0f, 1.0f, 1.0f, 0};
constexpr Look HIDDEN{false, false, 0.0f, 0.0f, 0.0f, 0};
constexpr Look SHOW_STARTING{true, true, 0.0f, 0.0f, 0.0f, 3};
constexpr Look HIDE_STARTING{true, true, 1.0f, 1.0f, 1.0f, 3};

// A window on an object of its own, with the background and the panel on two children, each
// with a canvas group, as the scene lays them out.
class UniquePopupWindowTest : public testing_support::EngineFixture {
protected:
    static constexpr float FRAME = 0.01f;

    template <class W>
    W& Make(const std::string& name = "Window") {
        engine::GameObject& holder = engine::GameObject::Create(name);
        engine::CanvasGroup& background = Group(holder, "Background");
        engine::CanvasGroup& windows = Group(holder, "Panel");
        W& window = holder.AddComponent<W>();
        window.SetBackground(background);
        window.SetWindows(windows);
        return window;
    }

    void Run(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }

    Look LookAt(const ui::UniquePopupWindowBase& window) {
        const engine::CanvasGroup& background = *window.Background();
        const engine::CanvasGroup& windows = *window.Windows();
        return {background.gameObject().ActiveSelf(),
                windows.gameObject().ActiveSelf(),
                background.Alpha(),
                windows.Alpha(),
                windows.transform().LocalScale().x,
                engine.Tweens().ActiveTweenCount()};
    }

    static int Disables(const engine::CanvasGroup& group) {
        return group.gameObject().GetComponent<DisableProbe>()->Disables;
    }

private:
    static engine::CanvasGroup& Group(engine::GameObject& holder, const char* name) {
        engine::GameObject& object = engine::GameObject::Create(name, &holder.transform());
        engine::RectTransform::Of(object);
        object.AddComponent<DisableProbe>();
        return object.AddComponent<engine::CanvasGroup>();
    }
};

// Each row: calls made and time run before the call under test, then the window right after
// the call and once its animation, if any, has had its 0.3 s.
struct Transition {
    const char* Name;
    std::function<void(TestWindow&)> Before;
    std::function<void(TestWindow&)> Call;
    Look Right;
    Look Settled;
    int DisablesEach;  // how often each object went inactive, over the whole row
};

TEST_F(UniquePopupWindowTest, ShowAndHideFromEveryState) {
    using W = TestWindow;
    const auto hideAtOnce = [](W& w) { w.Hide(true); };
    const auto showAtOnce = [](W& w) { w.Show(true); };
    const auto hiding = [this](W& w) {
        w.Show(true);
        w.Hide(false);
        Run(0.1f);
    };
    const auto showing = [this](W& w) {
        w.Hide(true);
        w.Show(false);
        Run(0.1f);
    };
    const std::vector<Transition> rows = {
        {"instant show", hideAtOnce, showAtOnce, SHOWN, SHOWN, 1},
        {"instant hide keeps the scale", showAtOnce, hideAtOnce, HIDDEN_AT_ONCE_FROM_SHOWN,
         HIDDEN_AT_ONCE_FROM_SHOWN, 1},
        {"instant hide of a hidden window", hideAtOnce, hideAtOnce, HIDDEN_AT_ONCE_FROM_SHOWN,
         HIDDEN_AT_ONCE_FROM_SHOWN, 1},
        {"animated show after an instant hide", hideAtOnce, [](W& w) { w.Show(false); }, SHOW_STARTING, SHOWN,
         1},
        {"animated hide from shown", showAtOnce, [](W& w) { w.Hide(false); }, HIDE_STARTING, HIDDEN, 1},
        // The hide's fades complete at once (both objects go inactive), then the show starts over.
        {"show while hiding", hiding, [](W& w) { w.Show(false); }, SHOW_STARTING, SHOWN, 1},
        {"instant show while hiding", hiding, showAtOnce, SHOWN, SHOWN, 1},
        // The show jumps to its end, and the hide runs down from there.
        {"hide while showing", showing, [](W& w) { w.Hide(false); }, HIDE_STARTING, HIDDEN, 2},
        {"instant hide while showing", showing, hideAtOnce, HIDDEN_AT_ONCE_FROM_SHOWN,
         HIDDEN_AT_ONCE_FROM_SHOWN, 2},
    };
    for (const Transition& row : rows) {
        SCOPED_TRACE(row.Name);
        engine::LogCapture log;
        TestWindow& window = Make<TestWindow>();
        row.Before(window);
        row.Call(window);
        ExpectLook(LookAt(window), row.Right);
        Run(0.31f);
        ExpectLook(LookAt(window), row.Settled);
        EXPECT_EQ(Disables(*window.Background()), row.DisablesEach);
        EXPECT_EQ(Disables(*window.Windows()), row.DisablesEach);
        EXPECT_TRUE(log.Entries().empty());
        engine::GameObject::Destroy(window.gameObject());
        Frames(1, FRAME);
    }
}

// With the defaults both animations last 0.3 s; the fades follow the tween system's default
// easing (OutQuad), the scale overshoots 1 on the way up (OutBack) and first swells past its start
// on the way down (InBack).
TEST_F(UniquePopupWindowTest, DefaultAnimationsLastThreeTenthsWithBackEasing) {
    TestWindow& window = Make<TestWindow>();
    window.Hide(true);
    struct Phase {
        const char* Name;
        std::function<void()> Call;
        float AlphaAtHalf;
    };
    const std::vector<Phase> phases = {
        {"show", [&] { window.Show(false); }, 0.75f},
        {"hide", [&] { window.Hide(false); }, 0.25f},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.Name);
        phase.Call();
        float highest = 0.0f;
        for (int frame = 1; frame <= 29; ++frame) {
            Frames(1, FRAME);
            highest = std::max(highest, window.Windows()->transform().LocalScale().x);
            if (frame == 15) {
                EXPECT_NEAR(window.Windows()->Alpha(), phase.AlphaAtHalf, 1e-3f);
                EXPECT_NEAR(window.Background()->Alpha(), phase.AlphaAtHalf, 1e-3f);
            }
        }
        EXPECT_NEAR(highest, 1.1f, 0.01f);  // both back curves pass their ends by a tenth
        EXPECT_EQ(engine.Tweens().ActiveTweenCount(), 3);
        Frames(1, FRAME + 1e-4f);  // past 0.3 s whatever the float sums round to
        EXPECT_EQ(engine.Tweens().ActiveTweenCount(), 0);
    }
    ExpectLook(LookAt(window), HIDDEN);
}

// The tweens run in scaled time: a frozen game holds a window mid-show.
TEST_F(UniquePopupWindowTest, AnimationsStopWithTheTimeScale) {
    TestWindow& window = Make<TestWindow>();
    window.Hide(true);
    window.Show(false);
    Run(0.1f);
    const float alpha = window.Windows()->Alpha();
    engine::Time::Current().SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(window.Windows()->Alpha(), alpha);
    engine::Time::Current().SetTimeScale(1.0f);
    Run(0.21f);
    ExpectLook(LookAt(window), SHOWN);
}

// One window per class: a second one loses only its component and the first stays registered; a
// window of another class registers on its own, and a destroyed window makes room for the next.
TEST_F(UniquePopupWindowTest, OneRegisteredWindowPerClass) {
    TestWindow& first = Make<TestWindow>("First");
    EXPECT_EQ(TestWindow::Instance(), &first);

    TestWindow& second = Make<TestWindow>("Second");
    engine::GameObject& secondObject = second.gameObject();
    const engine::Handle<TestWindow> secondHandle(second);
    OtherWindow& other = Make<OtherWindow>("Other");
    Frames(1, FRAME);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(secondObject.transform().ChildCount(), 2);
    EXPECT_FALSE(secondObject.IsDestroyRequested());
    EXPECT_EQ(TestWindow::Instance(), &first);
    EXPECT_EQ(OtherWindow::Instance(), &other);

    engine::GameObject::Destroy(first.gameObject());
    Frames(1, FRAME);
    EXPECT_EQ(TestWindow::Instance(), nullptr);
    TestWindow& third = Make<TestWindow>("Third");
    EXPECT_EQ(TestWindow::Instance(), &third);
}

// Whatever state the scene left their groups in, the game's windows are hidden before their
// first frame, each registered for its own class.
class GameWindowsTest : public UniquePopupWindowTest {
protected:
    template <class... Windows>
    void ExpectAllStartHidden() {
        (ExpectStartsHidden<Windows>(), ...);
    }

private:
    template <class W>
    void ExpectStartsHidden() {
        SCOPED_TRACE(typeid(W).name());
        W& window = Make<W>();
        for (engine::CanvasGroup* group : {window.Background(), window.Windows()}) group->SetAlpha(0.6f);
        window.Windows()->transform().SetLocalScale(glm::vec3(0.5f));
        Frames(1, FRAME);
        ExpectLook(LookAt(window), {false, false, 0.0f, 0.0f, 0.5f, 0});
        EXPECT_EQ(W::Instance(), &window);
    }
};

TEST_F(GameWindowsTest, StartHidden) {
    ExpectAllStartHidden<ui::BattlePassScreen, ui::ExtraBoosterPopup, ui::ExtraLifePopup, ui::SettingWindow,
                         ui::SpecialPopup, ui::VictoryScreen1, ui::VictoryScreen2, ui::WinterPopup>();
}

// A duplicate removes only itself: its start hook does not hide the groups it shares with the
// registered window.
TEST_F(GameWindowsTest, ADuplicateLeavesTheRegisteredWindowAlone) {
    ui::WinterPopup& window = Make<ui::WinterPopup>();
    Frames(1, FRAME);
    window.Show(true);
    engine::GameObject& other = engine::GameObject::Create("Duplicate");
    ui::WinterPopup& duplicate = other.AddComponent<ui::WinterPopup>();
    duplicate.SetBackground(*window.Background());
    duplicate.SetWindows(*window.Windows());
    Frames(2, FRAME);
    EXPECT_EQ(other.GetComponent<ui::WinterPopup>(), nullptr);
    EXPECT_EQ(ui::WinterPopup::Instance(), &window);
    ExpectLook(LookAt(window), SHOWN);
}

}  // namespace
