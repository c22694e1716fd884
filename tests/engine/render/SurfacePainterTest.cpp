#include <array>
#include <cstring>
#include <memory>
#include <random>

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
    // Random pixels, or white ones of random alphas, as shapes and text are.
    TwinTexture Texture(Uint32 format, bool white = false) {
        TwinTexture texture;
        texture.Pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, Int(1, 24), Int(1, 24), 32, format));
        auto* pixels = static_cast<Uint32*>(texture.Pixels->pixels);
        for (int i = 0; i < texture.Pixels->w * texture.Pixels->h; ++i)
            pixels[i] = (white ? 0x00FFFFFF : Uint32(random()) & 0x00FFFFFF) | Uint32(Alpha()) << 24;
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
