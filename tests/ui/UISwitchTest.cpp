#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/UISwitch.h"

using ui::UISwitch;

namespace {

constexpr glm::vec3 ON{40.0f, 0.0f, 0.0f};
constexpr glm::vec3 OFF{-40.0f, 0.0f, 0.0f};
constexpr glm::vec3 AUTHORED{0.0f, 0.0f, 0.0f};  // where the handle sits in the scene

// A switch with its handle and markers as children; it wakes on Wake, after its set-up. Its
// listener keeps a setting the way a settings screen would: it writes every state it hears.
class UISwitchTest : public testing_support::EngineFixture {
protected:
    static constexpr float FRAME = 0.01f;

    UISwitch& Make(bool initialState, bool handleIsUi = true) {
        engine::GameObject& root = engine::GameObject::Create("Music");
        root.SetActive(false);
        engine::RectTransform::Of(root);
        engine::GameObject& handle = engine::GameObject::Create("Handle", &root.transform());
        if (handleIsUi) engine::RectTransform::Of(handle);
        handle.transform().SetLocalPosition(AUTHORED);
        UISwitch& toggle = root.AddComponent<UISwitch>();
        toggle.SetHandle(handle);
        toggle.SetPositions(Marker(root, "On", ON), Marker(root, "Off", OFF));
        toggle.SetInitialState(initialState);
        toggle.OnValueChanged.Subscribe(this, [this](bool state) {
            heard.push_back(state);
            setting = state;
        });
        _handle = &handle.transform();
        return toggle;
    }
    static void Wake(UISwitch& toggle) { toggle.gameObject().SetActive(true); }
    void Run(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    float HandleX() const { return _handle->LocalPosition().x; }

    std::vector<bool> heard;
    bool setting = false;

private:
    static engine::RectTransform& Marker(engine::GameObject& parent, const char* name, const glm::vec3& at) {
        engine::GameObject& marker = engine::GameObject::Create(name, &parent.transform());
        engine::RectTransform& rect = engine::RectTransform::Of(marker);
        marker.transform().SetLocalPosition(at);
        return rect;
    }

    engine::Transform* _handle = nullptr;
};

// Waking applies the authored initial state once: a switch authored with the stored value raises
// it and leaves the stored value as it was.
TEST_F(UISwitchTest, WakingSlidesToTheInitialStateAndRaisesItOnce) {
    for (const bool initial : {false, true}) {
        SCOPED_TRACE(initial);
        heard.clear();
        setting = initial;
        UISwitch& toggle = Make(initial);
        Wake(toggle);
        EXPECT_EQ(heard, std::vector<bool>{initial});
        EXPECT_EQ(setting, initial);
        EXPECT_EQ(toggle.GetState(), initial);

        const float target = (initial ? ON : OFF).x;
        EXPECT_FLOAT_EQ(HandleX(), AUTHORED.x);
        Run(0.05f);
        EXPECT_GT(std::abs(HandleX() - AUTHORED.x), 0.0f);
        EXPECT_GT(std::abs(HandleX() - target), 0.0f);
        Run(0.05f);
        EXPECT_FLOAT_EQ(HandleX(), target);
        EXPECT_EQ(heard.size(), 1u);
        engine::GameObject::Destroy(toggle.gameObject());
        Run(FRAME);
    }
}

// The second tap finishes the first slide at once, then slides back.
TEST_F(UISwitchTest, TwoQuickTapsFinishTheFirstSlideAndRunTheSecond) {
    UISwitch& toggle = Make(false);
    Wake(toggle);
    Run(0.1f);
    toggle.OnSwitchClicked();
    Run(0.03f);
    EXPECT_LT(HandleX(), ON.x);
    toggle.OnSwitchClicked();
    EXPECT_FLOAT_EQ(HandleX(), ON.x);
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
    Run(0.05f);
    EXPECT_LT(HandleX(), ON.x);
    EXPECT_GT(HandleX(), OFF.x);
    Run(0.05f);
    EXPECT_FLOAT_EQ(HandleX(), OFF.x);
    EXPECT_FALSE(toggle.GetState());
}

TEST_F(UISwitchTest, SettingTheSameStateStillRaisesIt) {
    UISwitch& toggle = Make(true);
    Wake(toggle);
    Run(0.1f);
    toggle.SetState(true, false);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_TRUE(toggle.GetState());
    EXPECT_FLOAT_EQ(HandleX(), ON.x);
    toggle.SwitchState(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
    EXPECT_FLOAT_EQ(HandleX(), OFF.x);
}

// An instant set places the handle, but a slide under way keeps moving it to its own end.
TEST_F(UISwitchTest, AnInstantSetDuringASlideIsOverrunByTheSlide) {
    UISwitch& toggle = Make(false);
    Wake(toggle);
    Run(0.1f);
    toggle.SetState(true, true);
    Run(0.03f);
    toggle.SetState(false, false);
    EXPECT_FLOAT_EQ(HandleX(), OFF.x);
    Run(FRAME);
    EXPECT_GT(HandleX(), OFF.x);
    Run(0.07f);
    EXPECT_FLOAT_EQ(HandleX(), ON.x);
    EXPECT_FALSE(toggle.GetState());
}

TEST_F(UISwitchTest, DisablingFinishesTheSlide) {
    UISwitch& toggle = Make(false);
    Wake(toggle);
    Run(0.1f);
    toggle.SwitchState(true);
    Run(0.03f);
    toggle.SetEnabled(false);
    EXPECT_FLOAT_EQ(HandleX(), ON.x);
}

// A handle that is not a UI element: every state change is reported and still takes effect, but
// nothing moves.
TEST_F(UISwitchTest, AHandleThatIsNotAUiElementIsReportedOnEveryChange) {
    engine::LogCapture log;
    UISwitch& toggle = Make(true, false);
    Wake(toggle);
    toggle.SwitchState(true);
    Run(0.2f);
    const engine::LogEntry expected{engine::LogLevel::Error, std::string(UISwitch::HANDLE_NOT_UI_ERROR),
                                    "UISwitch 'Music'"};
    EXPECT_EQ(log.Entries(), (std::vector<engine::LogEntry>{expected, expected}));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle.GetState());
    EXPECT_FLOAT_EQ(HandleX(), AUTHORED.x);
}

}  // namespace
