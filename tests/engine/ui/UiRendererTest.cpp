/*
 * Builds small UI trees, renders them with a software renderer into a surface in memory and checks
 * single pixels or counts of lit ones. Each draw first runs a frame, then clears to black, so what
 * is lit comes from the tree as it stands at that moment. Positions are given in canvas units from
 * the centre with y up, but pixels are read with y down from the top. The centre is pixel (270,
 * 480), and a length in units is halved: a 200-unit box there covers columns 220..319 and rows
 * 430..529.
 */
#include <gtest/gtest.h>

#include <SDL_render.h>

#include "engine/platform/SdlDeleter.h"
#include "engine/render/Render2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

const glm::vec4 RED{1, 0, 0, 1};
const glm::vec4 GREEN{0, 1, 0, 1};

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

}  // namespace
