#include <optional>

#include <gtest/gtest.h>

#include "engine/context/EngineContext.h"
#include "engine/context/PerEngine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

EngineOptions OptionsIn(const testing_support::TempFolder& folder, ManualClock& clock, const char* file) {
    EngineOptions options = EngineOptions::WithClock(clock);
    options.PrefsPath = folder.Path() / file;
    return options;
}

// Every accessor reaches the parts of the engine made last; when it ends, the one before it is
// current again, and after the last one no engine part is reachable.
TEST(EngineContextTest, TheLatestEngineIsCurrentUntilItEnds) {
    testing_support::TempFolder folder;
    ManualClock clock;
    ASSERT_FALSE(Engine::HasCurrent());
    {
        Engine outer(OptionsIn(folder, clock, "outer.json"));
        outer.Step(0.5f);
        {
            Engine inner(OptionsIn(folder, clock, "inner.json"));
            EXPECT_EQ(&Engine::Current(), &inner);
            EXPECT_EQ(&Time::Current(), &inner.GetTime());
            EXPECT_EQ(&Prefs::Current(), &inner.GetPrefs());
            EXPECT_EQ(&Physics::Current(), &inner.GetPhysics());
            EXPECT_EQ(&TweenManager::Current(), &inner.Tweens());
            EXPECT_EQ(&SceneManager::Current(), &inner.Scenes());
            EXPECT_EQ(&Resources::Current(), &inner.GetResources());
            EXPECT_EQ(Time::Current().FrameCount(), 0);
        }
        EXPECT_EQ(&Engine::Current(), &outer);
        EXPECT_EQ(&Prefs::Current(), &outer.GetPrefs());
        EXPECT_EQ(Prefs::Current().Path(), folder.Path() / "outer.json");
        EXPECT_EQ(Time::Current().FrameCount(), 1);
    }
    EXPECT_FALSE(Engine::HasCurrent());
    EXPECT_FALSE(SceneManager::HasCurrent());
    EXPECT_FALSE(Physics::HasCurrent());
    EXPECT_TRUE(Resources::Current().Root().empty());
}

// Without an engine, a tool may set one part alone; an engine's life leaves it in place.
TEST(EngineContextTest, APartSetWithoutAnEngineComesBackAfterOne) {
    testing_support::TempFolder folder;
    ManualClock clock;
    TweenManager tweens;
    TweenManager::SetCurrent(&tweens);
    {
        Engine engine(OptionsIn(folder, clock, "prefs.json"));
        EXPECT_EQ(&TweenManager::Current(), &engine.Tweens());
    }
    EXPECT_EQ(&TweenManager::Current(), &tweens);
    TweenManager::SetCurrent(nullptr);
    EXPECT_FALSE(TweenManager::HasCurrent());
}

// Engines made one after the other, even at the same address, each start the state afresh; an
// engine that ends puts the one before it back, and its state is made afresh for it too.
TEST(EngineContextTest, PerEngineStateStartsAfreshWithEachEngine) {
    testing_support::TempFolder folder;
    ManualClock clock;
    PerEngine<int> counter;
    EXPECT_EQ(++counter.Get(), 1);  // the idle context has a state of its own
    EXPECT_EQ(++counter.Get(), 2);
    for (int run = 0; run < 2; ++run) {
        std::optional<Engine> engine(std::in_place, OptionsIn(folder, clock, "prefs.json"));
        EXPECT_FALSE(counter.IsCurrent());
        EXPECT_EQ(++counter.Get(), 1);
        EXPECT_EQ(++counter.Get(), 2);
        {
            Engine inner(OptionsIn(folder, clock, "inner.json"));
            EXPECT_EQ(++counter.Get(), 1);
        }
        EXPECT_EQ(counter.Get(), 0);
    }
    EXPECT_EQ(counter.Get(), 0);
}

}  // namespace
}  // namespace engine
