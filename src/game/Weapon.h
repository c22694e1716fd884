#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/WeaponStats.h"

namespace engine {
class Transform;
}

namespace game {

class Ship;

// A gun set on a ship: every cannon fires one projectile per salvo, then the weapon cools down
// for its projectile's Cooldown. Built by WeaponTemplate::Build.
class Weapon final : public engine::Component {
public:
    // Authored (WeaponTemplate).
    WeaponStats Stats;
    // Set by WeaponTemplate::Build.
    std::vector<engine::Transform*> leftCannons;
    std::vector<engine::Transform*> rightCannons;

    // Remaining cooldown, run down by a tween.
    float projectileTimer = 0.0f;

    bool IsEnemy() const { return _isEnemy; }
    void SetIsEnemy(bool enemy) { _isEnemy = enemy; }
    Ship* EnemyShip() const;
    void SetEnemyShip(Ship* ship);
    bool CanShoot() const { return _canShoot; }
    int CannonCount() const { return static_cast<int>(leftCannons.size() + rightCannons.size()); }

    void Shoot(float dmgMult);
    // Parks as many shots as this weapon can have in flight, so firing never allocates; the
    // claim goes with the weapon.
    void ReserveShots();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void FireFrom(engine::Transform& cannon, bool left, float damageShare);
    void StartCooldown(float cooldown);

    bool _isEnemy = false;
    engine::Handle<Ship> _enemyShip;
    bool _canShoot = true;
    int _reservedShots = 0;
};

}  // namespace game
