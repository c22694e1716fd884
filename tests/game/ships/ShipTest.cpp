#include <gtest/gtest.h>

#include "engine/time/Time.h"

#include "ShipScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/Weapon.h"

namespace ships_test {
namespace {

class ShipsShip : public ShipScene {
public:
    void CountResult(bool, float, float, float) { ++results; }

protected:
    int results = 0;
};

TEST_F(ShipsShip, HitsLowerHpToZeroAndTheEndSequenceRunsOnce) {
    MakeDuel();
    manager->OnMatchResult.Subscribe<&ShipsShip::CountResult>(this);
    game::Ship& enemy = Enemy();
    enemy.Stats.hp = 100.0f;
    enemy.Init(true, true);  // full life from the new hp
    StartMatch();

    for (int i = 0; i < 3; ++i) enemy.Damage(30.0f);
    EXPECT_FLOAT_EQ(enemy.Hp(), 10.0f);
    EXPECT_EQ(enemy.LifePercentLeft(), 10);
    EXPECT_FALSE(enemy.IsDead());

    enemy.Damage(30.0f);
    enemy.Damage(30.0f);       // a second hit in the same frame
    Player().Damage(1000.0f);  // and the other ship dying too
    EXPECT_FLOAT_EQ(enemy.Hp(), 0.0f);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_FALSE(Player().IsDead());
    EXPECT_TRUE(manager->MatchEnding());

    Frames(60 * 5);
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(enemy.gameObject().ActiveSelf());  // blinked and exploded
    EXPECT_TRUE(Player().gameObject().ActiveSelf());
}

TEST_F(ShipsShip, HitsBeforeTheFightChangeNothing) {
    MakeDuel();
    const float hp = Enemy().Hp();
    Enemy().Damage(30.0f);
    EXPECT_EQ(Enemy().Hp(), hp);
    EXPECT_FALSE(Enemy().mesh->material().EmissionEnabled());
}

TEST_F(ShipsShip, AHitFlashesRedForATenthOfASecond) {
    MakeDuel();
    StartMatch();
    Enemy().Damage(1.0f);
    engine::Material& material = Enemy().mesh->material();
    EXPECT_TRUE(material.EmissionEnabled());
    EXPECT_EQ(material.Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(Player().mesh->material().EmissionEnabled());  // each ship flashes its own copy
    Frames(8);
    EXPECT_FALSE(material.EmissionEnabled());
    EXPECT_EQ(material.Color(), glm::vec4(1.0f));
}

// The tutorial completes once the player's ship leaves |x| <= 1, -4 <= y <= -2 after the fight starts.
TEST_F(ShipsShip, LeavingTheStartBoxCompletesTheTutorial) {
    MakeDuel();
    engine::Prefs& prefs = engine.GetPrefs();
    playerTarget->SetPosition({2.0f, -3.0f, 0.0f});
    Frames(60);  // outside before the fight: nothing
    EXPECT_EQ(prefs.GetInt("CompletedTuto"), 0);
    playerTarget->SetPosition({0.9f, -3.9f, 0.0f});
    Frames(60);

    StartMatch();
    Frames(60);  // moving inside the box
    EXPECT_EQ(prefs.GetInt("CompletedTuto"), 0);

    playerTarget->SetPosition({0.0f, -1.5f, 0.0f});
    Frames(120);
    EXPECT_EQ(prefs.GetInt("CompletedTuto"), 1);
}

TEST_F(ShipsShip, WeaponSwitchWrapsBothWaysEvenWithTwoEqualWeapons) {
    MakeDuel();
    game::Ship& ship = Player();
    ASSERT_EQ(ship.weapons.size(), 2u);
    ASSERT_NE(ship.weapons[0], ship.weapons[1]);
    EXPECT_FALSE(ship.weapons[1]->gameObject().ActiveSelf());

    ship.SwitchWeapon(true);
    EXPECT_EQ(ship.WeaponIndex(), 1);
    EXPECT_EQ(ship.weapon, ship.weapons[1]);
    EXPECT_EQ(ship.weapon->EnemyShip(), &Enemy());
    EXPECT_FALSE(ship.weapons[0]->gameObject().ActiveSelf());
    ship.SwitchWeapon(true);
    EXPECT_EQ(ship.WeaponIndex(), 0);
    ship.SwitchWeapon(false);
    EXPECT_EQ(ship.WeaponIndex(), 1);
    EXPECT_TRUE(ship.weapons[1]->gameObject().ActiveSelf());
}

TEST_F(ShipsShip, AShipCloseToItsGoalLandsExactlyOnIt) {
    MakeDuel();
    game::Ship& ship = Player();
    const glm::vec3 goal(0.03f, -3.0f, 0.0f);  // within speed * 1.1 * frame time
    playerTarget->SetPosition(goal);
    Frames(1);
    EXPECT_EQ(ship.transform().Position(), goal);
    EXPECT_EQ(ship.rb->Velocity(), glm::vec3(0.0f));

    // On its goal in a frame with no scaled time (a freeze): it stays, instead of heading 0/0.
    engine::Time::Current().SetTimeScale(0.0f);
    Frames(2);
    engine::Time::Current().SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(ship.transform().Position(), goal);
}

// A dodge heads one unit along the offset, kept inside x = +-maxPosX and y = 0.5..4, and drags
// the marker along.
TEST_F(ShipsShip, DodgeGoalsStayInsideTheEnemyZone) {
    MakeDuel();
    game::Ship& ship = Enemy();
    struct Case {
        glm::vec3 start;
        glm::vec3 threat;  // direction away from the threat
        glm::vec3 goal;
    };
    const float edge = ship.Stats.maxPosX;
    const Case cases[] = {
        {{-edge, 2.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {-edge, 2.0f, 0.0f}},  // pushed further left
        {{0.0f, 3.9f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 4.0f, 0.0f}},     // up, capped at 4
        {{0.0f, 0.6f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.5f, 0.0f}},    // down, floored at 0.5
    };
    for (const Case& c : cases) {
        ship.transform().SetPosition(c.start);
        ship.rb->SetVelocity(glm::vec3(0.0f));
        // Straight along the threat axis with no sideways part: both candidates are in or out.
        ship.SetDodgingType(game::Ship::DodgingType::None, c.threat);
        ASSERT_GT(glm::length(ship.MoveOffset()), 0.5f);
        Frames(1);
        EXPECT_NEAR(enemyTarget->Position().x, c.goal.x, 1e-4f) << c.start.x << "," << c.start.y;
        EXPECT_NEAR(enemyTarget->Position().y, c.goal.y, 1e-4f) << c.start.x << "," << c.start.y;
    }
}

}  // namespace
}  // namespace ships_test
