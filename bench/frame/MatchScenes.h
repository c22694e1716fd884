#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "app/Presenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HeadlessTarget.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/GameLayers.h"
#include "game/Projectile.h"
#include "game/Ship.h"
#include "game/Weapon.h"
#include "sim/Match.h"
#include "sim/Simulator.h"

// Matches for the frame benchmarks: the simulator's own headless match (both ships flown by the
// computer), as it is, drawn at 540x960 by the game's presenter, or topped up with extra salvos.
// Prepare() runs untimed before every measured Frame(): it replaces a finished match with the
// next one of the run and plays it warm first.
namespace frame_bench {

constexpr uint32_t RUN_SEED = 7;
// A match is measured once warm: it has played WARM_FRAMES, and then frames until QUIET_FRAMES in a
// row allocated nothing (its pools hold the most shots it has had so far), at most MAX_WARM_FRAMES.
constexpr int WARM_FRAMES = 300;
constexpr int QUIET_FRAMES = 240;
constexpr int MAX_WARM_FRAMES = 1800;

inline std::filesystem::path BenchPrefs() {
    return sim::Match::ScratchFolder() / "starduel-frame-bench.json";
}

// The live projectiles of the active scene (every shot is a root on the shots' layer).
inline int LiveShots() {
    int count = 0;
    for (const engine::Transform* root : engine::SceneManager::Current().ActiveScene().RootTransforms())
        if (root->gameObject().Layer() == game::GameLayers::PROJECTILE && root->gameObject().ActiveSelf())
            ++count;
    return count;
}

class HeadlessMatch {
public:
    explicit HeadlessMatch(sim::MatchSetup setup) : _setup(std::move(setup)) {}
    virtual ~HeadlessMatch() = default;
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    void Prepare() {
        while (!_match || _match->Finished()) Restart();
        BeforeFrame();
    }
    void Frame() { StepAndShow(); }

protected:
    virtual void BeforeFrame() {}
    virtual void Built() {}
    virtual void Dropping() {}
    virtual void StepAndShow() { _match->Step(); }
    sim::Match& Current() { return *_match; }

private:
    void Restart() {
        if (_match) Dropping();
        _match.reset();
        _setup.Seed = sim::Simulator::MatchSeed(RUN_SEED, _next++);
        _match = std::make_unique<sim::Match>(_setup, BenchPrefs());
        Built();
        int quiet = 0;
        for (int i = 0;
             i < MAX_WARM_FRAMES && !_match->Finished() && (i < WARM_FRAMES || quiet < QUIET_FRAMES); ++i) {
            BeforeFrame();
            const size_t before = bench::AllocationCount();
            StepAndShow();
            quiet = bench::AllocationCount() == before ? quiet + 1 : 0;
        }
    }

    sim::MatchSetup _setup;
    std::unique_ptr<sim::Match> _match;
    int _next = 0;
};

// The same match with a main camera where the game puts it, drawn every frame by the game's
// presenter into an off-screen 540x960 target.
class RenderedMatch final : public HeadlessMatch {
public:
    static constexpr float CAMERA_DISTANCE = 10.0f;
    static constexpr float FIELD_OF_VIEW = 62.0f;

    explicit RenderedMatch(sim::MatchSetup setup) : HeadlessMatch(std::move(setup)) {
        std::string error;
        _target = engine::HeadlessTarget::Create(engine::HeadlessTarget::DEFAULT_WIDTH,
                                                 engine::HeadlessTarget::DEFAULT_HEIGHT, error);
    }
    ~RenderedMatch() override { _presenter.reset(); }

    bool Ok() const { return _target != nullptr; }

protected:
    void Built() override {
        engine::GameObject& camera = engine::GameObject::Create("Main Camera");
        camera.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        camera.transform().SetPosition({0.0f, 0.0f, -CAMERA_DISTANCE});
        camera.AddComponent<engine::Camera>().SetFieldOfView(FIELD_OF_VIEW);
        _presenter = std::make_unique<app::Presenter>(engine::Engine::Current(), *_target);
    }
    // The presenter goes before the engine it draws.
    void Dropping() override { _presenter.reset(); }
    void StepAndShow() override {
        Current().Step();
        _target->Present();
    }

private:
    std::unique_ptr<engine::HeadlessTarget> _target;
    std::unique_ptr<app::Presenter> _presenter;
};

// A match of the heaviest sprays kept at `shots` live projectiles: extra salvos of each ship's
// active weapon, aimed like its own but at no ship, so they fly their course and never end the
// match.
class ToppedUpMatch final : public HeadlessMatch {
public:
    ToppedUpMatch(sim::MatchSetup setup, int shots) : HeadlessMatch(std::move(setup)), _shots(shots) {}

protected:
    // The extra salvos need shots beyond what the weapons park for their own fire.
    void Built() override {
        for (const game::Ship* ship : {Current().Bottom(), Current().Top()})
            if (ship)
                for (const game::Weapon* weapon : ship->weapons)
                    if (weapon->Stats.projPrefab)
                        game::Projectile::Reserve(*weapon->Stats.projPrefab, _shots / 2);
    }
    void BeforeFrame() override {
        for (int live = LiveShots(); live < _shots;) {
            live += Salvo(_topNext ? Current().Top() : Current().Bottom());
            _topNext = !_topNext;
        }
    }

private:
    static int Salvo(game::Ship* ship) {
        if (!ship || !ship->weapon || !ship->weapon->Stats.projPrefab) return 1;  // nothing to fire
        game::Weapon& weapon = *ship->weapon;
        const float share = ship->Stats.dmgMult / static_cast<float>(weapon.CannonCount());
        for (engine::Transform* cannon : weapon.leftCannons) Fire(weapon, *cannon, true, share);
        for (engine::Transform* cannon : weapon.rightCannons) Fire(weapon, *cannon, false, share);
        return weapon.CannonCount();
    }
    static void Fire(const game::Weapon& weapon, engine::Transform& cannon, bool left, float share) {
        const glm::quat rotation = engine::Transform::LookRotation(cannon.Forward(), {0.0f, 0.0f, 1.0f});
        engine::GameObject& shot =
            game::Projectile::Spawn(*weapon.Stats.projPrefab, cannon.Position(), rotation);
        if (auto* projectile = shot.GetComponent<game::Projectile>())
            projectile->Init(nullptr, left, share, weapon.IsEnemy());
    }

    int _shots;
    bool _topNext = false;
};

}  // namespace frame_bench
