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

// The trigger zone around a ship that notices the player's projectiles coming close; the enemy's
// dodge routine steers by what it holds.
class ProjectileArea final : public engine::Component {
public:
    // Owning ship, set by the ship's builder.
    Ship* ship = nullptr;
    // Noticed projectiles inside the zone.
    std::vector<engine::Handle<Projectile>> Near;

    void Remove(Projectile& proj);

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Add(Projectile& proj);
    static Projectile* IncomingPlayerShot(engine::Collider& other);
};

}  // namespace game
