/*
 * Checks how a canvas scales to the screen and how rects beneath it are placed. The tests set
 * anchors, pivots, sizes or transforms, then read back sizes, positions and corners. Sizes and
 * anchored positions are in canvas units, while world positions and corners are in screen pixels
 * with y upwards, so expected values switch between the two. Reads follow a rect's setters with no
 * frame between, so placement has to be current at once; only a new screen size is given a frame
 * first.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// The tolerance is absolute and per axis. A failure is reported at the lines in here, not at the
// caller's.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, CanvasCoversTheScreenAtHalfScale) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    ExpectNear(canvas->rectTransform().Size(), {1080, 1920});
    ExpectNear(glm::vec2(canvas->transform().Position()), {270, 480});
    // Corner 0 is the bottom-left and corner 2 the top-right; the pair gives the full extent of an
    // unrotated rect.
    const auto corners = canvas->rectTransform().WorldCorners();
    ExpectNear(glm::vec2(corners[0]), {0, 0});
    ExpectNear(glm::vec2(corners[2]), {540, 960});
}

struct ScaleCase {
    glm::ivec2 Screen;
    // 0 takes the width ratio alone, 1 the height ratio alone.
    float Match;
    float Scale;
};

// On a 1080x1080 screen the ratios to the 1080x1920 reference are 1 and 0.5625. Halfway in log
// space is sqrt(1 * 0.5625) = 0.75, where a linear blend would give 0.78125.
TEST_F(RectTransformTest, ScaleBlendsWidthAndHeightRatiosInLogSpace) {
    const ScaleCase cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},    {{540, 960}, 1.0f, 0.5f},    {{1080, 1080}, 0.0f, 1.0f},
        {{1080, 1080}, 1.0f, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f},
    };
    for (const ScaleCase& c : cases) {
        input.SetScreenSize(c.Screen.x, c.Screen.y);
        Frames(1);
        // Set after the frame, so the new match has to show in the scale and corners without
        // another one.
        canvas->SetMatchWidthOrHeight(c.Match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.Scale, 1e-4f)
            << c.Screen.x << "x" << c.Screen.y << " match " << c.Match;
        // Whatever the scale, the canvas spans the screen exactly.
        const auto corners = canvas->rectTransform().WorldCorners();
        ExpectNear(glm::vec2(corners[2]), glm::vec2(c.Screen));
    }
}

struct FitCase {
    glm::ivec2 Screen;
    float Scale;
    glm::vec2 Low, High;  // the canvas's corners on the screen
};

// Expand with a widest shape of 3:4: never smaller than the reference in canvas units, and a
// landscape screen gets a centred portrait column.
TEST_F(RectTransformTest, ExpandedCanvasWithAMaxAspectIsACentredColumnOnWideScreens) {
    // Expand takes the smaller ratio: 600x860 gives 0.556 by width and 0.448 by height, so height
    // decides. At 700x500 the aspect limit also applies: the column is 500 * 0.75 = 375 pixels
    // wide, leaving (700 - 375) / 2 = 162.5 on each side.
    canvas->SetScreenMatchMode(ScreenMatchMode::Expand);
    canvas->SetMaxAspect(0.75f);
    const FitCase cases[] = {
        {{540, 960}, 0.5f, {0, 0}, {540, 960}},
        {{540, 1200}, 0.5f, {0, 0}, {540, 1200}},            // taller: more height
        {{600, 860}, 860.0f / 1920.0f, {0, 0}, {600, 860}},  // wider than 9:16, narrower than 3:4
        {{700, 500}, 500.0f / 1920.0f, {162.5f, 0}, {537.5f, 500}},
        {{1920, 1080}, 0.5625f, {555, 0}, {1365, 1080}},
    };
    for (const FitCase& c : cases) {
        input.SetScreenSize(c.Screen.x, c.Screen.y);
        Frames(1);
        EXPECT_NEAR(canvas->ScaleFactor(), c.Scale, 1e-4f) << c.Screen.x << "x" << c.Screen.y;
        const glm::vec2 size = canvas->rectTransform().Size();
        // The slack absorbs float rounding, as the limiting side comes out at exactly the
        // reference length.
        EXPECT_GE(size.x, 1080.0f - 1e-2f);
        EXPECT_GE(size.y, 1920.0f - 1e-2f);
        const auto corners = canvas->rectTransform().WorldCorners();
        ExpectNear(glm::vec2(corners[0]), c.Low);
        ExpectNear(glm::vec2(corners[2]), c.High);
    }
}

struct PlacementCase {
    const char* Name;
    // Size is added to the span between the anchors, so equal anchors make it the plain size.
    // Stretched over the 1080x1920 canvas, {-100, -200} leaves 980x1720.
    glm::vec2 AnchorMin, AnchorMax, Pivot, Position, Size;
    // Measured from the pivot: a 980-wide rect with pivot 0.5 starts at -490.
    UiRect ExpectedRect;       // local
    glm::vec2 ExpectedCentre;  // screen pixels
};

TEST_F(RectTransformTest, AnchorsPivotAndStretchPlaceTheRect) {
    const PlacementCase cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {-100, -50, 200, 100},
         {270, 480}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 400}, {0, 0, 300, 400}, {125, 200}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -40},
         {100, 100},
         {-100, -100, 100, 100},
         {505, 915}},
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -200},
         {-490, -860, 980, 1720},
         {270, 480}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {-540, -150, 1080, 150}, {270, 922.5f}},
    };
    for (const PlacementCase& c : cases) {
        RectTransform& rect = Element(Root(), c.Name, c.AnchorMin, c.AnchorMax, c.Pivot, c.Position, c.Size);
        EXPECT_EQ(rect.Rect(), c.ExpectedRect) << c.Name;
        const auto corners = rect.WorldCorners();
        // The midpoint of opposite corners is the centre whatever the pivot. For the top-right
        // case the pivot is at (1060, 1880) units, the centre at (1010, 1830), hence pixel (505,
        // 915).
        ExpectNear((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f, c.ExpectedCentre);
    }
}

TEST_F(RectTransformTest, AnchoredPositionAndTransformPositionAgree) {
    RectTransform& panel = Element(Root(), "panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400});
    RectTransform& icon =
        Element(panel.transform(), "icon", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-50, -50}, {20, 20});
    // Pixels: the canvas's bottom-left is the screen's, one unit is half a pixel.
    ExpectNear(glm::vec2(icon.transform().Position()), {225, 225});

    // World pixels (100, 300) are canvas units (200, 600); less the panel's top-right corner at
    // (500, 500), that is (-300, 100).
    icon.transform().SetPosition({100, 300, 0});
    ExpectNear(icon.AnchoredPosition(), {-300, 100});
    icon.SetAnchoredPosition({0, 0});
    ExpectNear(glm::vec2(icon.transform().Position()), {250, 250});

    // Moving or resizing the parent carries anchored children along.
    panel.SetSizeDelta({200, 200});
    ExpectNear(glm::vec2(icon.transform().Position()), {150, 150});
    ExpectNear(icon.AnchoredPosition(), {0, 0});

    // Reparenting keeps the world position and re-expresses it against the new parent.
    icon.transform().SetParent(&Root());
    ExpectNear(glm::vec2(icon.transform().Position()), {150, 150});
    ExpectNear(icon.AnchoredPosition(), {-780, -1620});  // from the canvas's top-right corner
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentsSize) {
    RectTransform& panel =
        Element(Root(), "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform& fill =
        Element(panel.transform(), "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // Anchors spread in x only: the width follows the fill, while the height stays at its own 10.
    RectTransform& inner = Element(fill.transform(), "inner", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10});
    panel.SetSizeDelta({600, 300});
    ExpectNear(fill.Size(), {580, 280});
    ExpectNear(inner.Size(), {580, 10});
    // The bottom strip still sits on the fill's bottom edge: 10 units inside the panel's.
    ExpectNear(glm::vec2(inner.transform().Position()), Screen({0, -140}));
}

TEST_F(RectTransformTest, ScaleAndRotationOfTheTransformApplyToTheRect) {
    RectTransform& rect = Box(Root(), "box", {0, 0}, {200, 100});
    // Doubling cancels the canvas's half scale, so one local unit spans one pixel.
    rect.transform().SetLocalScale({2, 2, 1});
    auto corners = rect.WorldCorners();
    ExpectNear(glm::vec2(corners[2]) - glm::vec2(corners[0]), {200, 100});
    rect.transform().SetLocalEulerAngles({0, 0, 90});
    corners = rect.WorldCorners();
    // A quarter turn counter-clockwise: the top-right corner swings to the upper left.
    ExpectNear(glm::vec2(corners[2]) - glm::vec2(corners[0]), {-100, 200});
    UiAffine inverse;
    // Asserted, because the check below is meaningless without an inverse. It takes the pixel
    // corner back to local units, where neither scale nor turn shows: half of 200x100.
    ASSERT_TRUE(UiAffine::FromMatrix(rect.transform().LocalToWorldMatrix()).Invert(inverse));
    ExpectNear(inverse.Apply(glm::vec2(corners[2])), {100, 50});
}

}  // namespace
