#include <cmath>

#include <gtest/gtest.h>

#include "ShipScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/ProjectileArea.h"

namespace ships_test {
namespace {

using Side = game::Ship::DodgingType;

class ShipsAI : public ShipScene {
protected:
    // A player shot standing still at `position`.
    game::Projectile& PlayerShot(const glm::vec3& position) {
        const auto* bolt = engine::Resources::Current().Load<engine::Template<game::ProjectileTemplate>>(
            "Projectiles/00_Bolt");
        return *bolt->Instantiate(position, glm::identity<glm::quat>()).GetComponent<game::Projectile>();
    }
};

TEST_F(ShipsAI, DodgeGoesSidewaysAndAwayAvoidingTheEdges) {
    MakeDuel();
    game::Ship& ship = Enemy();
    const float s = 2.0f / std::sqrt(5.0f);  // (1, 0.5) normalised
    struct Case {
        float x;
        Side side;
        glm::vec3 threat;
        glm::vec3 offset;
    };
    const glm::vec3 fromBelow(0.0f, 1.0f, 0.0f);
    const Case cases[] = {
        {0.0f, Side::Right, fromBelow, {s, s / 2, 0}},
        {0.0f, Side::Left, fromBelow, {-s, s / 2, 0}},
        {0.0f, Side::None, fromBelow, {0, 1, 0}},
        {2.4f, Side::Right, fromBelow, {-s, s / 2, 0}},  // Q1 (3.4, y) is outside: left whatever the side
        {-2.4f, Side::Left, fromBelow, {s, s / 2, 0}},   // Q2 (-3.4, y) is outside: right
        {0.0f, Side::Right, glm::vec3(0.0f), glm::vec3(0.0f)},
    };
    for (const Case& c : cases) {
        ship.transform().SetPosition({c.x, 3.0f, 0.0f});
        ship.SetDodgingType(c.side, c.threat);
        EXPECT_EQ(ship.CurrentDodgingType(), c.side);
        EXPECT_NEAR(ship.MoveOffset().x, c.offset.x, 1e-5f) << c.x;
        EXPECT_NEAR(ship.MoveOffset().y, c.offset.y, 1e-5f) << c.x;
    }
}

TEST_F(ShipsAI, DodgeSideFollowsTheThreatsNearTheMiddleAndTheDrawOutside) {
    struct Case {
        float x, m;
        bool threats;
        float r;
        Side side;
    };
    const Case cases[] = {
        {0.0f, 0.5f, true, 0.99f, Side::Left},    // m > x + 0.1
        {0.0f, -0.5f, true, 0.01f, Side::Right},  // m < x - 0.1
        {0.0f, 0.05f, true, 0.49f, Side::Left},   // undecided: r < c = 0.5
        {0.0f, 0.05f, true, 0.51f, Side::Right},
        {0.0f, 5.0f, false, 0.51f, Side::Right},  // nothing tracked: the draw decides
        {2.0f, -5.0f, true, 0.99f, Side::Left},   // |x| >= 2: c = 1
        {-2.5f, 5.0f, true, 0.0f, Side::Right},   // c = 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::Ship::ChooseDodgeSide(c.x, c.m, c.threats, c.r), c.side)
            << c.x << " " << c.m << " " << c.r;
}

// From the moment a threat is tracked, the opponent reacts after level x 0.1 + 0.05 seconds.
TEST_F(ShipsAI, ReactionDelayGrowsWithTheLevel) {
    struct Case {
        bool strong;
        float delay;
    };
    for (const Case c : {Case{false, 0.06f}, Case{true, 0.15f}}) {
        EXPECT_FLOAT_EQ(game::Ship::ReactionDelay(c.strong ? 1.0f : 0.1f), c.delay);
        SetOpponentLevel(c.strong);
        MakeDuel(false);
        game::Ship& ship = Enemy();
        Frames(2);
        // Several shots so even the weakest level notices one.
        const glm::vec3 below = ship.transform().Position() - glm::vec3(0.0f, 0.5f, 0.0f);
        for (int i = 0; i < 200; ++i) PlayerShot(below);
        constexpr float STEP = 0.005f;
        float tracked = -1.0f, reacted = -1.0f;
        for (float t = 0.0f; t < 1.0f && reacted < 0.0f; t += STEP) {
            Frames(1, STEP);
            if (tracked < 0.0f && !ship.projArea->Near.empty()) tracked = t;
            if (tracked >= 0.0f && glm::length(ship.MoveOffset()) > 0.0f) reacted = t;
        }
        ASSERT_GE(tracked, 0.0f);
        EXPECT_GE(reacted - tracked, c.delay - 0.001f);
        EXPECT_LE(reacted - tracked, c.delay + 2 * STEP + 0.001f);
        for (game::Projectile* p : Projectiles()) engine::GameObject::Destroy(p->gameObject());
        engine::GameObject::Destroy(Player().gameObject());
        engine::GameObject::Destroy(ship.gameObject());
        Frames(1);
    }
}

// A strong opponent notices every player shot in its zone, a weak one about one in thirty.
TEST_F(ShipsAI, NoticedShareFollowsTheLevel) {
    constexpr int SHOTS = 300;
    struct Case {
        bool strong;
        int min, max;
    };
    for (const Case c : {Case{true, SHOTS, SHOTS}, Case{false, 2, 25}}) {
        SetOpponentLevel(c.strong);
        MakeDuel();  // versus: the zone tracks, nothing dodges
        for (int i = 0; i < SHOTS; ++i) PlayerShot(Enemy().transform().Position());
        Frames(3);
        const int noticed = static_cast<int>(Enemy().projArea->Near.size());
        EXPECT_GE(noticed, c.min);
        EXPECT_LE(noticed, c.max);
        EXPECT_EQ(Enemy().MoveOffset(), glm::vec3(0.0f));
        for (game::Projectile* p : Projectiles()) engine::GameObject::Destroy(p->gameObject());
        Frames(1);
        EXPECT_TRUE(Enemy().projArea->Near.empty());  // destroyed shots leave the zone
        engine::GameObject::Destroy(Player().gameObject());
        engine::GameObject::Destroy(Enemy().gameObject());
        Frames(1);
    }
}

TEST_F(ShipsAI, DodgeStopsAtOnceWhenTheLastThreatIsGone) {
    SetOpponentLevel(true);
    MakeDuel(false);
    game::Ship& ship = Enemy();
    Frames(2);
    game::Projectile& shot = PlayerShot(ship.transform().Position() - glm::vec3(0.0f, 0.5f, 0.0f));
    for (int i = 0; i < 30 && glm::length(ship.MoveOffset()) == 0.0f; ++i) Frames(1);
    ASSERT_GT(glm::length(ship.MoveOffset()), 0.0f);
    Frames(5);  // dodging

    engine::GameObject::Destroy(shot.gameObject());
    Frames(1);
    EXPECT_TRUE(ship.projArea->Near.empty());
    EXPECT_EQ(ship.MoveOffset(), glm::vec3(0.0f));
    const glm::vec3 dodgeEnd = enemyTarget->Position();
    Frames(40);
    // The marker was left where the dodge ended, so the ship settles there.
    EXPECT_EQ(enemyTarget->Position(), dodgeEnd);
    EXPECT_LT(glm::length(ship.transform().Position() - enemyTarget->Position()), 1e-3f);
}

// The game's zone on the enemy watches the player's shots; the simulator's on the player's ship
// watches the enemy's, and may drop destroyed shots only at its next Update.
TEST_F(ShipsAI, AZoneNoticesOnlyTheSideItWatches) {
    struct Case {
        bool watchesEnemyShots;
        bool dropsOnUpdate;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SetOpponentLevel(true);  // every shot in reach is noticed
        MakeDuel();
        game::Ship& ship = c.watchesEnemyShots ? Player() : Enemy();
        game::ProjectileArea& zone =
            c.watchesEnemyShots ? game::ProjectileArea::Create(ship, 1.6f, true) : *ship.projArea;
        zone.DropsDestroyedOnUpdate = c.dropsOnUpdate;
        // Inside the zone, clear of the ship's hit collider.
        const glm::vec3 near = ship.transform().Position() + glm::vec3(0.8f, 0.0f, 0.0f);
        game::Projectile& playerShot = PlayerShot(near);
        game::Projectile& enemyShot = PlayerShot(near);
        enemyShot.transform().SetRotation(engine::Transform::LookRotation({0, -1, 0}, {0, 0, 1}));
        enemyShot.Init(&Player(), true, 1.0f, true);
        enemyShot.rb->SetVelocity(glm::vec3(0.0f));
        game::Projectile& watched = c.watchesEnemyShots ? enemyShot : playerShot;
        Frames(3);
        EXPECT_TRUE(zone.gameObject().ActiveSelf());
        ASSERT_EQ(zone.Near.size(), 1u) << c.watchesEnemyShots;
        EXPECT_EQ(zone.Near.front().Get(), &watched);

        engine::GameObject::Destroy(watched.gameObject());
        Frames(1);
        EXPECT_EQ(zone.Near.size(), c.dropsOnUpdate ? 1u : 0u);
        Frames(1);
        EXPECT_TRUE(zone.Near.empty());
        for (game::Projectile* p : Projectiles()) engine::GameObject::Destroy(p->gameObject());
        engine::GameObject::Destroy(Player().gameObject());
        engine::GameObject::Destroy(Enemy().gameObject());
        Frames(1);
    }
}

TEST_F(ShipsAI, ThePlayersZoneSwitchesItselfOff) {
    MakeDuel(false);
    Frames(1);
    EXPECT_FALSE(Player().projArea->gameObject().ActiveSelf());
    EXPECT_TRUE(Enemy().projArea->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace ships_test
