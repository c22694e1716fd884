#pragma once
#include <span>
#include <string_view>

namespace engine {
class GameLoop;
}

namespace app {

// The screens a headless screenshot can show, each reached from the menu with the call a player's
// tap would make, then given the frames its animations need to settle.
class ScreenStage {
public:
    static std::span<const std::string_view> Names();
    static bool IsKnown(std::string_view name);
    // Runs `loop` from the menu to the screen; false when a frame fails.
    static bool Reach(std::string_view name, engine::GameLoop& loop);
};

}  // namespace app
