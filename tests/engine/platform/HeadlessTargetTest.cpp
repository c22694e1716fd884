/*
 * Draws with SDL into an off-screen target and checks the result, either by reading single pixels
 * back or by saving a PNG and decoding it again. Failures are part of the contract: Create returns
 * null and fills an error string, SavePng returns false and logs, and ReadPixel gives an empty
 * optional.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log/LogCapture.h"
#include "engine/platform/HeadlessTarget.h"
#include "support/EngineFixture.h"

using engine::HeadlessTarget;

namespace {

// EXPECT_TRUE records a failure but does not stop, so null can still be returned and callers
// assert the pointer before using it.
std::unique_ptr<HeadlessTarget> MakeTarget(int width = HeadlessTarget::DEFAULT_WIDTH,
                                           int height = HeadlessTarget::DEFAULT_HEIGHT) {
    std::string error;
    auto target = HeadlessTarget::Create(width, height, error);
    EXPECT_TRUE(target) << error;
    return target;
}

// The ASSERT leaves only this helper, which is enough to keep an empty optional from being
// dereferenced below.
void ExpectColor(std::optional<SDL_Color> color, Uint8 r, Uint8 g, Uint8 b) {
    ASSERT_TRUE(color.has_value());
    EXPECT_EQ(color->r, r);
    EXPECT_EQ(color->g, g);
    EXPECT_EQ(color->b, b);
    EXPECT_EQ(color->a, 255);
}

TEST(HeadlessTargetTest, DrawsIntoItsSurfaceWithoutAWindow) {
    auto target = MakeTarget();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Width(), 540);
    EXPECT_EQ(target->Height(), 960);
    EXPECT_EQ(target->WindowSize(), glm::ivec2(540, 960));

    SDL_Renderer* renderer = target->Renderer();
    SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 200, 100, 50, 255);
    const SDL_FRect rect{100.0f, 200.0f, 50.0f, 40.0f};
    SDL_RenderFillRectF(renderer, &rect);

    ExpectColor(target->ReadPixel(100, 200), 200, 100, 50);
    // The far edges are exclusive: x runs from 100 to 149 and y from 200 to 239, so this is the
    // last filled pixel and (150, 239) is background again.
    ExpectColor(target->ReadPixel(149, 239), 200, 100, 50);
    ExpectColor(target->ReadPixel(150, 239), 10, 20, 30);
    ExpectColor(target->ReadPixel(539, 959), 10, 20, 30);
    EXPECT_FALSE(target->ReadPixel(540, 0).has_value());
    EXPECT_FALSE(target->ReadPixel(0, -1).has_value());
}

TEST(HeadlessTargetTest, SavesAnOpaquePngEvenWhereTheFrameBlended) {
    testing_support::TempFolder folder;
    auto target = MakeTarget(64, 32);
    ASSERT_TRUE(target);
    SDL_Renderer* renderer = target->Renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    // Half-transparent red over blue: blended, the target's default.
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 128);
    const SDL_Rect left{0, 0, 32, 32};
    SDL_RenderFillRect(renderer, &left);

    const auto path = folder.Path() / "shot.png";
    ASSERT_TRUE(target->SavePng(path));

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(path.string().c_str()),
                                                                    SDL_FreeSurface);
    ASSERT_TRUE(loaded) << IMG_GetError();
    // The decoder picks its own pixel format, so converting to RGBA32 fixes red, green, blue and
    // alpha at byte offsets 0 to 3.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    ASSERT_TRUE(rgba);
    ASSERT_EQ(rgba->w, 64);
    ASSERT_EQ(rgba->h, 32);
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    const auto at = [&](int x, int y) { return pixels + y * rgba->pitch + x * 4; };
    for (int y = 0; y < 32; y += 7) {
        for (int x = 0; x < 64; x += 7) EXPECT_EQ(at(x, y)[3], 255) << x << "," << y;
    }
    // Alpha 128 gives red 255 * 128 / 255 = 128 and leaves blue 255 * 127 / 255 = 127; the
    // tolerance of 2 absorbs rounding in the blend.
    EXPECT_NEAR(at(5, 5)[0], 128, 2);
    EXPECT_NEAR(at(5, 5)[2], 127, 2);
    EXPECT_EQ(at(40, 5)[0], 0);
    EXPECT_EQ(at(40, 5)[2], 255);
}

TEST(HeadlessTargetTest, SaveFailureIsLoggedNotThrown) {
    engine::LogCapture log;
    auto target = MakeTarget(8, 8);
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->SavePng("/nonexistent-folder/for/sure/shot.png"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, engine::LogLevel::Error);
}

TEST(HeadlessTargetTest, ImpossibleSizeIsAnError) {
    std::string error;
    EXPECT_FALSE(HeadlessTarget::Create(-5, 10, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
