#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/time/Time.h"

namespace physics_test {

// Writes "enter <other object>" / "exit <other object>" for every trigger callback it gets.
class TriggerLog : public engine::Component {
public:
    std::vector<std::string> Lines;
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }

protected:
    void OnTriggerEnter(engine::Collider& other) override {
        Lines.push_back("enter " + other.gameObject().Name());
    }
    void OnTriggerExit(engine::Collider& other) override {
        Lines.push_back("exit " + other.gameObject().Name());
    }
};

// Layers of the tests' own, named the first time a fixture is made; no game names these.
struct TestLayers {
    static constexpr int ZONE = 20;
    static constexpr int SHOT = 21;
    static constexpr int PAD = 22;
    static void Define() {
        engine::Layers::Define(ZONE, "TestZone");
        engine::Layers::Define(SHOT, "TestShot");
        engine::Layers::Define(PAD, "TestPad");
    }
};

// An engine on a manual clock whose physics the tests step by hand.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { TestLayers::Define(); }

    // What the engine does per fixed step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            physics.Step(engine::Time::FIXED_DELTA_TIME);
            physics.DeliverEvents();
        }
    }
    // A frame of no duration: no fixed step of its own, but the due destructions at its end.
    void Frame() { engine.Step(0.0f); }

    engine::ManualClock clock;
    engine::Engine engine{Options(clock)};
    engine::Physics& physics = engine.GetPhysics();

private:
    static engine::EngineOptions Options(engine::ManualClock& clock) {
        engine::EngineOptions options = engine::EngineOptions::WithClock(clock);
        // Never read or write the player's own preferences.
        options.PrefsPath = std::filesystem::temp_directory_path() / "starduel-physics-tests" / "prefs.json";
        return options;
    }
};

}  // namespace physics_test
