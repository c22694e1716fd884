#include <cmath>
#include <ostream>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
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

std::vector<game::Projectile*> ShotsInFlight(engine::Engine& engine) {
    std::vector<game::Projectile*> shots;
    for (engine::Transform* root : engine.Scenes().ActiveScene().RootTransforms())
        for (game::Projectile* shot : root->gameObject().GetComponentsInChildren<game::Projectile>())
            if (shot->gameObject().ActiveInHierarchy()) shots.push_back(shot);
    return shots;
}

// What a match's opening looks like frame by frame: both lives, the hits taken and the shots in
// flight with what each would deal and to whom.
struct OpeningFrame {
    float PlayerHp = 0.0f;
    float EnemyHp = 0.0f;
    int PlayerHits = 0;
    int EnemyHits = 0;
    int ShotsAtPlayer = 0;
    int ShotsAtEnemy = 0;
    float DamageInFlight = 0.0f;
    friend bool operator==(const OpeningFrame&, const OpeningFrame&) = default;
};

void PrintTo(const OpeningFrame& f, std::ostream* out) {
    *out << "hp " << f.PlayerHp << "/" << f.EnemyHp << " hits " << f.PlayerHits << "/" << f.EnemyHits
         << " shots " << f.ShotsAtPlayer << "/" << f.ShotsAtEnemy << " damage " << f.DamageInFlight;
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

// A match started after another one in the same session, as the menu does, plays exactly like the
// first: nothing of the first match lingers in the recycled shots, and no ship is hit before a shot
// of its own match can reach it. The shipped catalogue brings every kind of shot.
class SecondMatch : public MatchFixture {
protected:
    static constexpr uint32_t SEED = 4242;
    static constexpr float STEP = 0.02f;  // one physics step a frame, so both openings step alike
    static constexpr int OPENING_FRAMES = 8 * 50;

    // From "FIGHT!" on, with the generator at the same state at the start of each match.
    std::vector<OpeningFrame> PlayOpening() {
        engine::Random::Shared().InitState(SEED);
        manager->StartGame();
        RunUntil([&] { return manager->PlayerShip && manager->PlayerShip->Started(); }, 6000, STEP);
        const game::Ship* player = manager->PlayerShip.Get();
        const game::Ship* enemy = manager->EnemyShip.Get();
        EXPECT_TRUE(player && enemy);
        if (!player || !enemy) return {};
        EXPECT_TRUE(ShotsInFlight(engine).empty()) << "no shot flies before the fight";
        std::vector<OpeningFrame> frames;
        for (int i = 0; i < OPENING_FRAMES && !player->IsDead() && !enemy->IsDead(); ++i) {
            engine.Step(STEP);
            frames.push_back(Look(*player, *enemy));
        }
        return frames;
    }

    OpeningFrame Look(const game::Ship& player, const game::Ship& enemy) {
        OpeningFrame frame{player.Hp(), enemy.Hp(), player.HitsTaken(), enemy.HitsTaken()};
        for (const game::Projectile* shot : ShotsInFlight(engine)) {
            const game::Ship* target = shot->Target();
            EXPECT_TRUE(target == &player || target == &enemy) << "every shot aims at a ship of this match";
            (target == &player ? frame.ShotsAtPlayer : frame.ShotsAtEnemy) += 1;
            frame.DamageInFlight += shot->HitDamage();
        }
        return frame;
    }

    void PlayToTheEnd() {
        int results = 0;
        int* sink = &results;
        manager->OnMatchResult.Subscribe(sink, [sink](bool, float, float, float) { ++*sink; });
        RunUntil([&] { return results > 0; }, 60 * 240, STEP);
        manager->OnMatchResult.Unsubscribe(sink);
        ASSERT_EQ(results, 1);
    }
};

TEST_F(SecondMatch, PlaysLikeTheFirstOneWithRecycledShots) {
    Build();
    Frames(1);
    ASSERT_TRUE(catalogue->IsUsable()) << catalogue->Error();
    Prefs().SetInt(game::GameManager::COMPLETED_TUTO_KEY, 1);  // both countdowns alike

    const std::vector<OpeningFrame> first = PlayOpening();
    ASSERT_FALSE(first.empty());
    PlayToTheEnd();
    Frames(60, STEP);
    manager->ReturnToMenu();
    Frames(1, STEP);
    EXPECT_TRUE(ShotsInFlight(engine).empty());

    const std::vector<OpeningFrame> second = PlayOpening();
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(second[i], first[i]) << "frame " << i;
    EXPECT_GT(first.back().PlayerHits + first.back().EnemyHits, 0) << "the opening saw hits";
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
