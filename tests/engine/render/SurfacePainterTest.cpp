#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/SdlDeleter.h"
#include "engine/render/SurfacePainter.h"
#include "engine/render/TexturePixels.h"

using namespace engine;

namespace {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;
constexpr int TRIALS = 1000;

// One XRGB8888 frame under a software renderer.
struct Frame {
    SdlPtr<SDL_Surface> Surface{
        SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_XRGB8888)};
    SdlPtr<SDL_Renderer> Renderer{SDL_CreateSoftwareRenderer(Surface.get())};
};

// A texture made on both frames' renderers from the same pixels.
struct TwinTexture {
    SdlPtr<SDL_Surface> Pixels;
    SdlPtr<SDL_Texture> Reference;
    SdlPtr<SDL_Texture> Painted;
    std::unique_ptr<TexturePixels> PaintedPixels;
};

// Every case draws the same thing twice over the same random pixels: through SDL on one frame,
// through the painter on the other, then compares the colours of every pixel (the X byte, which
// no picture shows, may differ). Whatever the painter declines is drawn through SDL on its frame
// too, as callers do.
class SurfacePainterTest : public ::testing::Test {
protected:
    Frame reference;
    Frame painted;
    SurfacePainter painter{painted.Renderer.get(), painted.Surface.get()};
    std::mt19937 random{1234};

    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    float Float(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    Uint8 Byte() { return Uint8(Int(0, 255)); }
    // Mostly the extremes, which take SDL's shortcuts, and some values between.
    Uint8 Alpha() {
        const int pick = Int(0, 3);
        return pick == 0 ? 0 : pick == 1 ? 255 : Byte();
    }
    SDL_Color Color() { return {Byte(), Byte(), Byte(), Alpha()}; }

    void Scramble() {
        auto* pixels = static_cast<Uint32*>(reference.Surface->pixels);
        for (int i = 0; i < WIDTH * HEIGHT; ++i) pixels[i] = Uint32(random());
        std::memcpy(painted.Surface->pixels, pixels, std::size_t(WIDTH * HEIGHT) * 4);
    }
    // The same clip on both renderers, none half the time.
    void Clip() {
        if (Int(0, 1) == 0) {
            SDL_RenderSetClipRect(reference.Renderer.get(), nullptr);
            SDL_RenderSetClipRect(painted.Renderer.get(), nullptr);
            return;
        }
        const SDL_Rect clip{Int(-8, WIDTH - 8), Int(-8, HEIGHT - 8), Int(1, WIDTH), Int(1, HEIGHT)};
        SDL_RenderSetClipRect(reference.Renderer.get(), &clip);
        SDL_RenderSetClipRect(painted.Renderer.get(), &clip);
    }
    SDL_FRect Rect(float spread) {
        return {Float(-spread, WIDTH), Float(-spread, HEIGHT), Float(-2.0f, spread), Float(-2.0f, spread)};
    }
    SDL_Vertex Vertex() {
        return {{Float(-20.0f, WIDTH + 20.0f), Float(-20.0f, HEIGHT + 20.0f)}, Color(), {0.0f, 0.0f}};
    }
    // Random pixels, or white ones of random alphas, as shapes and text are; or all opaque.
    TwinTexture Texture(Uint32 format, bool white = false, bool opaque = false) {
        TwinTexture texture;
        texture.Pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, Int(1, 24), Int(1, 24), 32, format));
        auto* pixels = static_cast<Uint32*>(texture.Pixels->pixels);
        for (int i = 0; i < texture.Pixels->w * texture.Pixels->h; ++i)
            pixels[i] = (white ? 0x00FFFFFF : Uint32(random()) & 0x00FFFFFF) | Uint32(opaque ? 255 : Alpha())
                                                                                   << 24;
        texture.Reference.reset(SDL_CreateTextureFromSurface(reference.Renderer.get(), texture.Pixels.get()));
        texture.Painted.reset(SDL_CreateTextureFromSurface(painted.Renderer.get(), texture.Pixels.get()));
        for (SDL_Texture* t : {texture.Reference.get(), texture.Painted.get()})
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        texture.PaintedPixels =
            TexturePixels::Of(painted.Renderer.get(), texture.Painted.get(), texture.Pixels.get());
        return texture;
    }
    void Modulate(const TwinTexture& texture) {
        // None, an alpha alone, or a colour and an alpha.
        const int pick = Int(0, 2);
        const SDL_Color mod = pick == 0   ? SDL_Color{255, 255, 255, 255}
                              : pick == 1 ? SDL_Color{255, 255, 255, Alpha()}
                                          : Color();
        for (SDL_Texture* t : {texture.Reference.get(), texture.Painted.get()}) {
            SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(t, mod.a);
        }
    }

    std::vector<Uint32> Pixels() const {
        const auto* pixels = static_cast<const Uint32*>(painted.Surface->pixels);
        return {pixels, pixels + WIDTH * HEIGHT};
    }
    // A fill, or a copy of `texture` with its modulation, on both frames; false when the painter
    // declined the copy and SDL drew it.
    bool Draw(const TwinTexture& texture, bool copy, SDL_Color color, SDL_BlendMode blend,
              const SDL_Rect& source, const SDL_FRect& destination) {
        if (copy) {
            SDL_RenderCopyF(reference.Renderer.get(), texture.Reference.get(), &source, &destination);
            if (painter.Copy(texture.Painted.get(), *texture.PaintedPixels, source, destination)) return true;
            SDL_RenderCopyF(painted.Renderer.get(), texture.Painted.get(), &source, &destination);
            return false;
        }
        SDL_SetRenderDrawBlendMode(reference.Renderer.get(), blend);
        SDL_SetRenderDrawColor(reference.Renderer.get(), color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(reference.Renderer.get(), &destination);
        painter.FillRect(destination, color, blend);
        return true;
    }

    ::testing::AssertionResult Same() const {
        const auto* expected = static_cast<const Uint32*>(reference.Surface->pixels);
        const auto* actual = static_cast<const Uint32*>(painted.Surface->pixels);
        for (int i = 0; i < WIDTH * HEIGHT; ++i)
            if ((expected[i] ^ actual[i]) & 0x00FFFFFF)
                return ::testing::AssertionFailure()
                       << "pixel (" << i % WIDTH << ", " << i / WIDTH << "): SDL " << std::hex << expected[i]
                       << ", painter " << actual[i];
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SurfacePainterTest, IsUsableOnlyWhileTheRendererDrawsOneToOne) {
    EXPECT_TRUE(painter.Usable());
    EXPECT_FALSE(SurfacePainter().Usable());
    SDL_RenderSetScale(painted.Renderer.get(), 2.0f, 2.0f);
    EXPECT_FALSE(painter.Usable());
    SDL_RenderSetScale(painted.Renderer.get(), 1.0f, 1.0f);
    const SDL_Rect corner{0, 0, WIDTH / 2, HEIGHT / 2};
    SDL_RenderSetViewport(painted.Renderer.get(), &corner);
    EXPECT_FALSE(painter.Usable());
    SdlPtr<SDL_Surface> argb(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(argb.get()));
    EXPECT_FALSE(SurfacePainter(renderer.get(), argb.get()).Usable());
}

TEST_F(SurfacePainterTest, ClearAndFillsMatchSdl) {
    for (int trial = 0; trial < TRIALS; ++trial) {
        Scramble();
        Clip();
        const SDL_Color color = Color();
        if (trial % 20 == 0) {
            SDL_SetRenderDrawColor(reference.Renderer.get(), color.r, color.g, color.b, color.a);
            SDL_RenderClear(reference.Renderer.get());
            painter.Clear(color);
        } else {
            const SDL_BlendMode blend = Int(0, 1) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
            const SDL_FRect rect = Rect(40.0f);
            SDL_SetRenderDrawBlendMode(reference.Renderer.get(), blend);
            SDL_SetRenderDrawColor(reference.Renderer.get(), color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(reference.Renderer.get(), &rect);
            painter.FillRect(rect, color, blend);
        }
        ASSERT_TRUE(Same()) << "trial " << trial;
    }
}

// Unscaled and scaled, cut by the texture, the clip and the frame's edges, with and without
// modulation, from both pixel orders a sprite or a text texture may have. Each copy is made three
// times over the same frames: a scaled copy that keeps its size is drawn from pixels sampled once.
TEST_F(SurfacePainterTest, CopiesMatchSdl) {
    int declined = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        Scramble();
        Clip();
        const TwinTexture texture =
            Texture(trial % 2 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888, trial % 3 == 0);
        Modulate(texture);
        const SDL_Rect source{Int(-4, texture.Pixels->w), Int(-4, texture.Pixels->h), Int(1, 24), Int(1, 24)};
        SDL_FRect destination = Rect(40.0f);
        if (Int(0, 1) == 0) {  // unscaled, at a fractional position
            destination.w = float(source.w) + Float(0.0f, 0.99f);
            destination.h = float(source.h) + Float(0.0f, 0.99f);
        }
        for (int pass = 0; pass < 3; ++pass) {
            SDL_RenderCopyF(reference.Renderer.get(), texture.Reference.get(), &source, &destination);
            if (!painter.Copy(texture.Painted.get(), *texture.PaintedPixels, source, destination)) {
                ++declined;
                SDL_RenderCopyF(painted.Renderer.get(), texture.Painted.get(), &source, &destination);
            }
            ASSERT_TRUE(Same()) << "trial " << trial << ", pass " << pass;
        }
    }
    EXPECT_LT(declined, 3 * TRIALS / 2) << "most copies are the painter's own";
}

// Fills and copies leave the covered pixels as they were and draw the others as SDL does.
TEST_F(SurfacePainterTest, CoveredPixelsAreLeftAlone) {
    for (int trial = 0; trial < TRIALS; ++trial) {
        Scramble();
        Clip();
        const std::vector<Uint32> before = Pixels();
        const SDL_Rect covered{Int(-8, WIDTH), Int(-8, HEIGHT), Int(0, WIDTH), Int(0, HEIGHT)};
        painter.SetCovered(covered);
        const TwinTexture texture = Texture(trial % 2 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888);
        Modulate(texture);
        const SDL_Rect source{0, 0, texture.Pixels->w, texture.Pixels->h};
        const bool drawnHere =
            Draw(texture, trial % 2 == 0, Color(), Int(0, 1) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE,
                 source, Rect(40.0f));
        painter.SetCovered({0, 0, 0, 0});
        if (!drawnHere) continue;  // SDL does not look
        const std::vector<Uint32> after = Pixels();
        auto* expected = static_cast<Uint32*>(reference.Surface->pixels);
        for (int i = 0; i < WIDTH * HEIGHT; ++i) {
            const SDL_Point p{i % WIDTH, i / WIDTH};
            if (SDL_PointInRect(&p, &covered)) {
                ASSERT_EQ(after[i], before[i])
                    << "trial " << trial << ", covered pixel " << p.x << ", " << p.y;
                expected[i] = before[i];
            }
        }
        ASSERT_TRUE(Same()) << "trial " << trial;
    }
}

// What a fill or copy reports it sets whatever lies under it is exactly what it draws: the same
// pixels over two different frames, and nothing outside.
TEST_F(SurfacePainterTest, CoverageIsExactlyWhatIsSetWhateverIsUnder) {
    int covering = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        Clip();
        const bool copy = trial % 2 == 0;
        // Opaque textures, and translucent ones now and then, which cover nothing.
        const TwinTexture texture = Texture(SDL_PIXELFORMAT_ABGR8888, trial % 3 == 0, trial % 5 != 0);
        const SDL_Color tint = trial % 4 == 0 ? Color() : SDL_Color{255, 255, 255, 255};
        SDL_SetTextureColorMod(texture.Painted.get(), tint.r, tint.g, tint.b);
        const SDL_Rect source{Int(-4, texture.Pixels->w), Int(-4, texture.Pixels->h), Int(1, 24), Int(1, 24)};
        const SDL_FRect destination = Rect(40.0f);
        const SDL_Color color{Byte(), Byte(), Byte(), 255};
        const SDL_Rect coverage =
            copy ? painter.CopyCoverage(texture.Painted.get(), *texture.PaintedPixels, source, destination)
                 : painter.FilledArea(destination);
        if (!SDL_RectEmpty(&coverage)) ++covering;
        std::array<std::vector<Uint32>, 2> before;
        std::array<std::vector<Uint32>, 2> after;
        for (int pass = 0; pass < 2; ++pass) {
            Scramble();
            before[pass] = Pixels();
            Draw(texture, copy, color, SDL_BLENDMODE_NONE, source, destination);
            after[pass] = Pixels();
        }
        for (int i = 0; i < WIDTH * HEIGHT; ++i) {
            const SDL_Point p{i % WIDTH, i / WIDTH};
            if (SDL_PointInRect(&p, &coverage)) {
                ASSERT_EQ(after[0][i] & 0x00FFFFFF, after[1][i] & 0x00FFFFFF) << "trial " << trial;
            } else if (!SDL_RectEmpty(&coverage)) {
                ASSERT_EQ(after[0][i], before[0][i]) << "trial " << trial << ", pixel " << p.x << ", " << p.y;
            }
        }
    }
    EXPECT_GT(covering, TRIALS / 8);
}

