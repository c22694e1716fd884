#pragma once
#include <cassert>
#include <cstdint>

namespace engine {

class Audio;
class Engine;
class Input;
class Lifecycle;
class Physics;
class Prefs;
class Resources;
class RoutineScheduler;
class SceneManager;
class Time;
class TweenManager;
class WallClock;

// The parts of the running engine that the static accessors (Time::Current(), GameObject::Create()
// ...) reach. The engine makes its own context current for its lifetime and puts the previous one
// back when it ends; without an engine an idle context is current, which tests and tools may fill
// part by part (a tween manager alone, say). Lowest of the engine's modules: it only names the
// parts, so every module can reach its own without seeing the others.
struct EngineContext {
    engine::Engine* Engine = nullptr;
    engine::Lifecycle* Lifecycle = nullptr;
    engine::SceneManager* Scenes = nullptr;
    engine::Time* Time = nullptr;
    // Null: the system's wall clock.
    engine::WallClock* WallClock = nullptr;
    engine::Input* Input = nullptr;
    engine::Prefs* Prefs = nullptr;
    engine::Resources* Resources = nullptr;
    engine::RoutineScheduler* Routines = nullptr;
    engine::Physics* Physics = nullptr;
    engine::TweenManager* Tweens = nullptr;
    engine::Audio* Audio = nullptr;
    // Unique to one engine for the life of the process (0: the idle context), so state kept
    // across engines can tell a new engine from an old one at the same address (PerEngine).
    std::uint64_t Serial = 0;

    static EngineContext& Current();
    // Makes `context` current (null: the idle one) and returns the one it replaces.
    static EngineContext* MakeCurrent(EngineContext* context);

    // The current context's part in `slot`, which must be there: the accessors of parts that
    // exist only in a running engine go through here.
    template <class T>
    static T& Require(T* EngineContext::*slot) {
        T* part = Current().*slot;
        assert(part && "no engine is running");
        return *part;
    }
};

}  // namespace engine
