/*
 * Runs KySceneLoader in a game of two scenes, the first holding the loader and the second standing
 * for the real game. The loader waits for the service's start-up to finish and then moves on, so
 * the tests vary the order of loading the scene, stepping frames and calling Initialize, and watch
 * the active scene's index.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "analytics/KySceneLoader.h"
#include "analytics/Orvesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace analytics {
namespace {

class AnalyticsSceneLoaderTest : public AnalyticsFixture {
protected:
    // Scenes are numbered in the order they are added, so "Start" is 0 and "Game" is 1.
    AnalyticsSceneLoaderTest() {
        engine.Scenes().AddScene("Start", [](engine::Scene&) {
            engine::GameObject::Create("Loader").AddComponent<KySceneLoader>();
        });
        engine.Scenes().AddScene("Game", [](engine::Scene&) { engine::GameObject::Create("Board"); });
    }

    int ActiveIndex() { return engine.Scenes().ActiveScene().BuildIndex(); }
};

TEST_F(AnalyticsSceneLoaderTest, HoldsTheFirstSceneUntilTheServiceHasStarted) {
    engine.Scenes().LoadSceneNow(0);
    Frames(5);
    EXPECT_EQ(ActiveIndex(), 0);

    Orvesh::Initialize(LogPath());
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Game");
}

TEST_F(AnalyticsSceneLoaderTest, LoadsAfterTheFirstFrameWhenTheServiceRunsAlready) {
    Orvesh::Initialize(LogPath());
    engine.Scenes().LoadSceneNow(0);
    EXPECT_EQ(ActiveIndex(), 0);  // it subscribes before its first frame, not when created
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 1);
}

TEST_F(AnalyticsSceneLoaderTest, ADestroyedLoaderIsNoLongerCalled) {
    engine.Scenes().LoadSceneNow(0);
    Frames(1);
    // The frame before this lets the loader subscribe, without which there would be nothing to
    // undo. It is the scene's one root object, so front() finds it.
    engine::GameObject::Destroy(engine.Scenes().ActiveScene().RootTransforms().front()->gameObject());
    Frames(1);

    Orvesh::Initialize(LogPath());  // would reach freed memory without the unsubscribe
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 0);
}

}  // namespace
}  // namespace analytics
