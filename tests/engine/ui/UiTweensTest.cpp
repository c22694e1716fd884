/*
 * Runs UI tweens against real canvases and checks what the layout makes of them. A test starts a
 * tween, then calls Advance, which updates the tween manager and runs one frame, so sizes and
 * screen positions are read after layout has seen the new values. The easing is linear so that
 * expected values follow from elapsed time.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

class UiTweensTest : public UiFixture {
protected:
    // Tweens started through UiTweens must land in the manager that Advance updates.
    UiTweensTest() { TweenManager::SetCurrent(&tweens); }
    // Cleared here because the member is destroyed right after this body.
    ~UiTweensTest() override { TweenManager::SetCurrent(nullptr); }

    // Tweens, then the frame (so the canvases lay out what the tweens wrote).
    void Advance(float seconds) {
        tweens.Update(seconds, seconds);
        Frames(1);
    }

    TweenManager tweens;
};

TEST_F(UiTweensTest, AnchoredPositionTweenMovesTheElementOnScreen) {
    RectTransform& icon = Box(Root(), "icon", {0, 0}, {50, 50});
    UiTweens::AnchorPosY(icon, 200.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_NEAR(icon.AnchoredPosition().y, 100.0f, 1e-3f);
    EXPECT_NEAR(icon.transform().Position().y, Screen({0, 100}).y, 1e-3f);
    Advance(0.5f);
    EXPECT_EQ(icon.AnchoredPosition(), glm::vec2(0, 200));
}

TEST_F(UiTweensTest, FlexibleSizeTweenReflowsTheRowEachFrame) {
    RectTransform& bar = Element(Root(), "bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
    bar.gameObject().AddComponent<HorizontalLayoutGroup>().SetChildForceExpandWidth(false);
    RectTransform& a =
        Element(bar.transform(), "a", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& b =
        Element(bar.transform(), "b", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    a.gameObject().AddComponent<LayoutElement>().SetFlexibleWidth(1);
    LayoutElement& selected = b.gameObject().AddComponent<LayoutElement>();
    selected.SetFlexibleWidth(1);
    Frames(1);
    EXPECT_FLOAT_EQ(b.Size().x, 150.0f);
    UiTweens::FlexibleSize(selected, {5, 1}, 0.25f).SetEase(Ease::Linear);
    Advance(0.125f);
    // Halfway from 1 to 5 the flexible width is 3, so b gets 3 / (1 + 3) of 300, which is 225.
    EXPECT_FLOAT_EQ(b.Size().x, 300.0f * 3 / 4);
    Advance(0.125f);
    // At the end the shares are 1 and 5: 300 * 5 / 6 = 250.
    EXPECT_FLOAT_EQ(b.Size().x, 250.0f);
}

TEST_F(UiTweensTest, FadesStopWhenTheirTargetIsDestroyed) {
    RectTransform& panel = Box(Root(), "panel", {0, 0}, {50, 50});
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    Image& image = *panel.gameObject().GetComponent<Image>();
    UiTweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tween fade = UiTweens::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.75f);
    EXPECT_FLOAT_EQ(image.Color().a, 0.75f);
    GameObject::Destroy(panel.gameObject());
    Advance(0.25f);
    Advance(0.25f);
    // Only 0.75 s of the 1 s fade have passed, so it ended through the destroyed target, not by
    // finishing.
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
