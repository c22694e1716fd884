#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// A 400-unit-high view over a 1000-unit-high content: 600 units can scroll.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest()
        : view(Box(Root(), "view", {0, 0}, {400, 400})),
          content(Element(view.transform(), "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000})),
          scroll(view.gameObject().AddComponent<ScrollRect>()) {
        view.gameObject().AddComponent<RectMask2D>();
        scroll.SetContent(&content);
        scroll.SetInertia(false);
    }

    // A finger drag by `units` canvas units, released where it ends.
    void Drag(float units) {
        const glm::vec2 start = Screen({0, 0});
        const glm::vec2 end = start + glm::vec2(0, units * 0.5f);
        input.FingerDown(0, start);
        Frames(1);
        input.FingerMove(0, (start + end) * 0.5f);
        Frames(1);
        input.FingerMove(0, end);
        Frames(1);
        input.FingerUp(0, end);
        Frames(1);
    }

    RectTransform& view;
    RectTransform& content;
    ScrollRect& scroll;
};

TEST_F(ScrollRectTest, DragMovesTheContentButNotPastEitherEnd) {
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    Drag(300);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.5f);
    Drag(1000);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 600.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
    Drag(-2000);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, CodeScrollsByNormalizedPositionAndIsBroughtBackWithinTheEnds) {
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 450.0f);
    content.SetAnchoredPosition({0, 900});  // past the bottom end
    Frames(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 600.0f);
    // A content shorter than the view rests at its top and cannot move.
    content.SetSizeDelta({0, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0.0f);
    Drag(200);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, PlayerClampedKeepsACodePositionUntilThePlayerMovesTheContent) {
    scroll.SetMovementType(ScrollRect::MovementType::PlayerClamped);
    // A content shorter than the view, placed above its rest by code, stays there.
    content.SetSizeDelta({0, 300});
    content.SetAnchoredPosition({0, -100});
    Frames(5);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -100.0f);
    // A tween driving the position is not fought either, during it or after.
    UiTweens::AnchorPosY(content, -50.0f, 0.2f).SetEase(Ease::Linear);
    Frames(6);
    EXPECT_NEAR(content.AnchoredPosition().y, -75.0f, 0.5f);
    Frames(20);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -50.0f);
    // The player's drag is kept within the ends again.
    Drag(100);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0.0f);

    // Past the bottom end by code: held; a drag starts from the end and stops there, a released
    // flick glides to the other end, and a wheel step starts from the top end.
    content.SetSizeDelta({0, 1000});
    content.SetAnchoredPosition({0, 900});
    Frames(3);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 900.0f);
    Drag(100);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 600.0f);
    scroll.SetInertia(true);
    Drag(-400);
    Frames(300);
    EXPECT_NEAR(content.AnchoredPosition().y, 0.0f, 0.01f);
    EXPECT_EQ(scroll.Velocity(), glm::vec2(0.0f));
    content.SetAnchoredPosition({0, -300});
    Frames(3);
    input.MouseMove(Screen({0, 0}));
    input.MouseWheel({0, -1});
    Frames(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, ScrollRect::DEFAULT_SCROLL_SENSITIVITY);
}

TEST_F(ScrollRectTest, WheelScrollsTheViewUnderTheMouse) {
    input.MouseMove(Screen({0, 0}));
    Frames(1);
    input.MouseWheel({0, -2});  // two steps towards the user: the content moves up
    Frames(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 2 * ScrollRect::DEFAULT_SCROLL_SENSITIVITY);
    events->AddScrollDelta({0, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, ReleasedFlickGlidesThenStopsAtTheEnd) {
    scroll.SetInertia(true);
    Drag(200);
    const float released = content.AnchoredPosition().y;
    Frames(1);
    EXPECT_GT(content.AnchoredPosition().y, released);
    EXPECT_GT(scroll.Velocity().y, 0.0f);
    Frames(300);
    EXPECT_LE(content.AnchoredPosition().y, 600.0f);
    EXPECT_EQ(scroll.Velocity(), glm::vec2(0.0f));
    scroll.StopMovement();
}

TEST_F(ScrollRectTest, ButtonsInTheContentStillClickWhenNotDragged) {
    Button& button =
        Box(content.transform(), "item", {0, 400}, {200, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Subscribe(&clicks, [&clicks] { ++clicks; });
    Frames(1);
    const glm::vec2 onItem = glm::vec2(button.transform().Position());
    Click(onItem);
    EXPECT_EQ(clicks, 1);
    // Masked out: the part of the content outside the view is not hit.
    content.SetAnchoredPosition({0, 400});
    Frames(1);
    Click(glm::vec2(button.transform().Position()));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
