/*
 * Covers window creation with and without a display, and the text input switch that depends on SDL
 * video being up. The tests steer SDL through environment variables, so each one that creates a
 * window first sets up a ScopedEnvironment. Both creation tests end by checking that SDL video is
 * shut down, after a failed Create as well as after the window is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/log/LogCapture.h"
#include "engine/platform/TextInput.h"
#include "engine/platform/Window.h"

using engine::TextInput;
using engine::Window;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        // The old value is copied before the variable is changed, because the pointer from getenv
        // may not survive that. A null value removes the variable.
        const char* old = std::getenv(name);
        _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        // Undone in reverse, so a name that was set twice ends up with the value it had before the
        // first Set.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(WindowTest, HeadlessDriversCountAsNoDisplayOnlyWhenNobodyAskedForThem) {
    // The second argument is the driver that was asked for; null and an empty string both count as
    // not asking.
    EXPECT_TRUE(Window::IsSilentHeadlessDriver("offscreen", nullptr));
    EXPECT_TRUE(Window::IsSilentHeadlessDriver("offscreen", ""));
    EXPECT_TRUE(Window::IsSilentHeadlessDriver("dummy", nullptr));
    EXPECT_FALSE(Window::IsSilentHeadlessDriver("dummy", "dummy"));
    EXPECT_FALSE(Window::IsSilentHeadlessDriver("offscreen", "offscreen"));
    EXPECT_FALSE(Window::IsSilentHeadlessDriver("x11", nullptr));
    EXPECT_FALSE(Window::IsSilentHeadlessDriver("wayland", ""));
}

// The game adds how to run it headless; the engine knows no command line.
TEST(WindowTest, WithoutADisplayCreationFailsWithOneLineSaysWhy) {
    ScopedEnvironment environment;
    // Null unsets all three variables, so neither a chosen driver nor a display server is left for
    // SDL to find.
    environment.Set("SDL_VIDEODRIVER", nullptr);
    environment.Set("DISPLAY", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    std::string error;
    EXPECT_FALSE(Window::Create({}, error));
    EXPECT_TRUE(error.starts_with("No display available (SDL: ")) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(WindowTest, DummyDriverGivesAWorkingWindowAndTextInputSwitch) {
    ScopedEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", "dummy");
    engine::LogCapture log;
    // No video yet: switching text input is a harmless no-op.
    TextInput::SetActive(true);
    EXPECT_FALSE(TextInput::IsActive());
    {
        // The window lives only in this block, so its destructor has run by the time SDL_WasInit
        // is checked below.
        std::string error;
        const auto window = Window::Create({.Title = "Test", .Width = 540, .Height = 960}, error);
        ASSERT_TRUE(window) << error;
        EXPECT_NE(window->Renderer(), nullptr);
        EXPECT_EQ(window->WindowSize(), glm::ivec2(540, 960));
        // The dummy driver does not scale, so the drawable size equals the window size.
        EXPECT_EQ(window->DrawableSize(), glm::ivec2(540, 960));
        EXPECT_EQ(window->Width(), 540);
        SDL_SetRenderDrawColor(window->Renderer(), 255, 0, 0, 255);
        SDL_RenderClear(window->Renderer());
        window->Present();

        TextInput::SetActive(false);
        EXPECT_FALSE(TextInput::IsActive());
        TextInput::SetActive(true);
        EXPECT_TRUE(TextInput::IsActive());
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
