#include <gtest/gtest.h>

#include <SDL_render.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/SdlDeleter.h"
#include "engine/render/Render2D.h"
#include "engine/render/TestSprites.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;
using render_test::CellRed;
using render_test::MakeSprite;
using ui_test::UiFixture;

namespace {

const glm::vec4 RED{1, 0, 0, 1};
const glm::vec4 GREEN{0, 1, 0, 1};

glm::quat Turned(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

// Draws the UI into an off-screen surface the size of the screen and reads its pixels back, with
// y counted from the top as on the screen.
class UiRendererTest : public UiFixture {
protected:
    UiRendererTest()
        : surface(
              SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_PIXELFORMAT_XRGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())),
          render2D(renderer.get(), STARDUEL_ASSETS_DIR "/Resources"),
          ui(render2D) {}

    void Draw() {
        // Runs before drawing so that changes made by the test since the last frame have had an
        // update.
        Frames(1);
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        render2D.BeginFrame();
        ui.Draw();
        // The queued SDL commands have to reach the surface before Pixel reads its memory.
        SDL_RenderFlush(renderer.get());
    }
    glm::ivec3 Pixel(int x, int yFromTop) const {
        // The pitch is a row's length in bytes, hence the byte pointer here and the cast to 32-bit
        // pixels only for the column.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + yFromTop * surface->pitch;
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
        return {r, g, b};
    }
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): edges in reading order
    int LitPixels(int left, int top, int right, int bottom) const {
        int lit = 0;
        // The right and bottom edges are exclusive, so the four edges of a rect give exactly width
        // times height when it is filled.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (Pixel(x, y) != glm::ivec3(0)) ++lit;
        return lit;
    }
    Image& Colored(RectTransform& rect, const glm::vec4& color) {
        // The object must already have an Image, as the result is dereferenced unchecked: Box adds
        // one, Element does not.
        Image& image = *rect.gameObject().GetComponent<Image>();
        image.SetColor(color);
        return image;
    }

    // Declared in the order they depend on each other, so destruction runs from the UI renderer
    // back to the surface.
    SdlPtr<SDL_Surface> surface;
    SdlPtr<SDL_Renderer> renderer;
    Render2D render2D;
    UiRenderer ui;
};

