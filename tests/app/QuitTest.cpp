/*
 * Checks the order of events when the window is closed: the target must be hidden before the
 * engine records the quit. A wrapper forwards drawing to a tiny headless surface and samples the
 * engine's quit flag when it is hidden. A quit event pushed into SDL's queue reaches it through
 * the input backend and the game loop.
 */
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/GameLoop.h"
#include "engine/platform/HeadlessTarget.h"
#include "engine/platform/SdlInputBackend.h"
#include "support/EngineFixture.h"

namespace {

// A target that notes whether it was hidden before the engine took the quit request (and
// flushed its preference store for it).
class WatchedTarget final : public engine::RenderTarget {
public:
    WatchedTarget(engine::RenderTarget& inner, const engine::Engine& engine)
        : _inner(inner), _engine(engine) {}

    SDL_Renderer* Renderer() const override { return _inner.Renderer(); }
    int Width() const override { return _inner.Width(); }
    int Height() const override { return _inner.Height(); }
    glm::ivec2 WindowSize() const override { return _inner.WindowSize(); }
    void Present() override { _inner.Present(); }
    void Hide() override {
        Hidden = true;
        // The order can only be seen during the call; after the frame both the hiding and the quit
        // have happened.
        HiddenBeforeQuit = !_engine.QuitRequested();
    }

    bool Hidden = false;
    bool HiddenBeforeQuit = false;

private:
    // Both are borrowed, so the surface and the engine must outlive the wrapper.
    engine::RenderTarget& _inner;
    const engine::Engine& _engine;
};

class QuitTest : public testing_support::EngineFixture {
protected:
    QuitTest() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
    ~QuitTest() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
};

// Closing the window must take effect at once, however long the quit's saves take.
TEST_F(QuitTest, TheWindowGoesBeforeTheEngineTakesTheQuit) {
    std::string error;
    const std::unique_ptr<engine::HeadlessTarget> surface = engine::HeadlessTarget::Create(8, 8, error);
    ASSERT_TRUE(surface) << error;
    WatchedTarget target(*surface, engine);
    engine::SdlInputBackend input(engine, target);
    engine::GameLoop loop(engine, target, input);
    // Frames without a quit come first, so a target hidden for another reason is noticed.
    ASSERT_TRUE(loop.RunFrames(2));
    EXPECT_FALSE(target.Hidden);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    ASSERT_TRUE(loop.RunFrames(1));
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(target.Hidden);
    EXPECT_TRUE(target.HiddenBeforeQuit);
}

}  // namespace
