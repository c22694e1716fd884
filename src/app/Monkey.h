#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/random/Random.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

namespace app {

// Plays the whole game headless with random input: taps (mostly on live buttons, so every screen
// is reached), drags, double taps, typing, the debug gold key and focus changes, and checks the
// game's invariants after every frame. A violation names the seed and frame to replay.
class Monkey {
public:
    struct Options {
        long Frames = 10000;
        uint32_t Seed = 1;
        std::filesystem::path Prefs;
        // Where each save's values are recorded before and after it happens (crash tests).
        std::filesystem::path SaveLog;
    };

    explicit Monkey(const Options& options);
    ~Monkey();

    // 0 when every frame kept the invariants, 1 on the first violation (reported on stderr).
    int Run();

private:
    void Act();
    void TapButton();
    void Tap(glm::vec2 position);
    void Drag();
    void Type();
    glm::vec2 RandomPoint();
    // Empty when every invariant holds, else the broken one.
    std::string CheckInvariants() const;
    static void RecordSave(void* self, const engine::Prefs& prefs, bool finished);

    Options _options;
    engine::Random _random;
    engine::ScriptedInput _input;
    int _saveLog = -1;
    int _pendingUps = 0;  // frames until a held press is released
    glm::vec2 _held{0.0f};
};

}  // namespace app
