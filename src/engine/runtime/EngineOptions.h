#pragma once
#include <filesystem>
#include <string>

namespace engine {

class Clock;
class Resources;
class WallClock;

// What a game tells the engine about itself. The engine knows no game: its name, where its
// player's data lives and where its authored content lies all come from here.
struct EngineOptions {
    // Null: the real game's monotonic clock. Tests and the simulator pass a ManualClock.
    Clock* ExternalClock = nullptr;
    // Null: the system's wall clock. Tests and tools pass a ManualWallClock.
    WallClock* ExternalWallClock = nullptr;
    // The game's name; the player's data folder is named after it.
    std::string GameName;
    // Empty: the folder of PrefsPath when that is set, else the player's data folder of GameName
    // (the working folder when there is none).
    std::filesystem::path DataFolder;
    // Empty: "prefs.json" in the data folder. Tests point it at a temporary file.
    std::filesystem::path PrefsPath;
    // The folder of the game's authored content; its "Resources" is the resources folder.
    std::filesystem::path AssetsFolder;
    // Empty: the assets folder's "Resources".
    std::filesystem::path ResourcesPath;
    // Set: use these loaded resources instead of loading a set of this engine's own (the
    // simulator shares one set across the many engines of a run).
    Resources* ExternalResources = nullptr;
    // Set: open the sound device (the windowed game). Off, the engine's audio is silent, as tests,
    // the simulator and the monkey run.
    bool OpenAudio = false;

    static EngineOptions WithClock(Clock& clock) {
        EngineOptions options;
        options.ExternalClock = &clock;
        return options;
    }
};

}  // namespace engine
