/*
 * Provides a small duel for ship tests. SetUp creates the catalogue, the manager and its two
 * target markers; a test then calls MakeDuel, which makes, initialises and arms both ships, and
 * StartMatch if they should count as started. The manager's ship pointers are the shared state:
 * MakeShip sets them, and Player() and Enemy() read them. SetOpponentLevel adjusts the computer's
 * skill through the lifetime gold total.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "game/GameManager.h"
#include "game/Projectile.h"
#include "game/ProjectileTemplate.h"
#include "game/ResourcesManager.h"
#include "game/Ship.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "support/EngineFixture.h"

namespace ships_test {

// A duel without the menus: the catalogue, a match manager with its two markers, and ships made
// from the shipped templates, placed as the match start places them.
class ShipScene : public testing_support::EngineFixture {
protected:
    engine::LogCapture log;  // the manager reports the missing name pool; keep it quiet
    game::ResourcesManager* catalogue = nullptr;
    game::GameManager* manager = nullptr;
    engine::Transform* playerTarget = nullptr;
    engine::Transform* enemyTarget = nullptr;

    void SetUp() override {
        // A fixed seed makes the shared generator's draws repeat from run to run.
        engine::Random::Shared().InitState(1234);
        catalogue = &engine::GameObject::Create("Catalogue").AddComponent<game::ResourcesManager>();
        manager = &engine::GameObject::Create("GameManager").AddComponent<game::GameManager>();
        playerTarget = &engine::GameObject::Create("PlayerShipTarget").transform();
        enemyTarget = &engine::GameObject::Create("EnemyShipTarget").transform();
        // The markers are assigned before the first frame, so the manager has them by the time it
        // starts.
        manager->PlayerShipTarget = playerTarget;
        manager->EnemyShipTarget = enemyTarget;
        Frames(1);
    }

    static const game::ResourcesManager::ShipEntry& ShipEntry(const std::string& path) {
        const auto* entry = engine::Resources::Current().Load<game::ResourcesManager::ShipEntry>(path);
        EXPECT_NE(entry, nullptr) << path;
        return *entry;
    }

    // Level 1 when `strong`, 0.1 otherwise.
    void SetOpponentLevel(bool strong) { manager->SetTotalGoldSinceStart(strong ? 1000000 : 0); }

    // Puts the player at y = -3 facing up and the enemy at y = 3 facing down, each with its marker
    // on the same spot so that it has nowhere to go yet. The manager's pointer is replaced without
    // destroying the earlier ship, so a test that builds several duels removes the old ships
    // itself.
    game::Ship& MakeShip(bool enemy, const std::string& path = "Ships/00_Sparrow") {
        const glm::vec3 position(0.0f, enemy ? 3.0f : -3.0f, 0.0f);
        const glm::vec3 forward(0.0f, enemy ? -1.0f : 1.0f, 0.0f);
        engine::GameObject& object = ShipEntry(path).Instantiate(
            position, engine::Transform::LookRotation(forward, {0, 0, -1}), &manager->transform());
        game::Ship& ship = *object.GetComponent<game::Ship>();
        (enemy ? manager->EnemyShip : manager->PlayerShip) = &ship;
        (enemy ? enemyTarget : playerTarget)->SetPosition(position);
        return ship;
    }

    // Both ships initialised; the enemy flown by the computer unless `versus`.
    void MakeDuel(bool versus = true, const std::string& weapon = "Pulse Blaster") {
        // Both ships exist, and the manager points to both, before either is initialised.
        game::Ship& player = MakeShip(false);
        game::Ship& enemy = MakeShip(true);
        player.Init(false, versus);
        enemy.Init(true, versus);
        player.InitWeapons(weapon, weapon);
        enemy.InitWeapons(weapon, weapon);
    }

    // Valid only once MakeShip or MakeDuel has created the ship.
    game::Ship& Player() { return *manager->PlayerShip; }
    game::Ship& Enemy() { return *manager->EnemyShip; }

    void StartMatch() {
        Player().SetStarted(true);
        Enemy().SetStarted(true);
    }

    // Every projectile in the scene.
    static std::vector<game::Projectile*> Projectiles() {
        // Leaves out shots already marked for destruction, which can remain in the scene until the
        // frame ends. Callers can therefore destroy everything returned without requesting it
        // twice.
        std::vector<game::Projectile*> found;
        for (engine::Transform* root : engine::Engine::Current().Scenes().ActiveScene().RootTransforms())
            for (game::Projectile* p : root->gameObject().GetComponentsInChildren<game::Projectile>(true))
                if (!p->gameObject().IsDestroyRequested()) found.push_back(p);
        return found;
    }
};

}  // namespace ships_test
