/*
 * Plays bursts of particles and checks them in two ways: by reading the particle list for
 * directions, positions and ages, and by drawing into an off-screen surface and reading its
 * pixels. Time moves only when a test runs frames, as drawing here does not advance it, so the
 * number of frames times the step tells where a particle must be. A fixed seed makes the random
 * directions, speeds and lifetimes repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <SDL_render.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/platform/SdlDeleter.h"
#include "engine/render/Render2D.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIParticleBurst.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

constexpr std::uint32_t SEED = 7;
const glm::vec4 RED{1, 0, 0, 1};
const glm::vec4 GREEN{0, 1, 0, 1};

// A burst on a 200x200 box at the screen's centre, drawn into an off-screen surface.
class UIParticleBurstTest : public UiFixture {
protected:
    UIParticleBurstTest()
        : surface(
              SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_PIXELFORMAT_XRGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())),
          render2D(renderer.get(), STARDUEL_ASSETS_DIR "/Resources"),
          ui(render2D) {
        box = &Box(Root(), "tile", {0, 0}, {200, 200});
        // Anchored to all of the tile with no margins, so the burst's centre is the tile's centre,
        // and being a child it draws over the tile.
        burst = &Element(box->transform(), "burst", glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f),
                         glm::vec2(0.0f), glm::vec2(0.0f))
                     .gameObject()
                     .AddComponent<UIParticleBurst>();
        burst->SetSeed(SEED);
        Frames(1);
    }

    void Draw() {
        // Black everywhere first, so that a pixel that is not black was drawn by the UI in this
        // call.
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        render2D.BeginFrame();
        ui.Draw();
        // SDL queues its draw commands. The pixels are read straight from the surface, so the
        // queue must be carried out before that.
        SDL_RenderFlush(renderer.get());
    }
    // At a point in canvas units from the screen's centre.
    glm::ivec3 Pixel(glm::vec2 canvasUnits) const {
        const glm::ivec2 screen(Screen(canvasUnits));
        // Surface rows run from the top while Screen counts from the bottom: y = 0 is the last
        // row, 959. The pitch is in bytes, so the row is found on a byte pointer before it is read
        // as 32-bit pixels.
        const auto* row =
            static_cast<const Uint8*>(surface->pixels) + (SCREEN_HEIGHT - 1 - screen.y) * surface->pitch;
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[screen.x], surface->format, &r, &g, &b);
        return {r, g, b};
    }
    int LitPixels() const {
        int lit = 0;
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              y * surface->pitch);
            // Only the low 24 bits hold colour in this format; the top byte is unused and must not
            // make a black pixel count as lit.
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                if ((row[x] & 0xFFFFFFu) != 0) ++lit;
        }
        return lit;
    }
    // One opaque dot straight up at a given speed, living long: it is at a known place.
    void Column(float speed) {
        // Equal lower and upper limits leave nothing to chance, a spread of 0 sends the dot
        // straight up, and without gravity its height is speed times time. Equal start and end
        // sizes keep it 80 units wide.
        burst->SetCount(1);
        burst->SetEndColor(glm::vec4(1.0f));
        burst->SetSpreadAngle(0.0f);
        burst->SetStartSpeed({speed, speed});
        burst->SetLifetime({10.0f, 10.0f});
        burst->SetGravity(0.0f);
        burst->SetStartSize(80.0f);
        burst->SetEndSize(80.0f);
    }

    // Each of these four is built from the one before it. Members are destroyed in reverse order,
    // so the declaration order also keeps the surface alive until the renderer drawing into it is
    // gone.
    SdlPtr<SDL_Surface> surface;
    SdlPtr<SDL_Renderer> renderer;
    Render2D render2D;
    UiRenderer ui;
    RectTransform* box = nullptr;
    UIParticleBurst* burst = nullptr;
};

TEST_F(UIParticleBurstTest, ParticlesLeaveTheCentreInsideTheConeAndMoveBySpeedTimesTime) {
    // Unscaled bursts go on while the match is frozen; scaled ones stop with it.
    for (const bool unscaled : {true, false}) {
        SCOPED_TRACE(unscaled);
        burst->SetUsesUnscaledTime(unscaled);
        burst->SetSpreadAngle(60.0f);
        burst->SetGravity(0.0f);
        burst->SetLifetime({10.0f, 10.0f});
        // On the second pass the first burst is still alive, as its particles last 10 seconds, so
        // this also restarts a running one.
        burst->Play();
        ASSERT_EQ(burst->Particles().size(), std::size_t(UIParticleBurst::DEFAULT_COUNT));
        // Both begin at straight up, 90 degrees, and move outwards. Angles grow counter-clockwise,
        // so the leftmost direction has the largest one. A spread of 60 is the full width of the
        // cone: 30 degrees to each side.
        float leftmost = 90.0f;
        float rightmost = 90.0f;
        for (const UIParticleBurst::Particle& p : burst->Particles()) {
            EXPECT_EQ(p.Position, glm::vec2(0.0f));
            const float degrees = glm::degrees(std::atan2(p.Velocity.y, p.Velocity.x));
            EXPECT_GE(degrees, 60.0f - 1e-3f);
            EXPECT_LE(degrees, 120.0f + 1e-3f);
            leftmost = std::max(leftmost, degrees);
            rightmost = std::min(rightmost, degrees);
            EXPECT_GE(glm::length(p.Velocity), 300.0f - 1e-2f);
            EXPECT_LE(glm::length(p.Velocity), 700.0f + 1e-2f);
        }
        EXPECT_GT(leftmost - rightmost, 30.0f) << "directions spread over the cone";

        // A copy, because the frames below move the particles in place and the birth velocities
        // are needed afterwards.
        const std::vector<UIParticleBurst::Particle> born(burst->Particles().begin(),
                                                          burst->Particles().end());
        engine.GetTime().SetTimeScale(0.0f);
        // Three steps of 0.1 s make 0.3 s of unscaled time but none of scaled time. A particle
        // born at 500 units a second is then 150 units out, or still at the centre.
        Frames(3, 0.1f);
        engine.GetTime().SetTimeScale(1.0f);
        const float moved = unscaled ? 0.3f : 0.0f;
        for (std::size_t i = 0; i < born.size(); ++i) {
            const glm::vec2 expected = born[i].Velocity * moved;
            EXPECT_NEAR(burst->Particles()[i].Position.x, expected.x, 1e-3f) << i;
            EXPECT_NEAR(burst->Particles()[i].Position.y, expected.y, 1e-3f) << i;
        }
    }
}

TEST_F(UIParticleBurstTest, ParticlesDieAtTheirLifetimeAndThenTheBurstStops) {
    burst->SetLifetime({0.2f, 0.5f});
    burst->Play();
    EXPECT_TRUE(burst->IsPlaying());
    Frames(7, 0.05f);  // 0.35 s: some of the range is over
    EXPECT_GT(burst->Particles().size(), 0u);
    EXPECT_LT(burst->Particles().size(), std::size_t(UIParticleBurst::DEFAULT_COUNT));
    // A particle is removed once its age reaches its lifetime, so those left are strictly younger.
    for (const UIParticleBurst::Particle& p : burst->Particles()) EXPECT_LT(p.Age, p.Lifetime);
    Frames(4, 0.05f);  // 0.55 s: past the longest
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_TRUE(burst->Particles().empty());
}

TEST_F(UIParticleBurstTest, PlayingAgainRestartsEveryParticleInTheSameBuffer) {
    burst->Play();
    const UIParticleBurst::Particle* buffer = burst->Particles().data();
    Frames(40);  // 0.67 s: some of the 0.5..0.9 s lives are over
    // Some particles must have died by now, or the restart would have nothing to bring back.
    ASSERT_LT(burst->Particles().size(), std::size_t(UIParticleBurst::DEFAULT_COUNT));
    burst->Play();
    // The same address means that playing again reused the storage instead of allocating.
    EXPECT_EQ(burst->Particles().data(), buffer);
    ASSERT_EQ(burst->Particles().size(), std::size_t(UIParticleBurst::DEFAULT_COUNT));
    for (const UIParticleBurst::Particle& p : burst->Particles()) {
        EXPECT_EQ(p.Position, glm::vec2(0.0f));
        EXPECT_EQ(p.Age, 0.0f);
    }
    // A smaller count ends the extra particles at once.
    burst->SetCount(5);
    // Read with no frame in between: the extra particles go within SetCount itself.
    EXPECT_EQ(burst->Particles().size(), 5u);
}

TEST_F(UIParticleBurstTest, SizeAndColourRunFromTheirStartToTheirEndOverALife) {
    burst->SetLifetime({1.0f, 1.0f});
    burst->SetStartSize(20.0f);
    burst->SetEndSize(4.0f);
    burst->SetStartColor(RED);
    burst->SetEndColor({0, 0, 1, 0});
    struct Case {
        float Age;
        float Size;
        glm::vec4 Color;
    };
    for (const Case& c :
         {Case{0.0f, 20.0f, RED}, Case{0.5f, 12.0f, {0.5f, 0, 0.5f, 0.5f}}, Case{1.0f, 4.0f, {0, 0, 1, 0}}}) {
        // Made by hand and never part of the burst: size and colour follow from its age over its
        // lifetime and the burst's settings. At half its life the size is 20 + (4 - 20) * 0.5 =
        // 12.
        const UIParticleBurst::Particle p{{0, 0}, {0, 0}, c.Age, 1.0f};
        EXPECT_FLOAT_EQ(burst->ParticleSize(p), c.Size) << c.Age;
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(burst->ParticleColor(p)[i], c.Color[i]) << c.Age;
    }
}

TEST_F(UIParticleBurstTest, DrawsNothingUnlessPlaying) {
    // The tile's own image is made invisible, so lit pixels can come only from the burst.
    box->gameObject().GetComponent<Image>()->SetColor(glm::vec4(0.0f));
    Draw();
    EXPECT_EQ(LitPixels(), 0);
    burst->SetLifetime({0.2f, 0.2f});
    burst->Play();
    Draw();
    EXPECT_GT(LitPixels(), 0);
    // 13 default steps are about 0.22 s, just past the 0.2 s lifetime.
    Frames(13);
    Draw();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(UIParticleBurstTest, DrawsOverItsTileUnderLaterSiblingsAndFadesWithItsGroup) {
    box->gameObject().GetComponent<Image>()->SetColor(RED);
    // Covers -200..0 in x and 0..200 in y. It is created after the tile, so it comes later among
    // the siblings and hides the left half of the dot.
    Box(Root(), "popup", {-100, 100}, {200, 200}).gameObject().GetComponent<Image>()->SetColor(GREEN);
    Column(100.0f);
    burst->Play();
    Frames(3, 0.25f);  // 75 units up: the dot spans 35..115 in y and -40..40 in x
    Draw();
    // The three points show the dot over the tile, the popup over the dot, and below the dot the
    // bare tile.
    EXPECT_EQ(Pixel({20, 75}), glm::ivec3(255));
    EXPECT_EQ(Pixel({-20, 75}), glm::ivec3(0, 255, 0));
    EXPECT_EQ(Pixel({20, -50}), glm::ivec3(255, 0, 0));

    burst->gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // A step of zero runs a frame with the new group but leaves the dot at 75 units.
    Frames(1, 0.0f);
    Draw();
    const glm::ivec3 faded = Pixel({20, 75});
    // Half-transparent white over the red tile keeps red full and brings green to about half of
    // 255. The group is on the burst alone, so the tile does not fade.
    EXPECT_EQ(faded.r, 255);
    EXPECT_NEAR(faded.g, 128, 2);
}

}  // namespace
