/*
 * Tests vector images, from shapes to rasterized pixels, and the library that hands out sprites by
 * name. The image tests build shapes in code or from JSON, rasterize them and probe single pixels
 * chosen from the geometry; bad JSON must give no image and an error that starts with the faulty
 * field. The library tests write files into a temporary folder, fetch sprites from it and compare
 * sizes, pixels, log entries and the addresses of the returned sprites, which show whether a
 * result was cached.
 */
#include <fstream>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SoftwareCanvas.h"
#include "engine/log/LogCapture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/VectorImage.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Reads four bytes in memory order, so the surface must be RGBA32; that format keeps this byte
// order on any endianness.
glm::ivec4 PixelOf(const SDL_Surface& surface, int x, int y) {
    const auto* p = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};  // RGBA32 byte order
}

TEST(VectorImage, CircleIsItsColourAtTheCentreAndTransparentInTheCorners) {
    VectorImage image({32, 32});
    image.AddCircle({16, 16}, 14, VectorPaint::Solid({1.0f, 0.5f, 0.0f, 1.0f}));
    // Rasterizing a 32-unit image at 64 pixels doubles everything: the centre (16, 16) lands on
    // (32, 32) and the radius 14 becomes 28. The green of 0.5 is 127.5 of 255, which rounds to
    // 128.
    const SdlPtr<SDL_Surface> surface = image.Rasterize({64, 64});
    ASSERT_TRUE(surface);
    EXPECT_EQ(PixelOf(*surface, 32, 32), glm::ivec4(255, 128, 0, 255));
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
        EXPECT_EQ(PixelOf(*surface, x, y).a, 0);
    // The edge is anti-aliased: partly covered pixels along the rim.
    int partial = 0;
    for (int x = 0; x < 64; ++x) {
        const int a = PixelOf(*surface, x, 32).a;
        if (a > 0 && a < 255) ++partial;
    }
    // The row through the centre crosses the rim on the left and on the right, hence at least two
    // partial pixels.
    EXPECT_GE(partial, 2);
}

TEST(VectorImage, JsonShapesPaintInOrderWithGradientsAndStrokes) {
    const auto json = nlohmann::json::parse(R"({"size": [100, 100], "shapes": [
        {"type": "roundedRect", "rect": [0, 0, 100, 100], "radius": 20, "fill": "#2A3A6A"},
        {"type": "circle", "center": [50, 50], "radius": 30,
         "gradient": {"from": "#FF0000ff", "to": "#0000FFff", "angle": 90}},
        {"type": "polygon", "points": [[45, 45], [55, 45], [55, 55], [45, 55]],
         "stroke": {"color": "#00FF00", "width": 2}}]})");
    std::string error;
    const std::optional<VectorImage> image = VectorImage::FromJson(json, error);
    ASSERT_TRUE(image) << error;
    const SdlPtr<SDL_Surface> s = image->Rasterize();
    // This point is 45 above the circle's centre, beyond its radius of 30, so only the panel
    // covers it. The circle spans y = 20 to 80, which puts the probes at 22 and 77 near the two
    // ends of the gradient.
    EXPECT_EQ(PixelOf(*s, 50, 5), glm::ivec4(0x2A, 0x3A, 0x6A, 255));  // panel around the circle
    EXPECT_EQ(PixelOf(*s, 1, 1).a, 0);                                 // rounded corner
    const glm::ivec4 top = PixelOf(*s, 50, 22);                        // angle 90 runs top to bottom
    const glm::ivec4 bottom = PixelOf(*s, 50, 77);
    EXPECT_GT(top.r, 200);
    EXPECT_GT(bottom.b, 200);
    // The square's left edge is at x = 45 and its stroke is 2 wide, so this column is solid green.
    // With no fill given, the middle keeps the circle's colours.
    EXPECT_EQ(PixelOf(*s, 45, 50), glm::ivec4(0, 255, 0, 255));  // the outline only
    EXPECT_EQ(PixelOf(*s, 50, 50).g, 0);                         // inside it, the gradient shows
}

struct BadJson {
    const char* Json;
    // Only the start of the message is compared, so the wording after the field's name is free to
    // change.
    const char* ErrorStart;
};

class VectorImageErrors : public ::testing::TestWithParam<BadJson> {};

