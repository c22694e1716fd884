/*
 * Fires one shot from each cannon per salvo, then holds fire until a tween has run projectileTimer
 * down to zero. Shoot clears _canShoot, and the completion callback set in StartCooldown sets it
 * again. Shots claimed by ReserveShots are counted in _reservedShots, so OnDestroy can give back
 * the same number.
 */
#include "game/Weapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GameSounds.h"
#include "game/Projectile.h"
#include "game/ProjectileTemplate.h"
#include "game/Ship.h"

namespace game {

namespace {

const glm::vec3 PROJECTILE_UP{0.0f, 0.0f, 1.0f};

// The casts are unchecked, so only tween a Weapon with this.
constexpr engine::TweenProperty<float> PROJECTILE_TIMER{
    [](const engine::Object& weapon) { return static_cast<const Weapon&>(weapon).projectileTimer; },
    [](engine::Object& weapon, const float& value) { static_cast<Weapon&>(weapon).projectileTimer = value; }};

}  // namespace

Ship* Weapon::EnemyShip() const {
    return _enemyShip.Get();
}

void Weapon::SetEnemyShip(Ship* ship) {
    _enemyShip = ship;
}

void Weapon::Shoot(float dmgMult) {
    // Without a prefab this returns before _canShoot is cleared, so no cooldown starts.
    if (!_canShoot || !Stats.projPrefab) return;
    _canShoot = false;
    GameSounds::Shot(Stats.projPrefab->Root().Name);
    // The salvo's damage is shared among the cannons.
    const float share = dmgMult / static_cast<float>(CannonCount());
    // With dmgMult 1.5 and three cannons, each shot gets 0.5.
    for (engine::Transform* cannon : leftCannons) FireFrom(*cannon, true, share);
    for (engine::Transform* cannon : rightCannons) FireFrom(*cannon, false, share);
    StartCooldown(Stats.projPrefab->Data().Cooldown);
}

void Weapon::FireFrom(engine::Transform& cannon, bool left, float damageShare) {
    const glm::quat rotation = engine::Transform::LookRotation(cannon.Forward(), PROJECTILE_UP);
    engine::GameObject& shot = Projectile::Spawn(*Stats.projPrefab, cannon.Position(), rotation);
    if (Projectile* projectile = shot.GetComponent<Projectile>())
        projectile->Init(_enemyShip.Get(), left, damageShare, _isEnemy);
}

void Weapon::ReserveShots() {
    if (!Stats.projPrefab) return;
    const int shots = CannonCount() * Projectile::MostAliveFromOneCannon(Stats.projPrefab->Data());
    Projectile::Reserve(*Stats.projPrefab, shots);
    // Adds up over repeated calls, since OnDestroy releases the total once.
    _reservedShots += shots;
}

void Weapon::StartCooldown(float cooldown) {
    projectileTimer = cooldown;
    // The tween may finish after the weapon is gone; the handle then yields null, where a captured
    // this would dangle.
    const engine::Handle<Weapon> self(this);
    engine::Tweens::To(*this, PROJECTILE_TIMER, 0.0f, cooldown).OnComplete([self] {
        if (Weapon* weapon = self.Get()) weapon->_canShoot = true;
    });
}

void Weapon::Update() {
    if (Stats.rotationSpeed == 0.0f) return;
    const float sense = _isEnemy ? -1.0f : 1.0f;  // mirrored on the top ship
    // At rotationSpeed 90 and a 0.02 s frame, an enemy weapon turns by -1.8.
    transform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f),
                       sense * Stats.rotationSpeed * engine::Time::Current().DeltaTime());
}

void Weapon::OnDestroy() {
    if (Stats.projPrefab && _reservedShots > 0) Projectile::Release(*Stats.projPrefab, _reservedShots);
    _reservedShots = 0;
}

}  // namespace game