TEST_F(SurfacePainterTest, TrianglesMatchSdl) {
    for (int trial = 0; trial < TRIALS; ++trial) {
        Scramble();
        Clip();
        std::array<SDL_Vertex, 3> v{Vertex(), Vertex(), Vertex()};
        if (trial % 3 == 0) v[1].color = v[2].color = v[0].color;  // one colour: SDL's uniform path
        const SDL_BlendMode blend = Int(0, 1) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        SDL_SetRenderDrawBlendMode(reference.Renderer.get(), blend);
        SDL_RenderGeometry(reference.Renderer.get(), nullptr, v.data(), 3, nullptr, 0);
        painter.FillTriangle(v[0], v[1], v[2], blend);
        ASSERT_TRUE(Same()) << "trial " << trial;
    }
}

// Upright quads of one colour become rectangles (filled, or copied from a texture); the others
// stay two triangles, which the painter declines only when textured.
TEST_F(SurfacePainterTest, QuadsMatchSdl) {
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    for (int trial = 0; trial < TRIALS; ++trial) {
        Scramble();
        Clip();
        const bool textured = trial % 2 == 1;
        const TwinTexture texture = Texture(SDL_PIXELFORMAT_ABGR8888, trial % 4 == 1);
        const SDL_FRect r = Rect(30.0f);
        const SDL_Color color = Color();
        std::array<SDL_Vertex, 4> q{SDL_Vertex{{r.x, r.y}, color, {0.0f, 0.0f}},
                                    SDL_Vertex{{r.x + r.w, r.y}, color, {1.0f, 0.0f}},
                                    SDL_Vertex{{r.x + r.w, r.y + r.h}, color, {1.0f, 1.0f}},
                                    SDL_Vertex{{r.x, r.y + r.h}, color, {0.0f, 1.0f}}};
        if (trial % 5 == 0) q[2].position.x += Float(-3.0f, 3.0f);  // no longer upright
        if (trial % 7 == 0) q[3].color = Color();                   // no longer of one colour
        if (trial % 11 == 0) q[2].tex_coord = {Float(0.0f, 0.5f), Float(0.0f, 0.5f)};
        const SDL_BlendMode blend = Int(0, 1) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        SDL_SetRenderDrawBlendMode(reference.Renderer.get(), blend);
        SDL_SetRenderDrawBlendMode(painted.Renderer.get(), blend);
        SDL_RenderGeometry(reference.Renderer.get(), textured ? texture.Reference.get() : nullptr, q.data(),
                           4, INDICES, 6);
        SDL_Texture* ours = textured ? texture.Painted.get() : nullptr;
        if (!painter.FillQuad(q.data(), blend, ours, textured ? texture.PaintedPixels.get() : nullptr))
            SDL_RenderGeometry(painted.Renderer.get(), ours, q.data(), 4, INDICES, 6);
        ASSERT_TRUE(Same()) << "trial " << trial;
    }
}

}  // namespace
