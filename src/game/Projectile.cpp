/*
 * Flies one shot from spawn to removal, with optional weaving, homing and a gravity pull on the
 * opposing marker. A shot comes new or reused from the pool through Spawn, and Init then gives it
 * its target, velocity and damage. Update steers it and FixedUpdate moves the marker, while a hit
 * on the target, leaving the bounds or the end of its lifetime destroys it. What belongs to a
 * single flight sits in _life, so a reused copy starts over by replacing that one value.
 */
#include "game/Projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/PooledTemplate.h"
#include "game/ProjectileArea.h"
#include "game/ProjectileTemplate.h"
#include "game/Ship.h"

namespace game {

namespace {

const glm::vec3 LOCAL_UP{0.0f, 1.0f, 0.0f};

}  // namespace

engine::GameObject& Projectile::Spawn(const engine::Template<ProjectileTemplate>& kind,
                                      const glm::vec3& position, const glm::quat& rotation) {
    // The callback runs on reused copies only, and before Instantiate returns, so capturing `kind`
    // by reference is enough.
    return PooledTemplate::Instantiate(kind, position, rotation, [&kind](engine::GameObject& shot) {
        if (Projectile* projectile = shot.GetComponent<Projectile>()) projectile->ResetForReuse(kind.Data());
    });
}

void Projectile::Reserve(const engine::Template<ProjectileTemplate>& kind, int count) {
    PooledTemplate::Reserve(kind, count);
}

void Projectile::Release(const engine::Template<ProjectileTemplate>& kind, int count) {
    PooledTemplate::Release(kind, count);
}

// Divides the longest time a shot may live by the cannon's cooldown and rounds up. The flight time
// is the diagonal of the bounds at Stats.Speed; with a lifetime of 2 s, a longer flight and a
// cooldown of 0.3 s, 6.67 becomes 7.
int Projectile::MostAliveFromOneCannon(const ProjectileStats& stats) {
    const float longestFlight = std::hypot(2.0f * BOUNDS_X, 2.0f * BOUNDS_Y) / stats.Speed;
    return static_cast<int>(std::ceil(std::min(stats.lifetime, longestFlight) / stats.Cooldown));
}

void Projectile::ResetForReuse(const ProjectileStats& stats) {
    Stats = stats;
    _life = Life{};
    if (rb) rb->SetVelocity(glm::vec3(0.0f));
    if (trail) trail->Clear();
}

void Projectile::Init(Ship* target, bool left, float dmgMult, bool isEnemy) {
    _life.Target = target;
    const glm::vec3 velocity = transform().Forward() * Stats.Speed;
    if (rb) rb->SetVelocity(velocity);
    // Kept as the base that Wave adds its sideways speed to, so the weaving does not build up from
    // frame to frame.
    _life.InitVelocity = velocity;
    _life.WaveTimer = 0.0f;
    _life.LeftBehavior = left;
    _life.HitDamage = Stats.Damage * dmgMult;
    _life.IsEnemy = isEnemy;
    if (Stats.maxScaleTime > 0.0f) {
        const glm::vec3 scale = transform().LocalScale();
        // The authored scale is read before this zero, since it is the size the tween grows back
        // to.
        transform().SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::Scale(transform(), scale, Stats.maxScaleTime);
    }
    // A shot flying away from its target's side can hit nothing unless it homes back.
    if (projCollider && Stats.homingDistance <= 0.0f && FliesAwayFromTarget(velocity))
        projCollider->SetEnabled(false);
    engine::GameObject::Destroy(gameObject(), Stats.lifetime);
}

ProjectileArea* Projectile::Area() const {
    return _life.Area.Get();
}

void Projectile::SetArea(ProjectileArea* area) {
    _life.Area = area;
}

Ship* Projectile::Target() const {
    return _life.Target.Get();
}

bool Projectile::FliesAwayFromTarget(const glm::vec3& velocity) const {
    const Ship* target = _life.Target.Get();
    // Without a target, a player's shot is meant for the enemy and the enemy's for the player.
    const bool targetIsEnemy = target ? target->IsEnemy() : !_life.IsEnemy;
    return targetIsEnemy ? velocity.y < 0.0f : velocity.y >= 0.0f;
}

void Projectile::Update() {
    // Wave overwrites the velocity, so it goes first and Home steers from what it wrote.
    if (Stats.waveAmplitude != 0.0f) Wave();
    if (Stats.homingPower > 0.0f) Home();
    if (pivot) pivot->Rotate(LOCAL_UP, Stats.rotationSpeed * engine::Time::Current().DeltaTime());
    if (OutOfBounds()) engine::GameObject::Destroy(gameObject());
}

void Projectile::Wave() {
    // waveFrequency divides the time, so a larger value weaves more slowly: at 0.5 a full cycle
    // takes about 3.14 s. waveAmplitude is a sideways speed, not a distance.
    _life.WaveTimer += engine::Time::Current().DeltaTime() / Stats.waveFrequency;
    const float side = _life.LeftBehavior ? -1.0f : 1.0f;  // the two sides weave in mirror image
    if (rb)
        rb->SetVelocity(_life.InitVelocity +
                        transform().Right() * (std::sin(_life.WaveTimer) * Stats.waveAmplitude * side));
}

void Projectile::Home() {
    const Ship* target = _life.Target.Get();
    if (!target || !rb) return;
    const glm::vec3 toTarget = target->transform().Position() - transform().Position();
    const float distance = glm::length(toTarget);
    // The lower limit also keeps the division by distance below away from zero.
    if (distance >= Stats.homingDistance || distance <= 1e-5f) return;
    glm::vec3 velocity =
        rb->Velocity() + toTarget / distance * Stats.homingPower * engine::Time::Current().DeltaTime();
    const float speed = glm::length(velocity);
    // Homing turns the shot without speeding it up: at Speed 4, a velocity of (0, 4) pulled by (3,
    // 0) has length 5 and is scaled by 0.8 to (2.4, 3.2).
    if (speed > 0.0f) velocity *= Stats.Speed / speed;
    rb->SetVelocity(velocity);
}

bool Projectile::OutOfBounds() const {
    const glm::vec3 position = transform().Position();
    return std::fabs(position.x) > BOUNDS_X || std::fabs(position.y) > BOUNDS_Y;
}

void Projectile::FixedUpdate() {
    if (Stats.gravityPower <= 0.0f) return;
    engine::Transform* marker = OpposingMarker();
    if (!marker) return;
    const glm::vec3 markerPosition = marker->Position();
    // The pull moves the marker, not the ship itself, by a displacement worked out for one fixed
    // step.
    marker->SetPosition(markerPosition + GravityPull(markerPosition, engine::Time::FIXED_DELTA_TIME));
}

glm::vec3 Projectile::GravityPull(const glm::vec3& targetPosition, float dt) const {
    const glm::vec3 toShot = transform().Position() - targetPosition;
    const float distance = glm::length(toShot);
    // Leaving here also avoids dividing by a gravityDistance of zero and keeps the factor below
    // from turning negative. With a gap of 4, a gravityDistance of 16 and a power of 1, the factor
    // is 0.5 and a 0.02 s step moves the marker 0.04 towards the shot.
    if (distance >= Stats.gravityDistance) return glm::vec3(0.0f);
    // Strongest close by, fading to nothing at gravityDistance.
    return toShot * (Stats.gravityPower * (1.0f - std::sqrt(distance / Stats.gravityDistance)) * dt);
}

engine::Transform* Projectile::OpposingMarker() const {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return nullptr;
    return _life.IsEnemy ? manager->PlayerShipTarget.Get() : manager->EnemyShipTarget.Get();
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    // A shot that has already hit may still get another contact before it is gone; the destroy
    // request keeps it from dealing damage twice.
    if (gameObject().IsDestroyRequested() || !other.gameObject().CompareTag(Ship::TAG)) return;
    Ship* target = _life.Target.Get();
    // The ship is looked up through the parents, so a tagged collider on a child object counts
    // too. Without a live target the shot damages nothing.
    if (!target || other.gameObject().GetComponentInParent<Ship>() != target) return;
    target->Damage(_life.HitDamage);
    engine::GameObject::Destroy(gameObject());
}

void Projectile::OnDestroy() {
    // The area may be gone before the shot, hence the check on the handle.
    if (ProjectileArea* area = _life.Area.Get()) area->Remove(*this);
}

}  // namespace game
