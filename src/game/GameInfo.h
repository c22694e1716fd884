#pragma once
#include <filesystem>

#include "engine/runtime/EngineOptions.h"

namespace game {

// The player-facing name of the game, the folder its data lives in and where its content lies.
struct GameInfo {
    static constexpr const char* TITLE = "Starduel";
    static constexpr const char* DATA_FOLDER = "Starduel";
    // The source tree's assets folder, as the build found it.
    static std::filesystem::path AssetsFolder();
    static std::filesystem::path ResourcesFolder();

    // An engine set up for this game (its physics layers registered too); null `clock`: the real
    // one.
    static engine::EngineOptions EngineOptions(engine::Clock* clock = nullptr);
};

}  // namespace game