TEST_F(UiRendererTest, BottomLeftUiLandsAtTheBottomLeftOfTheImage) {
    RectTransform& rect = Element(Root(), "corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    rect.gameObject().AddComponent<Image>().SetColor(RED);
    Draw();
    // 200 x 100 canvas units are 100 x 50 pixels at the bottom of a 960-pixel-high image.
    EXPECT_EQ(Pixel(50, 935), glm::ivec3(255, 0, 0));
    // The rect fills rows 910..959 and columns 0..99, so this point is just above it and the next
    // just to its right.
    EXPECT_EQ(Pixel(50, 905), glm::ivec3(0));
    EXPECT_EQ(Pixel(105, 935), glm::ivec3(0));
}

TEST_F(UiRendererTest, LaterSiblingsDrawOverEarlierOnes) {
    Colored(Box(Root(), "under", {0, 0}, {200, 200}), RED);
    Colored(Box(Root(), "over", {100, 0}, {200, 200}), GREEN);
    Draw();
    // The first box covers columns 220..319 and the second 270..369, so 245 lies in the first one
    // only.
    EXPECT_EQ(Pixel(245, 480), glm::ivec3(255, 0, 0));
    EXPECT_EQ(Pixel(285, 480), glm::ivec3(0, 255, 0));  // the overlap shows the later one
}

TEST_F(UiRendererTest, CanvasGroupAlphaMultipliesDownTheBranch) {
    RectTransform& panel = Box(Root(), "panel", {0, 0}, {400, 400});
    // The panel itself is invisible, so the pixel at the centre shows the child alone, faded by a
    // group it does not own.
    Colored(panel, glm::vec4(0));
    Colored(Box(panel.transform(), "child", {0, 0}, {200, 200}), RED);
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    Draw();
    EXPECT_NEAR(Pixel(270, 480).r, 128, 2);
    group.SetAlpha(0.0f);
    Draw();
    EXPECT_EQ(Pixel(270, 480), glm::ivec3(0));
}

TEST_F(UiRendererTest, MaskClipsChildrenToItsRect) {
    RectTransform& mask = Box(Root(), "mask", {0, 0}, {200, 200});
    Colored(mask, glm::vec4(0));
    mask.gameObject().AddComponent<RectMask2D>();
    // Three times as wide as the mask but only half as high, so the mask cuts its sides and leaves
    // its height.
    Colored(Box(mask.transform(), "wide", {0, 0}, {600, 100}), GREEN);
    Draw();
    // The mask is 100 pixels wide around the centre column 270.
    EXPECT_EQ(Pixel(300, 480), glm::ivec3(0, 255, 0));
    // Inside the child, which reaches to column 420, but past the mask's edge at 320.
    EXPECT_EQ(Pixel(330, 480), glm::ivec3(0));
    // The mask's width times the child's height in pixels, and nothing else lit on the screen.
    EXPECT_EQ(LitPixels(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 100 * 50);
}

TEST_F(UiRendererTest, HorizontallyFilledImageShowsItsAmountFromTheLeft) {
    Image& bar = Colored(Box(Root(), "bar", {0, 0}, {400, 100}), RED);
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.5f);
    Draw();
    // The bar covers columns 170..369, so half of it ends at the centre column.
    EXPECT_EQ(LitPixels(170, 455, 270, 505), 100 * 50);
    EXPECT_EQ(LitPixels(270, 455, 370, 505), 0);
    // An amount below 0 draws nothing, the same as an empty bar.
    bar.SetFillAmount(-3.0f);
    Draw();
    EXPECT_EQ(LitPixels(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
}

TEST_F(UiRendererTest, RadialFillWithoutASpriteSweepsFromItsOrigin) {
    Image& dial = Colored(Box(Root(), "dial", {0, 0}, {200, 200}), RED);
    dial.SetType(Image::Type::Filled);
    dial.SetFillMethod(FillMethod::Radial360);
    dial.SetFillOrigin(2);  // from the top, clockwise: a quarter is the upper right
    dial.SetFillAmount(0.25f);
    Draw();
    // The areas keep 2 pixels away from the quarter's edges, where rounding could go either way.
    // This one holds 46 * 46 = 2116 pixels, and more than 2025 must be lit.
    EXPECT_GT(LitPixels(272, 432, 318, 478), 45 * 45);
    EXPECT_EQ(LitPixels(222, 432, 268, 478), 0);
    // Both lower quarters at once.
    EXPECT_EQ(LitPixels(222, 482, 318, 528), 0);
}

TEST_F(UiRendererTest, CornerRadiusRoundsAPlainPanel) {
    Image& panel = Colored(Box(Root(), "panel", {0, 0}, {200, 200}), GREEN);
    panel.SetCornerRadius(40);
    Draw();
    // A radius of 40 units is 20 pixels, with the arc's centre at (240, 450). This pixel is about
    // 26 away from it, so it is cut off, while the middles of the top and left edges stay filled.
    EXPECT_EQ(Pixel(221, 431), glm::ivec3(0));  // the corner is cut away
    EXPECT_EQ(Pixel(270, 431), glm::ivec3(0, 255, 0));
    EXPECT_EQ(Pixel(221, 480), glm::ivec3(0, 255, 0));
}

TEST_F(UiRendererTest, LabelDrawsInsideItsRectOnly) {
    RectTransform& rect =
        Element(Root(), "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 80});
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText("Collect 120 gold and more words than fit");
    // Without wrapping the text stays on one line that is too long for the rect, which is what
    // puts the clipping to the test.
    label.SetWrap(false);
    label.SetAlignment(TextAlignment::MiddleCenter);
    Draw();
    // The rect in pixels: 300x80 units are 150x40 around the centre.
    const int inside = LitPixels(195, 460, 345, 500);
    EXPECT_GT(inside, 100);
    // The same count over the whole screen means that no pixel is lit outside the rect.
    EXPECT_EQ(LitPixels(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), inside);
}

// Every kind of graphic follows its rotation. Rects are centred on the screen's (270, 480); one
// canvas unit is half a pixel; pixel areas are counted from the top.
enum class Shape { Sliced, SpriteFill, RadialFill, RoundedPanel, Label, Caret };

struct RotatedCase {
    const char* Name;
    Shape What;
    glm::vec2 Size;  // canvas units
    float Degrees;   // counter-clockwise
    glm::vec2 Scale;
    Rect2D Ink;    // must be lit: all of it, or for text some of it
    Rect2D Empty;  // where the unrotated graphic would be, and must stay dark
};

void PrintTo(const RotatedCase& c, std::ostream* out) {
    *out << c.Name;
}

class RotatedGraphicTest : public UiRendererTest, public ::testing::WithParamInterface<RotatedCase> {
protected:
    void Build(RectTransform& rect, Shape what) {
        GameObject& object = rect.gameObject();
        if (what == Shape::Label || what == Shape::Caret) {
            Text& label = object.AddComponent<Text>();
            label.SetText(what == Shape::Label ? "Gold" : "");
            label.SetWrap(false);
            label.SetCaretVisible(what == Shape::Caret);
            return;
        }
        Image& image = object.AddComponent<Image>();
        image.SetColor(RED);
        if (what == Shape::RoundedPanel) {
            image.SetCornerRadius(40);
            return;
        }
        sprite = MakeSprite(renderer.get(), 12);
        sprite.SetBorders({4, 4, 4, 4});
        image.SetSprite(sprite);
        image.SetType(what == Shape::Sliced ? Image::Type::Sliced : Image::Type::Filled);
        image.SetFillMethod(what == Shape::RadialFill ? FillMethod::Radial360 : FillMethod::Horizontal);
        image.SetFillOrigin(what == Shape::RadialFill ? 2 : 0);  // from the top, or from the left
        image.SetFillAmount(what == Shape::RadialFill ? 0.25f : 0.5f);
    }
    int Lit(const Rect2D& area) const {
        return LitPixels(int(area.X), int(area.Y), int(area.Right()), int(area.Bottom()));
    }

    Sprite sprite;
};

TEST_P(RotatedGraphicTest, DrawsWhereItsRotationTakesIt) {
    const RotatedCase& c = GetParam();
    RectTransform& rect =
        Element(Root(), c.Name, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, c.Size);
    Build(rect, c.What);
    rect.transform().SetLocalRotation(Turned(c.Degrees));
    rect.transform().SetLocalScale({c.Scale, 1.0f});
    Draw();
    const bool text = c.What == Shape::Label || c.What == Shape::Caret;
    if (text)
        EXPECT_GT(Lit(c.Ink), 10);
    else
        EXPECT_EQ(Lit(c.Ink), int(c.Ink.W * c.Ink.H));
    EXPECT_EQ(Lit(c.Empty), 0);
}

const RotatedCase ROTATED_CASES[] = {
    // 100 x 50 pixels standing up: 50 x 100.
    {"SlicedQuarterTurn", Shape::Sliced, {200, 100}, 90, {1, 1}, {247, 432, 46, 96}, {220, 457, 23, 46}},
    // The left half of a 200 x 50 bar, turned over, is the right half.
    {"FillHalfTurn", Shape::SpriteFill, {400, 100}, 180, {1, 1}, {272, 457, 96, 46}, {170, 455, 99, 50}},
    // A quarter clockwise from the top is the upper right; a quarter turn takes it to the upper left.
    {"RadialQuarterTurn", Shape::RadialFill, {200, 200}, 90, {1, 1}, {222, 432, 46, 46}, {272, 432, 46, 46}},
    // Rounded corners turn with the panel: the standing panel's corner is cut away.
    {"RoundedQuarterTurn", Shape::RoundedPanel, {200, 100}, 90, {1, 1}, {250, 450, 40, 60}, {245, 430, 3, 3}},
    // Text in the upper left of a 150 x 40 rect, turned over, is in the lower right.
    {"LabelHalfTurn", Shape::Label, {300, 80}, 180, {1, 1}, {295, 480, 50, 20}, {195, 460, 75, 20}},
    // Mirrored, the upper left is the upper right.
    {"LabelMirrored", Shape::Label, {300, 80}, 0, {-1, 1}, {300, 460, 45, 20}, {195, 460, 75, 20}},
    // An empty field's caret at its left edge, turned over, is at its right edge.
    {"CaretHalfTurn", Shape::Caret, {300, 80}, 180, {1, 1}, {343, 478, 2, 20}, {195, 460, 10, 40}},
};

INSTANTIATE_TEST_SUITE_P(UiRenderer, RotatedGraphicTest, ::testing::ValuesIn(ROTATED_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UiRendererTest, SlicedImageCellsFollowItsTurnAndMirror) {
    Sprite cells = MakeSprite(renderer.get(), 12, true);
    cells.SetBorders({4, 4, 4, 4});
    RectTransform& rect = Box(Root(), "panel", {0, 0}, {200, 100});  // 100 x 50 pixels
    Image& image = *rect.gameObject().GetComponent<Image>();
    image.SetSprite(cells);
    image.SetType(Image::Type::Sliced);
    image.SetPixelsPerUnitMultiplier(0.5f);  // borders of 4 pixels
    struct Case {
        glm::quat Rotation;
        glm::vec3 Scale;
        glm::ivec2 FirstCell;  // where the sprite's top-left cell lands on the screen
    };
    const Case cases[] = {
        {Turned(0), glm::vec3(1), {221, 456}},
        {Turned(0), glm::vec3(-1, 1, 1), {318, 456}},  // mirrored
        {Turned(90), glm::vec3(1), {246, 528}},        // the top-left corner goes down the left side
    };
    for (const Case& c : cases) {
        rect.transform().SetLocalRotation(c.Rotation);
        rect.transform().SetLocalScale(c.Scale);
        Draw();
        EXPECT_EQ(Pixel(c.FirstCell.x, c.FirstCell.y).r, CellRed(0));
        EXPECT_EQ(Pixel(270, 480).r, CellRed(4));
    }
}

TEST_F(UiRendererTest, TurnedLabelKeepsItsOwnColourNextToAnUprightOne) {
    // Both share one cached texture; the turned one must not take the other's tint.
    for (const float degrees : {0.0f, 180.0f}) {
        RectTransform& rect = Element(Root(), "label", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                                      {0, degrees == 0.0f ? 200.0f : -200.0f}, {300, 80});
        Text& label = rect.gameObject().AddComponent<Text>();
        label.SetText("Gold");
        label.SetColor(degrees == 0.0f ? GREEN : RED);
        rect.transform().SetLocalRotation(Turned(degrees));
    }
    Draw();
    int red = 0;
    for (int y = 560; y < 600; ++y) {
        for (int x = 195; x < 345; ++x) {
            const glm::ivec3 p = Pixel(x, y);
            EXPECT_EQ(p.g, 0);
            if (p.r > 0) ++red;
        }
    }
    EXPECT_GT(red, 10);
}

// The same UI drawn straight into the surface, where what a large opaque image hides is left out:
// the picture must be SDL's own, pixel for pixel.
class PaintedUiRendererTest : public UiRendererTest {
protected:
    PaintedUiRendererTest()
        : paintedSurface(
              SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_PIXELFORMAT_XRGB8888)),
          paintedRenderer(SDL_CreateSoftwareRenderer(paintedSurface.get())),
          painted2D(paintedRenderer.get(), STARDUEL_ASSETS_DIR "/Resources", paintedSurface.get()),
          paintedUi(painted2D) {}

    void DrawPainted() {
        painted2D.BeginFrame();
        painted2D.Clear(glm::vec4(0, 0, 0, 1));
        paintedUi.Draw();
        SDL_RenderFlush(paintedRenderer.get());
    }
    int DifferentPixels() const {
        int different = 0;
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            const auto* expected = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            const auto* actual = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(paintedSurface->pixels) + y * paintedSurface->pitch);
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                if ((expected[x] ^ actual[x]) & 0x00FFFFFF) ++different;
        }
        return different;
    }

    SdlPtr<SDL_Surface> paintedSurface;
    SdlPtr<SDL_Renderer> paintedRenderer;
    Render2D painted2D;
    UiRenderer paintedUi;
};

TEST_F(PaintedUiRendererTest, WhatOpaqueImagesHideIsLeftOutOfTheSamePicture) {
    // Around a plain opaque panel: a larger box sticking out, a label and a veil under it, a box over it.
    Colored(Box(Root(), "under", {0, 0}, {600, 600}), RED);
    RectTransform& label =
        Element(Root(), "label", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {500, 100});
    label.gameObject().AddComponent<Text>().SetText("Hidden gold");
    Colored(Box(Root(), "veil", {0, 0}, {1080, 1920}), glm::vec4(0, 0, 0, 0.5f));
    Colored(Box(Root(), "panel", {0, 0}, {400, 400}), GREEN);
    Colored(Box(Root(), "over", {0, 0}, {100, 100}), glm::vec4(0, 0, 1, 1));
    // An opaque picture cut by its mask hides only what shows of it.
    Colored(Box(Root(), "behind picture", {0, 600}, {500, 500}), RED);
    RectTransform& mask = Box(Root(), "mask", {0, 600}, {400, 200});
    Colored(mask, glm::vec4(0));
    mask.gameObject().AddComponent<RectMask2D>();
    Image& picture = Colored(Box(mask.transform(), "picture", {0, 0}, {400, 400}), glm::vec4(1));
    // A translucent panel hides nothing.
    Colored(Box(Root(), "behind glass", {0, -600}, {500, 500}), RED);
    Colored(Box(Root(), "glass", {0, -600}, {400, 400}), glm::vec4(0, 0, 1, 0.5f));

    const Sprite reference = MakeSprite(renderer.get(), 12, true);
    const Sprite ours = MakeSprite(paintedRenderer.get(), 12, true);
    picture.SetSprite(reference);
    Draw();
    picture.SetSprite(ours);
    DrawPainted();
    EXPECT_EQ(DifferentPixels(), 0);
    EXPECT_EQ(Pixel(270, 480), glm::ivec3(0, 0, 255));
}

}  // namespace
