#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/ManualClock.h"
#include "game/GameInfo.h"

// Until the window lands the game runs its engine headless for a few frames, to prove the build.
int main() {
    engine::ManualClock clock;
    engine::Engine engine(engine::EngineOptions::WithClock(clock));
    engine::GameObject::Create("Probe");
    constexpr int FRAMES = 10;
    engine.RunFrames(FRAMES, 1.0f / 60.0f);
    std::printf("%s: engine ran %d frames headless (no window yet).\n", game::GameInfo::TITLE, FRAMES);
    return 0;
}
