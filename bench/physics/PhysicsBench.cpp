#include <filesystem>
#include <random>
#include <ratio>

#include <benchmark/benchmark.h>

#include "FrameMeasure.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/time/Time.h"
#include "game/GameInfo.h"

using namespace engine;

namespace {

constexpr int COMPONENTS = 1000;
constexpr int BODIES = 300;
constexpr float HALF_WIDTH = 2.5f;
constexpr float HALF_HEIGHT = 5.0f;

// Stands for an ordinary behaviour's per-frame work.
class Ticker final : public Component {
public:
    float Sum = 0.0f;

protected:
    void FixedUpdate() override { Sum += 1.0f; }
    void Update() override { Sum += 0.5f; }
};

// A shot flying about the playfield: turns back at its edges, counts its trigger contacts.
class Bouncer final : public Component {
public:
    int Contacts = 0;

protected:
    void Awake() override { _body = gameObject().GetComponent<Rigidbody>(); }
    void FixedUpdate() override {
        const glm::vec3 p = transform().Position();
        glm::vec3 v = _body->Velocity();
        if ((p.x > HALF_WIDTH && v.x > 0.0f) || (p.x < -HALF_WIDTH && v.x < 0.0f)) v.x = -v.x;
        if ((p.y > HALF_HEIGHT && v.y > 0.0f) || (p.y < -HALF_HEIGHT && v.y < 0.0f)) v.y = -v.y;
        _body->SetVelocity(v);
    }
    void OnTriggerEnter(Collider&) override { ++Contacts; }
    void OnTriggerExit(Collider&) override { ++Contacts; }

private:
    Rigidbody* _body = nullptr;
};

struct World {
    ManualClock clock;
    Engine engine{Options(clock)};

    explicit World(bool shotsIgnoreEachOther) {
        Physics& physics = engine.GetPhysics();
        const int layer = Layers::NameToLayer("Projectile");
        physics.IgnoreLayerCollision(layer, layer, shotsIgnoreEachOther);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        GameObject* holder = nullptr;
        for (int i = 0; i < COMPONENTS - BODIES; ++i) {
            if (i % 10 == 0) holder = &GameObject::Create("Tickers");
            holder->AddComponent<Ticker>();
        }
        for (int i = 0; i < BODIES; ++i) {
            GameObject& shot = GameObject::Create("Shot");
            shot.SetLayer(layer);
            shot.transform().SetPosition({unit(random) * HALF_WIDTH, unit(random) * HALF_HEIGHT, 0.0f});
            auto& body = shot.AddComponent<Rigidbody>();
            body.SetVelocity({unit(random) * 3.0f, unit(random) * 3.0f, 0.0f});
            auto& collider = shot.AddComponent<CircleCollider>();
            collider.SetRadius(0.15f);
            collider.SetIsTrigger(true);
            shot.AddComponent<Bouncer>();
        }
    }
    // One 0.02 s frame: exactly one fixed step with its trigger callbacks.
    void Frame() { engine.Step(Time::FIXED_DELTA_TIME); }

    static EngineOptions Options(ManualClock& clock) {
        EngineOptions options = game::GameInfo::EngineOptions(&clock);
        options.PrefsPath = std::filesystem::temp_directory_path() / "starduel-physics-bench" / "prefs.json";
        return options;
    }
};

// Argument 0: every pair of shots is a contact; 1: the layer matrix keeps shots from meeting each
// other, as the game's own matrix does.
void BM_PhysicsFrame(benchmark::State& state) {
    World world(state.range(0) != 0);
    // The warm frames fill the pools, contact lists and queues.
    bench::MeasureFramesIn<std::micro>(state, world, 200, "us_per_frame");
}
BENCHMARK(BM_PhysicsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
