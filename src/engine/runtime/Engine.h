#pragma once
#include <filesystem>
#include <memory>

#include "engine/context/EngineContext.h"
#include "engine/core/Lifecycle.h"
#include "engine/runtime/EngineOptions.h"

namespace engine {

class Audio;
class Clock;
class InputBackend;
class ManualClock;
class WallClock;

// One running game: owns the time, wall clock, input, physics, scenes, routines, tweens, audio,
// preference store and resources, and drives the frame. The most recently constructed engine's context is the
// current one, which the static accessors (Time::Current(), GameObject::Create()...) reach.
//
// The frame, in this order:
//   1. time: read the clock, cap the delta, apply the time scale
//   2. input: the backend's events become this frame's state
//   3. pending Start hooks
//   4. fixed steps (0.02 s of scaled time each, none at time scale 0): FixedUpdate of every
//      component, the physics step, then the trigger enter/exit callbacks it queued
//   5. pending Start hooks (of components created by step 4), then Update of every component
//   6. routines resume (next-frame, timed and condition waits)
//   7. tweens advance (scaled ones by scaled time, real-time ones by unscaled time)
//   8. LateUpdate of every component
//   9. render hook
//  10. end of frame: due destructions, then a requested scene load
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Time& GetTime() { return *_time; }
    Input& GetInput() { return *_input; }
    Prefs& GetPrefs() { return *_prefs; }
    RoutineScheduler& Routines() { return *_routines; }
    Resources& GetResources() { return *_resources; }
    Physics& GetPhysics() { return *_physics; }
    TweenManager& Tweens() { return *_tweens; }
    Audio& GetAudio() { return *_audio; }
    SceneManager& Scenes() { return *_scenes; }
    Lifecycle& GetLifecycle() { return _lifecycle; }
    Clock& GetClock() { return *_clock; }
    WallClock& GetWallClock() { return *_wallClock; }
    // Where the player's data lives (the preference file's folder).
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    void SetInputBackend(InputBackend* backend) { _inputBackend = backend; }
    using RenderHook = void (*)(void* context);
    void SetRenderHook(RenderHook hook, void* context) {
        _render = hook;
        _renderContext = context;
    }

    // Runs one frame at the clock's current reading.
    void Frame();
    // Manual clock only: advances it by `seconds`, then runs a frame.
    void Step(float seconds);
    void RunFrames(int count, float seconds);

    // Focus changes reach every active component; losing focus also flushes the preference store.
    void SetApplicationFocus(bool hasFocus);
    bool HasFocus() const { return _hasFocus; }
    // The first call tells every active component (OnApplicationQuit), flushes the preference
    // store and asks the driver loop to stop; later calls only flush.
    void Quit();
    bool QuitRequested() const { return _quitRequested; }

private:
    static void StopRoutinesOf(void* context, ObjectId owner);
    void RunFixedSteps();

    std::filesystem::path _dataFolder;
    std::unique_ptr<Clock> _ownedClock;
    Clock* _clock;
    ManualClock* _manualClock;  // _clock when tests and tools step it by hand, else null
    std::unique_ptr<WallClock> _ownedWallClock;
    WallClock* _wallClock;
    Lifecycle _lifecycle;
    std::unique_ptr<Time> _time;
    std::unique_ptr<Input> _input;
    std::unique_ptr<Prefs> _prefs;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<Resources> _ownedResources;
    Resources* _resources;
    std::unique_ptr<Physics> _physics;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<Audio> _audio;
    std::unique_ptr<SceneManager> _scenes;
    InputBackend* _inputBackend = nullptr;
    RenderHook _render = nullptr;
    void* _renderContext = nullptr;
    EngineContext _context;
    EngineContext* _previous = nullptr;
    float _fixedAccumulator = 0.0f;
    bool _hasFocus = true;
    bool _quitRequested = false;
};

}  // namespace engine
