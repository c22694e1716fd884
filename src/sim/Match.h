#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/ManualClock.h"
#include "game/PseudoPool.h"
#include "game/ResourcesManager.h"
#include "sim/MatchRecord.h"
#include "sim/MatchSetup.h"

namespace engine {
class Engine;
class GameObject;
class Resources;
}  // namespace engine

namespace game {
class GameManager;
class Ship;
}  // namespace game

namespace sim {

// One headless single-player match with the computer pilot on the top side and, unless the setup
// leaves it idle, on the bottom one, on a fresh engine of its own (so a match never depends on the
// ones before it in the same process) and the manual clock at 60 frames per second. The fight
// starts at once: the intro and countdown only show.
class Match {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

    // Builds the match; `prefsPath` is the engine's preference file, deleted before and after.
    Match(const MatchSetup& setup, const std::filesystem::path& prefsPath);
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // Where the simulator makes its run folders for throwaway preference files (see RunFolder):
    // memory-backed when the system has such a folder, since every match saves its store once.
    static std::filesystem::path ScratchFolder();
    // The resources every match of this process reads, each asset loaded once; what was read
    // before workers fork, they share.
    static engine::Resources& SharedResources();
    // Deletes a preference file with its backup and temporary.
    static void RemoveStore(const std::filesystem::path& path);
    // Plays a whole match.
    static MatchRecord Play(const MatchSetup& setup, const std::filesystem::path& prefsPath);

    // The display names the match was built with, "random" resolved.
    const std::string& BottomShipName() const { return _bottomShip; }
    const std::string& TopShipName() const { return _topShip; }
    // The two ships; null when the match could not be built.
    game::Ship* Bottom() const;
    game::Ship* Top() const;
    // The opponent level the game computed from the lifetime gold.
    float Level() const { return _level; }

    // Runs one frame; nothing once finished.
    void Step();
    // A ship died or the match reached its length cap.
    bool Finished() const;
    float Seconds() const { return _seconds; }
    int Frames() const { return _frames; }
    MatchRecord Result() const;

private:
    struct Picks {
        const game::ResourcesManager::ShipEntry* Ship = nullptr;
        std::string WeaponA;
        std::string WeaponB;
    };

    void BuildScene();
    void SetOpponentLevel();
    Picks Pick(const SideSetup& side) const;
    game::Ship& CreateShip(const Picks& picks, bool top);
    void FlyBottomShipByComputer(game::Ship& bottom) const;

    MatchSetup _setup;
    engine::ManualClock _clock;
    std::unique_ptr<engine::Engine> _engine;
    game::PseudoPool _names;
    game::ResourcesManager* _catalogue = nullptr;
    game::GameManager* _manager = nullptr;
    engine::Handle<game::Ship> _bottom;
    engine::Handle<game::Ship> _top;
    std::string _bottomShip;
    std::string _topShip;
    float _level = 1.0f;
    float _seconds = 0.0f;
    int _frames = 0;
};

}  // namespace sim