TEST_P(VectorImageErrors, NameTheFaultyField) {
    std::string error;
    EXPECT_FALSE(VectorImage::FromJson(nlohmann::json::parse(GetParam().Json), error));
    EXPECT_TRUE(error.starts_with(GetParam().ErrorStart)) << error;
}

// An empty shape list is no cover for a missing size, and a missing list is an error of its own.
// Faults inside a shape carry its index, as in "shapes[0]: fill"; the last case fails because two
// points cannot form a polygon.
INSTANTIATE_TEST_SUITE_P(
    VectorImage, VectorImageErrors,
    ::testing::Values(BadJson{R"({"shapes": []})", "size"}, BadJson{R"({"size": [8, 8]})", "shapes"},
                      BadJson{R"({"size": [8, 8], "shapes": [{"type": "star"}]})", "shapes[0]: type"},
                      BadJson{R"({"size": [8, 8], "shapes": [{"type": "circle", "center": [1, 1], "radius": 1,
                                   "fill": "red"}]})",
                              "shapes[0]: fill"},
                      BadJson{
                          R"({"size": [8, 8], "shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]]}]})",
                          "shapes[0]: points"}));

class SpriteLibraryTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
    render_test::SoftwareCanvas canvas;
    // Needs the canvas's renderer and the folder's path, so it must stay declared after both.
    SpriteLibrary library{canvas.Renderer(), folder.Path()};

    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder.Path() / name).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the library looks for it.
        std::ofstream(folder.Path() / name) << text;
    }
};

TEST_F(SpriteLibraryTest, VectorSpriteLoadsByNameOnceAndAtARequestedSize) {
    Write("Icons/dot.json", R"({"size": [16, 16], "shapes": [{"type": "circle", "center": [8, 8], "radius": 8,
                                "fill": "#ffffff"}]})");
    const Sprite& sprite = library.Get("Icons/dot");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite.Size(), glm::vec2(16, 16));
    // Equal addresses show that the second call returned the cached sprite. The request below adds
    // the extension and a size of its own, which is honoured even though it changes the
    // proportions.
    EXPECT_EQ(&library.Get("Icons/dot"), &sprite);
    EXPECT_EQ(library.Get("Icons/dot.json", {40, 20}).Size(), glm::vec2(40, 20));
}

TEST_F(SpriteLibraryTest, PngLoadsWithItsPixelsAndThePngWinsOverAJsonOfTheSameName) {
    SdlPtr<SDL_Surface> png(SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(png.get(), nullptr, SDL_MapRGBA(png->format, 0, 200, 0, 255));
    ASSERT_EQ(IMG_SavePNG(png.get(), (folder.Path() / "ship.png").c_str()), 0);
    // The JSON image is 16 by 16 and the PNG 6 by 4, so the sprite's size tells which file was
    // chosen.
    Write("ship.json", R"({"size": [16, 16], "shapes": []})");
    const Sprite& sprite = library.Get("ship");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite.Size(), glm::vec2(6, 4));
    SDL_Rect whole{0, 0, 6, 4};
    SDL_RenderCopy(canvas.Renderer(), sprite.Texture(), nullptr, &whole);
    EXPECT_EQ(canvas.Pixel(3, 2), glm::ivec3(0, 200, 0));
}

TEST_F(SpriteLibraryTest, MissingOrBrokenSpriteIsEmptyWithOneErrorLine) {
    LogCapture log;
    Write("broken.json", "{ not json");
    EXPECT_FALSE(library.Get("nothing"));
    EXPECT_FALSE(library.Get("nothing"));
    EXPECT_FALSE(library.Get("broken"));
    // Three failed lookups leave two entries: the repeated "nothing" is logged the first time
    // only, and "broken" adds its own.
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(SpriteLibraryTest, BuiltInShapesAreCachedPerRadius) {
    const Sprite& panel = library.RoundedRect(6);
    // Radius 6 gives 6 + 1 + 6 = 13 pixels a side, so borders of 6 leave one middle pixel to
    // stretch. A circle has no such middle, and radius 5 gives exactly 10.
    EXPECT_EQ(panel.Size(), glm::vec2(13, 13));
    EXPECT_EQ(panel.Borders(), (SpriteBorders{6, 6, 6, 6}));
    EXPECT_EQ(&library.RoundedRect(6), &panel);
    EXPECT_NE(&library.RoundedRect(7), &panel);
    EXPECT_EQ(library.Circle(5).Size(), glm::vec2(10, 10));
}

}  // namespace
