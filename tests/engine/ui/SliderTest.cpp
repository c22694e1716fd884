/*
 * Drives a slider from code and with the mouse, and checks the value, the anchors of the fill and
 * handle, and the change events. The fixture collects the events in a list, so a repeated or
 * absent one shows up when the whole sequence is compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

class SliderTest : public UiFixture {
protected:
    SliderTest()
        : rect(Box(Root(), "slider", {0, 0}, {400, 40})),
          slider(rect.gameObject().AddComponent<Slider>()),
          fill(Element(rect.transform(), "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})),
          handle(Element(rect.transform(), "handle", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0})) {
        slider.SetFillRect(&fill);
        slider.SetHandleRect(&handle);
        // The list's address serves as the subscription key, and the handler appends in the order
        // the events arrive.
        slider.OnValueChanged.Subscribe(&values, [this](float v) { values.push_back(v); });
    }

    RectTransform& rect;
    Slider& slider;
    RectTransform& fill;
    RectTransform& handle;
    std::vector<float> values;
};

TEST_F(SliderTest, ValueIsClampedAndShownByTheFillAndHandle) {
    slider.SetValue(0.25f);
    EXPECT_EQ(fill.AnchorMax(), glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(handle.AnchorMin(), glm::vec2(0.25f, 0.0f));
    slider.SetValue(7.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    slider.SetValue(1.0f);  // unchanged: no event
    // Not a number ends up as 0, and as the value was 1 before, it counts as a change and is the
    // third event.
    slider.SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f, 0.0f}));

    slider.SetMaxValue(10.0f);
    slider.SetWholeNumbers(true);
    // 3.6 rounds to 4, which is 4 / 10 = 0.4 of the range.
    slider.SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider.Value(), 4.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.4f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValue) {
    input.MouseDown(Screen({100, 0}));  // three quarters along
    Frames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    // Far beyond the left end at -200: the drag goes on outside the rect, and the value stops at
    // 0.
    input.MouseMove(Screen({-500, 0}));
    Frames(1);
    input.MouseUp(Screen({-500, 0}));
    Frames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    slider.SetInteractable(false);
    // The same spot gave 0.75 above, so a value still at 0 shows that the press was ignored.
    Click(Screen({100, 0}));
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
}

}  // namespace
