#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ProjectileStats.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class ProjectileArea;
class Ship;

// One shot: flies along its forward axis, optionally weaving, homing and pulling the opposing
// ship's marker, and damages only the ship it was fired at. Built by ProjectileTemplate::Build.
class Projectile final : public engine::Component {
public:
    // Leaving this box destroys a projectile.
    static constexpr float BOUNDS_X = 6.5f;
    static constexpr float BOUNDS_Y = 8.0f;

    // The tag of a projectile's collider object.
    static inline const std::string TAG = "Projectile";

    // Authored (ProjectileTemplate).
    ProjectileStats Stats;
    // Set by ProjectileTemplate::Build.
    engine::Transform* pivot = nullptr;
    engine::Collider* projCollider = nullptr;
    engine::Rigidbody* rb = nullptr;

    bool IsEnemy() const { return _isEnemy; }
    ProjectileArea* Area() const;
    void SetArea(ProjectileArea* area);
    Ship* Target() const;

    // The damage a hit deals: the authored Damage times the share Init was given.
    float HitDamage() const { return _hitDamage; }

    void Init(Ship* target, bool left, float dmgMult, bool isEnemy);

    // The pull of a gravity shot on a marker at `targetPosition` over `dt`; zero outside reach.
    glm::vec3 GravityPull(const glm::vec3& targetPosition, float dt) const;

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    void Wave();
    void Home();
    bool OutOfBounds() const;
    bool FliesAwayFromTarget(const glm::vec3& velocity) const;
    engine::Transform* OpposingMarker() const;

    engine::Handle<Ship> _target;
    glm::vec3 _initVelocity{0.0f};
    float _waveTimer = 0.0f;
    float _hitDamage = 0.0f;
    bool _leftBehavior = false;
    bool _isEnemy = false;
    engine::Handle<ProjectileArea> _area;
};

}  // namespace game
