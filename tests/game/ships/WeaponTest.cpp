/*
 * Tests how weapons fire and how their shots fly, hit, pull, die and get reused. The fixture
 * builds weapons from altered copies of a loaded template and places single shots by hand, which a
 * test then aims with Init. Some tests check the result straight after the call, while others
 * advance frames so that movement, collisions and destruction can happen. Where a shot may be
 * destroyed in those frames, the test keeps a handle to it, which turns false once the shot is
 * gone.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ShipScene.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "game/GameLayers.h"
#include "game/ProjectileArea.h"
#include "game/Weapon.h"

namespace ships_test {
namespace {

using ProjectileTemplates = engine::Template<game::ProjectileTemplate>;
using WeaponTemplates = engine::Template<game::WeaponTemplate>;

class ShipsWeapon : public ShipScene {
protected:
    static const ProjectileTemplates& Bolt() {
        return *engine::Resources::Current().Load<ProjectileTemplates>("Projectiles/00_Bolt");
    }

    // The starter weapon with `cannons` per side firing `shot`.
    game::Weapon& MakeWeapon(const ProjectileTemplates& shot, int cannons) {
        // Data() is copied into a local, so the changes below leave the loaded weapon resource as
        // it was for other users.
        game::WeaponTemplate data =
            engine::Resources::Current().Load<WeaponTemplates>("Weapons/00_PulseBlaster")->Data();
        // Only the address is stored, so the caller's shot template must outlive every salvo of
        // this weapon.
        data.projPrefab = &shot;
        data.leftCannons.assign(static_cast<size_t>(cannons), game::CannonPlacement{});
        data.rightCannons.assign(static_cast<size_t>(cannons), game::CannonPlacement{});
        weaponTemplate = std::make_unique<WeaponTemplates>(data, &game::WeaponTemplate::Build);
        return *weaponTemplate->Instantiate().GetComponent<game::Weapon>();
    }

    // The shot is not given a target here: a test that needs one calls Init itself. A null `shot`
    // means the plain bolt.
    game::Projectile& Shot(const glm::vec3& position, const glm::vec3& forward = {0, 1, 0},
                           const ProjectileTemplates* shot = nullptr) {
        const glm::quat rotation = engine::Transform::LookRotation(forward, {0, 0, 1});
        return *(shot ? *shot : Bolt()).Instantiate(position, rotation).GetComponent<game::Projectile>();
    }

    // Owns the template of the last weapon made; another MakeWeapon call replaces it.
    std::unique_ptr<WeaponTemplates> weaponTemplate;
};

TEST_F(ShipsWeapon, ASalvoSharesItsDamageAmongTheCannons) {
    game::ProjectileTemplate data = Bolt().Data();
    data.Damage = 10.0f;
    const ProjectileTemplates shot(data, &game::ProjectileTemplate::Build);
    game::Weapon& weapon = MakeWeapon(shot, 2);

    // Two cannons per side make four shots, and the multiplier applies before the split: 10 x 1.5
    // / 4 = 3.75 each.
    weapon.Shoot(1.5f);
    const auto fired = Projectiles();
    ASSERT_EQ(fired.size(), 4u);
    for (const game::Projectile* p : fired) {
        EXPECT_FLOAT_EQ(p->HitDamage(), 3.75f);
        EXPECT_FLOAT_EQ(p->Stats.Damage, 10.0f);  // the shot's authored copy keeps its base
    }
    EXPECT_FLOAT_EQ(shot.Data().Damage, 10.0f);  // and so does the template
}

TEST_F(ShipsWeapon, CooldownHoldsTheNextSalvoAndStopsWithTime) {
    game::ProjectileTemplate data = Bolt().Data();
    data.Cooldown = 0.5f;
    const ProjectileTemplates shot(data, &game::ProjectileTemplate::Build);
    game::Weapon& weapon = MakeWeapon(shot, 1);

    weapon.Shoot(1.0f);
    // The checks fall one frame either side of the 0.5 s cooldown (frame 30), so rounding in the
    // summed frame times can't tip the result.
    Frames(29);  // 0.483 s
    EXPECT_FALSE(weapon.CanShoot());
    // Refused while cooling down: the count stays at the two shots of the first salvo, one per
    // side.
    weapon.Shoot(1.0f);
    EXPECT_EQ(Projectiles().size(), 2u);
    Frames(2);  // 0.517 s
    EXPECT_TRUE(weapon.CanShoot());

    weapon.Shoot(1.0f);
    // At time scale 0 the 120 frames, otherwise 2 s or four cooldowns, add nothing to the wait.
    engine.GetTime().SetTimeScale(0.0f);
    Frames(120);
    EXPECT_FALSE(weapon.CanShoot());
}

// A shot flying away from its target's side has no collider unless it homes.
TEST_F(ShipsWeapon, ShotsFlyingAwayFromTheirTargetCannotHit) {
    MakeDuel();
    struct Case {
        bool playerShot;
        glm::vec3 forward;
        float homingDistance;
        bool collider;
    };
    // The enemy is up and the player down, so a player's shot needs an upward heading and an
    // enemy's a downward one. Flying level, as in the fifth case, also counts as not approaching.
    const Case cases[] = {
        {true, {0, -1, 0}, 0.0f, false}, {true, {0, 1, 0}, 0.0f, true},   {true, {0, -1, 0}, 3.0f, true},
        {false, {0, 1, 0}, 0.0f, false}, {false, {1, 0, 0}, 0.0f, false}, {false, {0, -1, 0}, 0.0f, true},
    };
    for (const Case& c : cases) {
        game::Projectile& p = Shot({0, 0, 0}, c.forward);
        // Set before Init because the collider's state is checked right after it, with no frame in
        // between.
        p.Stats.homingDistance = c.homingDistance;
        p.Init(c.playerShot ? &Enemy() : &Player(), true, 1.0f, !c.playerShot);
        EXPECT_EQ(p.projCollider->Enabled(), c.collider) << c.playerShot << " " << c.forward.y;
    }
}

TEST_F(ShipsWeapon, ShotsLeavingThePlayfieldAreDestroyed) {
    const engine::Handle<game::Projectile> outside = &Shot({6.6f, 0.0f, 0.0f});
    const engine::Handle<game::Projectile> inside = &Shot({0.0f, 7.9f, 0.0f});
    Frames(1);
    EXPECT_FALSE(outside);
    EXPECT_TRUE(inside);
}

TEST_F(ShipsWeapon, GravityPullsTheOpposingMarkerOnlyWithinReach) {
    // The pull weakens with the root of distance over reach. At 1 of 2 units the factor is 1 -
    // sqrt(0.5) = 0.293, giving 0.293 x 2 x 0.02 = 0.0117 towards the shot; at 2 of 2 it is zero.
    game::Projectile& p = Shot({0.0f, 0.0f, 0.0f});
    p.Stats.gravityPower = 2.0f;
    p.Stats.gravityDistance = 2.0f;
    EXPECT_EQ(p.GravityPull({2.0f, 0.0f, 0.0f}, 0.02f), glm::vec3(0.0f));  // exactly at the distance
    const glm::vec3 pull = p.GravityPull({1.0f, 0.0f, 0.0f}, 0.02f);
    EXPECT_NEAR(pull.x, -1.0f * 2.0f * (1.0f - std::sqrt(0.5f)) * 0.02f, 1e-6f);

    // A player's shot drags the enemy's marker; the player's stays.
    p.Init(nullptr, true, 1.0f, false);
    // Holds the shot at the origin, so both markers start 1 unit away, inside the reach of 2, and
    // only the shot's side can explain why one moves and the other doesn't.
    p.rb->SetVelocity(glm::vec3(0.0f));
    enemyTarget->SetPosition({1.0f, 0.0f, 0.0f});
    playerTarget->SetPosition({0.0f, -1.0f, 0.0f});
    Frames(10);
    EXPECT_LT(enemyTarget->Position().x, 1.0f);
    EXPECT_EQ(playerTarget->Position(), glm::vec3(0.0f, -1.0f, 0.0f));
}

TEST_F(ShipsWeapon, ShotsHitOnlyTheirTarget) {
    MakeDuel();
    Player().weapon = nullptr;  // no automatic fire
    Enemy().weapon = nullptr;
    // Damage only counts once the fight has started, so without this the enemy's hp would not
    // drop.
    StartMatch();
    const float playerHp = Player().Hp(), enemyHp = Enemy().Hp();

    // Lies right on the player's ship but targets the enemy, so it must neither hurt the player
    // nor be used up.
    game::Projectile& own = Shot(Player().transform().Position());
    own.Init(&Enemy(), true, 1.0f, false);
    own.rb->SetVelocity(glm::vec3(0.0f));
    const engine::Handle<game::Projectile> ownHandle = &own;
    game::Projectile& hit = Shot(Enemy().transform().Position());
    hit.Init(&Enemy(), true, 1.0f, false);
    // Read now, because the hit destroys the shot during the frames below.
    const float damage = hit.HitDamage();
    const engine::Handle<game::Projectile> hitHandle = &hit;
    Frames(4);

    EXPECT_EQ(Player().Hp(), playerHp);
    EXPECT_TRUE(ownHandle);
    EXPECT_FLOAT_EQ(Enemy().Hp(), enemyHp - damage);
    EXPECT_FALSE(hitHandle);
}

// A shot destroyed and spawned again is the same memory, but starts as a new shot does: a spinning
// pivot and a grow-in scale as authored, its collider back on, no trail, no flight of its own.
TEST_F(ShipsWeapon, ARecycledShotStartsAsANewOne) {
    MakeDuel();
    for (const char* path : {"Projectiles/04_Shuriken", "Projectiles/05_Nova"}) {
        const ProjectileTemplates& kind = *engine::Resources::Current().Load<ProjectileTemplates>(path);
        const glm::quat away = engine::Transform::LookRotation({0, -1, 0}, {0, 0, 1});
        auto* first = game::Projectile::Spawn(kind, {0, 0, 0}, away).GetComponent<game::Projectile>();
        first->Init(&Enemy(), true, 2.0f, false);
        // Changes the shot's own stats, so that the check after respawning shows they are taken
        // from the template again.
        first->Stats.Damage = 1.0f;
        Frames(20);
        // Flying down, away from the enemy, has switched the collider off; otherwise finding it on
        // after the respawn would prove nothing.
        ASSERT_FALSE(first->projCollider->Enabled()) << path;
        engine::GameObject::Destroy(first->gameObject());
        // The destroyed shot needs this frame to get back to its pool before the next Spawn asks
        // for one.
        Frames(1);

        auto* again = game::Projectile::Spawn(kind, {1, 1, 0}, glm::identity<glm::quat>())
                          .GetComponent<game::Projectile>();
        ASSERT_EQ(again, first) << path << " comes back from its pool";
        EXPECT_TRUE(again->projCollider->Enabled());
        EXPECT_EQ(again->Target(), nullptr);
        EXPECT_EQ(again->Area(), nullptr);
        EXPECT_FALSE(again->IsEnemy());
        EXPECT_EQ(again->HitDamage(), 0.0f);
        EXPECT_EQ(again->Stats.Damage, kind.Data().Damage);
        EXPECT_EQ(again->rb->Velocity(), glm::vec3(0.0f));
        EXPECT_EQ(again->transform().LocalScale(), kind.Root().LocalScale);
        EXPECT_EQ(again->transform().Position(), glm::vec3(1, 1, 0));
        // Not every kind of shot has a pivot or a trail, so each is checked only where present.
        if (again->pivot) {
            EXPECT_EQ(again->pivot->LocalRotation(), glm::identity<glm::quat>());
        }
        if (again->trail) {
            EXPECT_EQ(again->trail->PositionCount(), 0u);
        }
    }
}

// Match after match in one scene, the weapons claim the shots the last match parked instead of
// adding as many again.
TEST_F(ShipsWeapon, LaterMatchesReuseTheShotsTheFirstReserved) {
    MakeDuel();
    size_t reserved = 0;
    // Sums cannons times the most shots one cannon can have alive, over all weapons of both ships,
    // including those not in use. The total is compared with a single kind's pool, so it relies on
    // all these weapons firing the same kind.
    for (const game::Ship* ship : {&Player(), &Enemy()})
        for (const game::Weapon* weapon : ship->weapons)
            reserved += static_cast<size_t>(weapon->CannonCount() * game::Projectile::MostAliveFromOneCannon(
                                                                        weapon->Stats.projPrefab->Data()));
    const auto& kind = *Player().weapon->Stats.projPrefab;
    // With the first duel this makes four; if each reserved afresh, the pool would end up with
    // four times the count.
    for (int match = 0; match < 3; ++match) {
        engine::GameObject::Destroy(Player().gameObject());
        engine::GameObject::Destroy(Enemy().gameObject());
        Frames(1);
        MakeDuel();
    }
    // Take empties the pool one shot at a time until it returns null, which counts what was
    // parked.
    engine::ObjectPool& pool = engine::ObjectPool::For(&kind);
    size_t parked = 0;
    while (pool.Take()) ++parked;
    EXPECT_EQ(parked, reserved);
}

// The game's worlds never pair two shots; ships and their zones meet shots.
TEST_F(ShipsWeapon, ShotsAndShipsSitOnTheGameLayers) {
    using game::GameLayers;
    GameLayers::Register();
    const engine::Physics world;  // made after the registration, as every engine of the game is
    EXPECT_TRUE(world.GetIgnoreLayerCollision(GameLayers::PROJECTILE, GameLayers::PROJECTILE));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(GameLayers::PROJECTILE, GameLayers::SHIP));
    EXPECT_TRUE(world.GetIgnoreLayerCollision(GameLayers::TOUCH_PLANE, GameLayers::SHIP));
    EXPECT_EQ(engine::Layers::NameToLayer("Projectile"), GameLayers::PROJECTILE);

    MakeDuel();
    EXPECT_EQ(Shot({0.0f, 0.0f, 0.0f}).gameObject().Layer(), GameLayers::PROJECTILE);
    EXPECT_EQ(Player().gameObject().Layer(), GameLayers::SHIP);
    // The zone shares the ship's layer, so the one pairing of ships with projectiles lets it
    // notice shots too.
    EXPECT_EQ(Player().projArea->gameObject().Layer(), GameLayers::SHIP);
}

}  // namespace
}  // namespace ships_test
