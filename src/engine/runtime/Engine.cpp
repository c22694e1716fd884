/*
 * Builds the subsystems of one engine, publishes them through an EngineContext that it makes
 * current, and drives them a frame at a time. Frame fixes the order: clock and input, pending
 * starts, fixed steps, Update, routines, tweens, LateUpdate, rendering, then queued destruction
 * and scene loads. Step and RunFrames drive Frame from a manual clock. Prefs are saved on loss of
 * focus, on Quit and on destruction, which also restores the context that was current before.
 */
#include "engine/runtime/Engine.h"

#include <cassert>
#include <cstdint>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/ManualClock.h"
#include "engine/time/MonotonicClock.h"
#include "engine/time/SystemWallClock.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// An explicit data folder wins, then the folder holding the prefs file, then the user folder for
// the game: a PrefsPath of saves/p.dat on its own gives saves.
std::filesystem::path ResolveDataFolder(const EngineOptions& options) {
    if (!options.DataFolder.empty()) return options.DataFolder;
    if (!options.PrefsPath.empty()) return options.PrefsPath.parent_path();
    return Prefs::UserDataFolder(options.GameName);
}

std::filesystem::path ResolvePrefsPath(const EngineOptions& options,
                                       const std::filesystem::path& dataFolder) {
    return options.PrefsPath.empty() ? dataFolder / Prefs::FILE_NAME : options.PrefsPath;
}

std::uint64_t NextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

// Null when the caller supplies Resources; the constructor then keeps only a raw pointer, so that
// object must outlive the engine.
std::unique_ptr<Resources> OwnResources(const EngineOptions& options) {
    if (options.ExternalResources) return nullptr;
    return std::make_unique<Resources>(
        options.ResourcesPath.empty() ? Resources::FolderIn(options.AssetsFolder) : options.ResourcesPath);
}

}  // namespace

// Members are initialized in declaration order, whatever the order here, and several read earlier
// ones: _clock needs _ownedClock, _time needs _clock, and _prefs needs _dataFolder.
Engine::Engine(EngineOptions options)
    : _dataFolder(ResolveDataFolder(options)),
      _ownedClock(options.ExternalClock ? nullptr : std::make_unique<MonotonicClock>()),
      _clock(options.ExternalClock ? options.ExternalClock : _ownedClock.get()),
      _manualClock(dynamic_cast<ManualClock*>(_clock)),
      _ownedWallClock(options.ExternalWallClock ? nullptr : std::make_unique<SystemWallClock>()),
      _wallClock(options.ExternalWallClock ? options.ExternalWallClock : _ownedWallClock.get()),
      _time(std::make_unique<Time>(_clock->Now())),
      _input(std::make_unique<Input>()),
      _prefs(std::make_unique<Prefs>(ResolvePrefsPath(options, _dataFolder))),
      _routines(std::make_unique<RoutineScheduler>()),
      _ownedResources(OwnResources(options)),
      _resources(options.ExternalResources ? options.ExternalResources : _ownedResources.get()),
      _physics(std::make_unique<Physics>()),
      _tweens(std::make_unique<TweenManager>()),
      _audio(std::make_unique<Audio>(options.OpenAudio)) {
    _context = {.Engine = this,
                .Lifecycle = &_lifecycle,
                .Scenes = nullptr,
                .Time = _time.get(),
                .WallClock = _wallClock,
                .Input = _input.get(),
                .Prefs = _prefs.get(),
                .Resources = _resources,
                .Routines = _routines.get(),
                .Physics = _physics.get(),
                .Tweens = _tweens.get(),
                .Audio = _audio.get(),
                .Serial = NextSerial()};
    _previous = EngineContext::MakeCurrent(&_context);
    // Built once the context is current; the context's Scenes stays null until this constructor
    // call has returned.
    _scenes = std::make_unique<SceneManager>(_lifecycle);
    _context.Scenes = _scenes.get();
    _lifecycle.SetStopRoutinesHook(&Engine::StopRoutinesOf, this);
}

Engine::~Engine() {
    // Scenes go first: their OnDestroy hooks may still use every other subsystem.
    _scenes.reset();
    _context.Scenes = nullptr;
    // Saved after the scenes are gone, so that prefs written by OnDestroy hooks are included.
    _prefs->Save();
    EngineContext::MakeCurrent(_previous);
}

Engine& Engine::Current() {
    return EngineContext::Require(&EngineContext::Engine);
}

bool Engine::HasCurrent() {
    return EngineContext::Current().Engine != nullptr;
}

// The context is the engine registered with the hook, so routines are stopped in that engine's own
// scheduler even while another engine is current.
void Engine::StopRoutinesOf(void* context, ObjectId owner) {
    static_cast<Engine*>(context)->_routines->StopAll(owner);
}

void Engine::Frame() {
    _time->BeginFrame(_clock->Now());
    _input->BeginFrame(_inputBackend, _clock->Now());
    _lifecycle.RunPendingStarts();
    RunFixedSteps();
    // Runs again for starts queued during the fixed steps, so they come before Update.
    _lifecycle.RunPendingStarts();
    _lifecycle.RunUpdate();
    _routines->Tick();
    _tweens->Update(_time->DeltaTime(), _time->UnscaledDeltaTime());
    _lifecycle.RunLateUpdate();
    if (_render) _render(_renderContext);
    _lifecycle.ProcessDestroyQueue();
    _scenes->ProcessPendingLoad();
}

void Engine::RunFixedSteps() {
    // With 1/60 s frames and 0.02 s steps, the first frame leaves 0.0167 and runs no step; the
    // second reaches 0.0333, runs one and carries 0.0133 over. A long frame runs several.
    _fixedAccumulator += _time->DeltaTime();
    // Tolerance: 0.02 s steps from 1/60 s frames must not drift a step late through rounding.
    while (_fixedAccumulator >= Time::FIXED_DELTA_TIME - 1e-6f) {
        _fixedAccumulator -= Time::FIXED_DELTA_TIME;
        _lifecycle.RunFixedUpdate();
        _physics->Step(Time::FIXED_DELTA_TIME);
        _physics->DeliverEvents();
    }
}

void Engine::Step(float seconds) {
    assert(_manualClock && "Step needs a manual clock");
    _manualClock->Advance(seconds);
    Frame();
}

void Engine::RunFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) Step(seconds);
}

void Engine::SetApplicationFocus(bool hasFocus) {
    _hasFocus = hasFocus;
    const auto& behaviours = _lifecycle.Behaviours();
    for (size_t i = 0; i < behaviours.size(); ++i) Lifecycle::SendApplicationFocus(*behaviours[i], hasFocus);
    // A phone may kill a backgrounded game without warning: what is unsaved now may be lost.
    if (!hasFocus) _prefs->Save();
}

void Engine::Quit() {
    if (!_quitRequested) {
        // Set before the hooks run, so a hook that calls Quit again goes straight to Save, and
        // repeated calls do not send the hooks twice.
        _quitRequested = true;
        const auto& behaviours = _lifecycle.Behaviours();
        for (size_t i = 0; i < behaviours.size(); ++i) Lifecycle::SendApplicationQuit(*behaviours[i]);
    }
    _prefs->Save();
}

}  // namespace engine
