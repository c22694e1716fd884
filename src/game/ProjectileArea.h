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

// The trigger zone around a ship that notices one side's projectiles coming close, each with
// chance level^1.5 at the ship's pilot level; the ship's dodge routine steers by what it holds. The
// game's zones watch the player's shots, so only the enemy's zone serves; the balance simulator
// gives the player's ship a zone that watches the enemy's shots.
class ProjectileArea final : public engine::Component {
public:
    // Owning ship, the one that dodges.
    Ship* ship = nullptr;
    // Whose shots the zone notices: the player's (false) or the enemy's (true).
    bool WatchesEnemyShots = false;
    // How a destroyed shot leaves Near: told by the shot as it goes (false), or dropped at the
    // zone's next Update (true), one frame later. The simulator's mirrored pilot keeps the late
    // drop its balance figures were measured with.
    bool DropsDestroyedOnUpdate = false;
    // Noticed projectiles inside the zone.
    std::vector<engine::Handle<Projectile>> Near;

    // A trigger disc of `radius` on a new child of the ship's object, for `ship`.
    static ProjectileArea& Create(Ship& ship, float radius, bool watchesEnemyShots);

    void Remove(Projectile& proj);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Add(Projectile& proj);
    void StopDodgeWhenEmpty() const;
    Projectile* IncomingShot(engine::Collider& other) const;
};

}  // namespace game
