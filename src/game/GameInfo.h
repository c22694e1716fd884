#pragma once

namespace game {

// The player-facing name of the game and the folder its data lives in.
struct GameInfo {
    static constexpr const char* TITLE = "Starduel";
    static constexpr const char* DATA_FOLDER = "Starduel";
};

}  // namespace game
