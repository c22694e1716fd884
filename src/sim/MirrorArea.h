#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider;
}

namespace game {
class Projectile;
class Ship;
}  // namespace game

namespace sim {

// The player's ship's dodge zone when the computer flies it: the game's zone only ever tracks
// the player's shots, so this one notices the enemy's the same way (once per shot, with chance
// level^1.5) for the ship's dodge routine.
class MirrorArea final : public engine::Component {
public:
    game::Ship* Owner = nullptr;  // the ship that dodges
    // Noticed enemy shots inside the zone.
    std::vector<engine::Handle<game::Projectile>> Near;

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Add(game::Projectile& shot);
    void Remove(const engine::Handle<game::Projectile>& shot);
    // The game's projectiles tell only their own zone when they die, so gone ones are dropped here.
    void DropDestroyed();
    void StopDodgeWhenEmpty();
    static game::Projectile* IncomingEnemyShot(engine::Collider& other);
};

}  // namespace sim
