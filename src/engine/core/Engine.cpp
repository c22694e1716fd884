/*
 * Owns the engine's subsystems, installs them as the current ones and drives them frame by frame.
 * Construction remembers the engine and resources that were current, and destruction puts them
 * back, so nested engines must end in reverse order of creation. `Frame` runs the subsystems in a
 * fixed order on the time read at its start; `Step` and `RunFrames` reach it by moving a manual
 * clock.
 */
#include "engine/core/Engine.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/ManualClock.h"
#include "engine/time/MonotonicClock.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions options)
    : _ownedClock(options.ExternalClock ? nullptr : std::make_unique<MonotonicClock>()),
      _clock(options.ExternalClock ? options.ExternalClock : _ownedClock.get()),
      _time(std::make_unique<Time>(_clock->Now())),
      _input(std::make_unique<Input>()),
      _prefs(std::make_unique<Prefs>(options.PrefsPath.empty() ? Prefs::DefaultPath() : options.PrefsPath)),
      _routines(std::make_unique<RoutineScheduler>()),
      _ownedResources(options.ExternalResources ? nullptr
                                                : std::make_unique<Resources>(options.ResourcesPath.empty()
                                                                                  ? Resources::DefaultRoot()
                                                                                  : options.ResourcesPath)),
      _resources(options.ExternalResources ? options.ExternalResources : _ownedResources.get()),
      _physics(std::make_unique<Physics>()),
      _tweens(std::make_unique<TweenManager>()),
      _previous(g_current),
      _previousResources(Resources::SetCurrent(nullptr)) {
    // The scene manager is built once this engine's other parts are current.
    MakeCurrent(this, nullptr);
    _scenes = std::make_unique<SceneManager>(_lifecycle);
    // The hook takes a plain function and a context pointer, so `this` travels along and
    // `StopRoutinesOf` casts it back.
    _lifecycle.SetStopRoutinesHook(&Engine::StopRoutinesOf, this);
}

Engine::~Engine() {
    // Scenes go first: their OnDestroy hooks may still use every other subsystem.
    _scenes.reset();
    // Saved after the scenes are gone, so preferences written by their OnDestroy hooks are
    // included.
    _prefs->Save();
    MakeCurrent(_previous, _previousResources);
}

// `resourcesWithoutEngine` counts only when `engine` is null: resources can be current without an
// engine, while the other parts then become null.
void Engine::MakeCurrent(Engine* engine, Resources* resourcesWithoutEngine) {
    g_current = engine;
    Time::_current = engine ? engine->_time.get() : nullptr;
    Input::SetCurrent(engine ? engine->_input.get() : nullptr);
    RoutineScheduler::SetCurrent(engine ? engine->_routines.get() : nullptr);
    Resources::SetCurrent(engine ? engine->_resources : resourcesWithoutEngine);
    Physics::SetCurrent(engine ? engine->_physics.get() : nullptr);
    TweenManager::SetCurrent(engine ? engine->_tweens.get() : nullptr);
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::StopRoutinesOf(void* context, ObjectId owner) {
    static_cast<Engine*>(context)->_routines->StopAll(owner);
}

void Engine::Frame() {
    _time->BeginFrame(_clock->Now());
    _input->BeginFrame(_inputBackend, _clock->Now());
    _lifecycle.RunPendingStarts();
    RunFixedSteps();
    // Again, so that starts which became pending during the fixed steps run before this frame's
    // update.
    _lifecycle.RunPendingStarts();
    _lifecycle.RunUpdate();
    _routines->Tick();
    _tweens->Update(_time->DeltaTime(), _time->UnscaledDeltaTime());
    _lifecycle.RunLateUpdate();
    if (_render) _render(_renderContext);
    // Destruction waits until after rendering, so an object destroyed during the frame is still
    // there to be drawn. A pending scene load comes after that.
    _lifecycle.ProcessDestroyQueue();
    _scenes->ProcessPendingLoad();
}

void Engine::RunFixedSteps() {
    // The remainder carries over to the next frame. At 1/60 s a frame, the first runs no step and
    // the next five run one each; the sixth frame reaches 0.02 only to within rounding.
    _fixedAccumulator += _time->DeltaTime();
    // Tolerance: 0.02 s steps from 1/60 s frames must not drift a step late through rounding.
    while (_fixedAccumulator >= Time::FIXED_DELTA_TIME - 1e-6f) {
        _fixedAccumulator -= Time::FIXED_DELTA_TIME;
        _lifecycle.RunFixedUpdate();
        _physics->Step(Time::FIXED_DELTA_TIME);
        // Events go out after each step, not once a frame, so the next fixed update comes after
        // the events of the step before it.
        _physics->DeliverEvents();
    }
}

void Engine::Step(float seconds) {
    // The engine's own clock is a `MonotonicClock`, so stepping needs a `ManualClock` passed in as
    // `ExternalClock`.
    auto* manual = dynamic_cast<ManualClock*>(_clock);
    assert(manual && "Step needs a manual clock");
    manual->Advance(seconds);
    Frame();
}

void Engine::RunFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) Step(seconds);
}

void Engine::SetApplicationFocus(bool hasFocus) {
    _hasFocus = hasFocus;
    const auto& behaviours = _lifecycle.Behaviours();
    // Goes by index and reads the size again each turn, because a hook may add components and so
    // grow the list during the loop.
    for (size_t i = 0; i < behaviours.size(); ++i) Lifecycle::SendApplicationFocus(*behaviours[i], hasFocus);
    // A phone may kill a backgrounded game without warning: what is unsaved now may be lost.
    if (!hasFocus) _prefs->Save();
}

void Engine::Quit() {
    if (!_quitRequested) {
        // Set before the hooks run, so a hook that calls `Quit` again only saves and does not
        // start a second round.
        _quitRequested = true;
        const auto& behaviours = _lifecycle.Behaviours();
        for (size_t i = 0; i < behaviours.size(); ++i) Lifecycle::SendApplicationQuit(*behaviours[i]);
    }
    _prefs->Save();
}

}  // namespace engine
