/*
 * Draws through the 2D renderer into a software canvas and reads the pixels back. The fixture
 * opens a frame before each test body. A body then draws, and checks either single pixels or the
 * number of lit pixels inside and outside a rectangle; the two counts together prove that a shape
 * covers its area exactly. Sprites are made on the same renderer as the canvas, some with a
 * distinct red per 9-slice cell so that a pixel tells which cell landed on it. Tests that draw
 * several times clear the canvas in between, so that each count sees one drawing only.
 */
#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "TestSprites.h"
#include "engine/render/Render2D.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;
using render_test::CellRed;
using render_test::MakeSprite;
using render_test::SoftwareCanvas;

namespace {

const glm::vec4 WHITE{1.0f};
const glm::vec4 RED{1.0f, 0.0f, 0.0f, 1.0f};

class Render2DTest : public ::testing::Test {
protected:
    // Must stay declared before `render`, which is constructed from its renderer and must also be
    // destroyed first.
    SoftwareCanvas canvas;
    Render2D render{canvas.Renderer(), STARDUEL_ASSETS_DIR "/Resources"};

    void SetUp() override { render.BeginFrame(); }
};

TEST_F(Render2DTest, FillRectCoversExactlyItsPixelsWithItsColour) {
    // The last covered pixel is (10 + 8 - 1, 20 + 4 - 1) = (17, 23), and 8 * 4 gives the 32 lit
    // ones. Green 0.5 is 127.5 of 255 and is expected to round up to 128.
    render.FillRect({10, 20, 8, 4}, {1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(canvas.Pixel(10, 20), glm::ivec3(255, 128, 0));
    EXPECT_EQ(canvas.Pixel(17, 23), glm::ivec3(255, 128, 0));
    EXPECT_EQ(canvas.LitOutside({10, 20, 8, 4}), 0);
    EXPECT_EQ(canvas.LitInside({10, 20, 8, 4}), 32);
}

TEST_F(Render2DTest, RoundedRectLeavesItsCornersAndFillsItsMiddle) {
    render.FillRoundedRect({8, 8, 48, 32}, 12.0f, RED);
    EXPECT_EQ(canvas.Pixel(32, 24), glm::ivec3(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(32, 8), glm::ivec3(255, 0, 0));  // straight top edge
    EXPECT_EQ(canvas.Pixel(8, 24), glm::ivec3(255, 0, 0));  // straight left edge
    // This pixel's centre is 11.5 away from the arc's centre (20, 20) on both axes, about 16.3 in
    // all, which is beyond the radius of 12.
    EXPECT_TRUE(canvas.IsBlack(8, 8));                      // rounded away
    EXPECT_TRUE(canvas.IsBlack(55, 39));
    EXPECT_EQ(canvas.LitOutside({8, 8, 48, 32}), 0);
}

TEST_F(Render2DTest, TranslucentRoundedRectHasNoSeamsAtFractionalPositions) {
    render.FillRoundedRect({8.4f, 8.6f, 40.3f, 30.7f}, 6.0f, {1.0f, 1.0f, 1.0f, 0.5f});
    // These rows and columns lie wholly inside the shape and clear of its corners. Pieces that
    // overlapped would blend twice and give about 191 instead of 128, and a gap would give less
    // than 128.
    for (int y = 16; y < 32; ++y)
        for (int x = 9; x < 48; ++x) ASSERT_NEAR(canvas.Pixel(x, y).r, 128, 1) << x << ", " << y;
}

TEST_F(Render2DTest, AlphaStackMultipliesAndPopRestores) {
    render.PushAlpha(0.5f);
    render.PushAlpha(0.5f);
    render.FillRect({0, 0, 4, 4}, WHITE);
    render.PopAlpha();
    render.FillRect({8, 0, 4, 4}, WHITE);
    render.PopAlpha();
    render.FillRect({16, 0, 4, 4}, WHITE);
    // Both factors apply: 0.5 * 0.5 * 255 is about 64. One pop leaves 0.5, about 128, and the
    // second brings back the full 255.
    EXPECT_NEAR(canvas.Pixel(1, 1).r, 64, 1);
    EXPECT_NEAR(canvas.Pixel(9, 1).r, 128, 1);
    EXPECT_EQ(canvas.Pixel(17, 1).r, 255);
}

TEST_F(Render2DTest, NestedClipsIntersectAndPopRestoresTheOuterOne) {
    render.PushClip({0, 0, 32, 32});
    render.PushClip({16, 16, 32, 32});
    render.FillRect({0, 0, 64, 64}, WHITE);
    // The clips share x and y from 16 to 32, so 16 * 16 = 256 pixels of the much larger fill
    // remain.
    EXPECT_EQ(canvas.LitOutside({16, 16, 16, 16}), 0);
    EXPECT_EQ(canvas.LitInside({16, 16, 16, 16}), 256);

    canvas.Clear();
    render.PopClip();
    render.FillRect({0, 0, 64, 64}, WHITE);
    EXPECT_EQ(canvas.LitOutside({0, 0, 32, 32}), 0);
    EXPECT_EQ(canvas.LitInside({0, 0, 32, 32}), 1024);

    canvas.Clear();
    render.PopClip();
    EXPECT_FALSE(render.HasClip());
    render.FillRect({0, 0, 64, 64}, WHITE);
    EXPECT_EQ(canvas.LitInside({0, 0, 64, 64}), 64 * 64);
}

TEST_F(Render2DTest, DisjointClipsDrawNothing) {
    render.PushClip({0, 0, 10, 10});
    // The intersection is empty but must still count as a clip: taken for no clip at all, the fill
    // alone would light the whole area.
    render.PushClip({20, 20, 10, 10});
    const Sprite sprite = MakeSprite(canvas.Renderer(), 8);
    render.FillRect({0, 0, 64, 64}, WHITE);
    render.DrawSprite(sprite, {0, 0, 64, 64});
    render.DrawText("Hi", FontStyle::Regular, 16, {0, 0, 64, 64}, WHITE);
    EXPECT_EQ(canvas.LitInside({0, 0, 64, 64}), 0);
}

TEST_F(Render2DTest, SpriteColourMultipliesItsPixels) {
    const Sprite sprite = MakeSprite(canvas.Renderer(), 8);
    render.DrawSprite(sprite, {0, 0, 16, 16}, {0.0f, 1.0f, 0.0f, 0.5f});
    EXPECT_EQ(canvas.Pixel(8, 8).r, 0);
    EXPECT_NEAR(canvas.Pixel(8, 8).g, 128, 1);
    EXPECT_EQ(canvas.LitOutside({0, 0, 16, 16}), 0);
}

struct FillCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* Name;
    FillMethod Method;
    // Where the fill starts: 0 is left or bottom and 1 is right or top; the radial sweep below
    // starts from the top with 2.
    int Origin;
    float Amount;
    Rect2D Covered;  // inside the 32x32 image at (16, 16)
};

// Takes the parameter interface alone, because Render2DTest already derives from ::testing::Test.
class FilledSpriteTest : public Render2DTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledSpriteTest, CoversExactlyTheRevealedPart) {
    const FillCase& c = GetParam();
    const Sprite sprite = MakeSprite(canvas.Renderer(), 16);
    render.DrawSpriteFilled(sprite, {16, 16, 32, 32}, WHITE, c.Method, c.Origin, c.Amount);
    EXPECT_EQ(canvas.LitOutside(c.Covered), 0);
    EXPECT_EQ(canvas.LitInside(c.Covered), int(c.Covered.W * c.Covered.H));
}

// A quarter of 32 rows is 8, so filling from the bottom starts at row 16 + 32 - 8 = 40. Amounts
// outside 0 to 1 are expected to act as the nearer limit.
INSTANTIATE_TEST_SUITE_P(
    Render2D, FilledSpriteTest,
    ::testing::Values(FillCase{"HalfFromLeft", FillMethod::Horizontal, 0, 0.5f, {16, 16, 16, 32}},
                      FillCase{"HalfFromRight", FillMethod::Horizontal, 1, 0.5f, {32, 16, 16, 32}},
                      FillCase{"QuarterFromBottom", FillMethod::Vertical, 0, 0.25f, {16, 40, 32, 8}},
                      FillCase{"QuarterFromTop", FillMethod::Vertical, 1, 0.25f, {16, 16, 32, 8}},
                      FillCase{"AboveOneIsFull", FillMethod::Horizontal, 0, 3.0f, {16, 16, 32, 32}},
                      FillCase{"BelowZeroIsEmpty", FillMethod::Horizontal, 0, -1.0f, {0, 0, 0, 0}},
                      FillCase{"RadialFullIsWhole", FillMethod::Radial360, 0, 1.0f, {16, 16, 32, 32}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Render2DTest, RadialFillSweepsClockwiseFromItsOrigin) {
    const Sprite sprite = MakeSprite(canvas.Renderer(), 16);
    // From the top, a quarter clockwise is the top-right quadrant, corner included.
    render.DrawSpriteFilled(sprite, {16, 16, 32, 32}, WHITE, FillMethod::Radial360, 2, 0.25f);
    // About 20 pixels from the centre (32, 32), so a sweep shaped as a disc of radius 16 would
    // miss it.
    EXPECT_FALSE(canvas.IsBlack(46, 17));
    EXPECT_FALSE(canvas.IsBlack(40, 28));
    EXPECT_TRUE(canvas.IsBlack(20, 20));
    EXPECT_TRUE(canvas.IsBlack(40, 44));
    EXPECT_EQ(canvas.LitOutside({32, 16, 16, 16}), 0);

    canvas.Clear();
    // The final false turns the sweep the other way, so the same quarter is now the top-left
    // quadrant.
    render.DrawSpriteFilled(sprite, {16, 16, 32, 32}, WHITE, FillMethod::Radial360, 2, 0.25f, false);
    EXPECT_FALSE(canvas.IsBlack(17, 17));
    EXPECT_EQ(canvas.LitOutside({16, 16, 16, 16}), 0);
}

TEST_F(Render2DTest, SlicedSpriteKeepsCornersAndStretchesTheMiddle) {
    Sprite sprite = MakeSprite(canvas.Renderer(), 12, true);
    // Borders of 4 cut the 12-pixel sprite into nine 4-pixel cells. At 60x40 the corners keep 4
    // pixels, so the right column starts at x = 56 and the bottom row at y = 36, while the middle
    // stretches to 52x32.
    sprite.SetBorders({4, 4, 4, 4});
    render.DrawSliced(sprite, {0, 0, 60, 40}, WHITE);
    EXPECT_EQ(canvas.Pixel(0, 0).r, CellRed(0));
    EXPECT_EQ(canvas.Pixel(3, 3).r, CellRed(0));
    EXPECT_EQ(canvas.Pixel(4, 4).r, CellRed(4));
    EXPECT_EQ(canvas.Pixel(59, 0).r, CellRed(2));
    EXPECT_EQ(canvas.Pixel(56, 3).r, CellRed(2));
    EXPECT_EQ(canvas.Pixel(30, 0).r, CellRed(1));
    EXPECT_EQ(canvas.Pixel(30, 20).r, CellRed(4));
    EXPECT_EQ(canvas.Pixel(0, 39).r, CellRed(6));
    EXPECT_EQ(canvas.Pixel(59, 39).r, CellRed(8));
}

TEST_F(Render2DTest, SlicedQuadPlacesEachCellWhereItsCornersGo) {
    Sprite sprite = MakeSprite(canvas.Renderer(), 12, true);
    sprite.SetBorders({4, 4, 4, 4});
    struct Case {
        ScreenQuad Quad;
        glm::ivec2 FirstCell;  // where the sprite's top-left cell lands
        glm::ivec2 LastCell;
    };
    // Each quad is a corner, then the sprite's x edge and its y edge as vectors. In the last case
    // x runs down and y runs left, so the first cell lands at the top right.
    const Case cases[] = {
        {ScreenQuad::FromRect({0, 0, 60, 40}), {1, 1}, {58, 38}},
        {ScreenQuad{{60, 0}, {-60, 0}, {0, 40}}, {58, 1}, {1, 38}},  // mirrored
        {ScreenQuad{{40, 0}, {0, 60}, {-40, 0}}, {38, 1}, {1, 58}},  // a quarter turn clockwise
    };
    for (const Case& c : cases) {
        canvas.Clear();
        render.DrawSliced(sprite, c.Quad, WHITE);
        EXPECT_EQ(canvas.Pixel(c.FirstCell.x, c.FirstCell.y).r, CellRed(0));
        EXPECT_EQ(canvas.Pixel(c.LastCell.x, c.LastCell.y).r, CellRed(8));
        // Halfway between the two cells is always the middle one: (1 + 58) / 2 = 29 and (1 + 38) /
        // 2 = 19 in the first case.
        EXPECT_EQ(canvas.Pixel((c.FirstCell.x + c.LastCell.x) / 2, (c.FirstCell.y + c.LastCell.y) / 2).r,
                  CellRed(4));
        EXPECT_EQ(canvas.LitOutside(c.Quad.Bounds()), 0);
    }
}

TEST_F(Render2DTest, QuadFromCornersDrawsARotatedShape) {
    // A diamond: its centre is covered, the bounding box's corners are not.
    const glm::vec2 corners[4] = {{32, 8}, {56, 32}, {32, 56}, {8, 32}};
    render.DrawQuad(corners, Rect2D{0, 0, 1, 1}, nullptr, WHITE);
    EXPECT_FALSE(canvas.IsBlack(32, 32));
    EXPECT_TRUE(canvas.IsBlack(10, 10));
    EXPECT_TRUE(canvas.IsBlack(54, 54));
}

}  // namespace
