#include <cmath>

#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/time/Time.h"
#include "game/Projectile.h"
#include "game/Ship.h"
#include "game/match/MatchFixture.h"

namespace match_test {
namespace {

using MatchPlaythrough = MatchFixture;

game::Projectile* FirstShotInFlight(engine::Engine& engine) {
    for (engine::Transform* root : engine.Scenes().ActiveScene().RootTransforms())
        for (game::Projectile* shot : root->gameObject().GetComponentsInChildren<game::Projectile>())
            if (shot->gameObject().ActiveInHierarchy()) return shot;
    return nullptr;
}

struct Results {
    int count = 0;
    bool win = false;
    float time = 0.0f;
    float lifeLeft = 0.0f;
    float enemyLifeTaken = 0.0f;
};

// A whole single-player match on the manual clock: the computer pilot against a player who sweeps
// the ship left and right, through the intro, the countdown and the fight to the explosion.
TEST_F(MatchPlaythrough, SinglePlayerMatchRunsToTheExplosionOnce) {
    AddShip("Sparrow", 0, true);
    AddShip("Hornet", 400, true);
    AddWeapon("Pulse", 0, true);
    AddWeapon("Needle", 300, true);
    Build();
    Results results;
    Results* sink = &results;
    manager->OnMatchResult.Subscribe(sink, [sink](bool win, float time, float lifeLeft, float taken) {
        ++sink->count;
        *sink = {sink->count, win, time, lifeLeft, taken};
    });
    Frames(1);

    manager->StartGame();
    RunUntil([&] { return manager->PlayerShip && manager->PlayerShip->Started(); });
    ASSERT_TRUE(manager->PlayerShip && manager->PlayerShip->Started());
    EXPECT_TRUE(manager->EnemyShip->Started());
    const engine::Handle<game::Ship> player = manager->PlayerShip;
    const engine::Handle<game::Ship> enemy = manager->EnemyShip;

    // The fight: the player sweeps; watch for the freeze at "FINISH!".
    engine::Time& time = engine::Time::Current();
    pad1->StartTouch({0.0f, -3.0f});
    float sweep = 0.0f;
    int frozenFrames = 0;
    float frozenRealSeconds = 0.0f;
    bool sawFinish = false;
    bool sawShot = false;
    glm::vec3 frozenShot{0.0f};
    engine::Handle<game::Projectile> shot;
    for (int frame = 0; frame < 60 * 90 && results.count == 0; ++frame) {
        sweep += testing_support::FRAME;
        pad1->SetTouchPos({1.5f * std::sin(sweep * 2.0f), -3.0f});
        engine.Step(testing_support::FRAME);
        if (time.TimeScale() == 0.0f && !sawFinish) {
            sawFinish = true;
            EXPECT_EQ(centreText->GetText(), "FINISH!");
            EXPECT_TRUE(freezeOverlay->Enabled());
            EXPECT_FALSE(player->Started());
            EXPECT_FALSE(enemy->Started());
            if (game::Projectile* any = FirstShotInFlight(engine)) {
                shot = any;
                sawShot = true;
                frozenShot = any->transform().Position();
            }
        }
        if (time.DeltaTime() == 0.0f && time.UnscaledDeltaTime() > 0.0f) {
            ++frozenFrames;
            frozenRealSeconds += time.UnscaledDeltaTime();
            if (shot) {
                EXPECT_EQ(shot->transform().Position(), frozenShot) << "shots stand still";
            }
        }
    }
    ASSERT_TRUE(sawFinish) << "nobody died within 90 seconds";
    ASSERT_EQ(results.count, 1);
    EXPECT_TRUE(sawShot) << "a shot was in flight at the freeze";
    EXPECT_NEAR(frozenRealSeconds, 1.0f, 1e-4f);
    EXPECT_EQ(frozenFrames, 60);
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);

    const game::Ship& loser = results.win ? *enemy : *player;
    const game::Ship& winner = results.win ? *player : *enemy;
    EXPECT_TRUE(loser.IsDead());
    EXPECT_FALSE(loser.gameObject().ActiveSelf()) << "the loser blew up";
    EXPECT_TRUE(winner.gameObject().ActiveSelf());
    EXPECT_GT(results.time, 0.0f);
    EXPECT_FLOAT_EQ(results.lifeLeft, static_cast<float>(player->LifePercentLeft()));
    EXPECT_FLOAT_EQ(results.enemyLifeTaken, 100.0f - static_cast<float>(enemy->LifePercentLeft()));
    EXPECT_EQ(Prefs().GetInt("CompletedTuto"), 1);
    EXPECT_EQ(centreText->GetText(), "");
    EXPECT_FALSE(freezeOverlay->Enabled());

    // However long the result waits, the end sequence does not run again.
    Frames(300);
    EXPECT_EQ(results.count, 1);

    manager->ReturnToMenu();
    Frames(1);
    EXPECT_FALSE(player);
    EXPECT_FALSE(enemy);
    EXPECT_EQ(FirstShotInFlight(engine), nullptr);
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(ingame->ActiveSelf());
    EXPECT_FALSE(playerTarget->gameObject().ActiveSelf());
}

// The shipped catalogue, loaded from its folders as the game does, carries a match to its end.
TEST_F(MatchPlaythrough, ShippedCatalogueLoadsAndPlaysAMatch) {
    engine::LogCapture log;
    Build();  // no authored lists: the catalogue loads its folders
    Frames(1);
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_NE(entry.Level, engine::LogLevel::Error) << entry.Message;
    ASSERT_TRUE(catalogue->IsUsable()) << catalogue->Error();
    EXPECT_EQ(manager->Gold(), 200);
    EXPECT_EQ(manager->SelectedShip(), catalogue->Ships.front()->Data().displayName);

    Results results;
    Results* sink = &results;
    manager->OnMatchResult.Subscribe(sink, [sink](bool, float, float, float) { ++sink->count; });
    manager->StartGame();
    pad1->StartTouch({0.0f, -3.0f});
    float sweep = 0.0f;
    for (int frame = 0; frame < 60 * 240 && results.count == 0; ++frame) {
        sweep += testing_support::FRAME;
        pad1->SetTouchPos({2.0f * std::sin(sweep * 1.5f), -3.0f + std::sin(sweep * 0.7f)});
        engine.Step(testing_support::FRAME);
    }
    EXPECT_EQ(results.count, 1);
}

}  // namespace
}  // namespace match_test
