#pragma once
#include <string>

#include <glm/glm.hpp>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ProjectileStats.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
template <class TData>
class Template;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game {

class ProjectileArea;
struct ProjectileTemplate;
class Ship;

// One shot: flies along its forward axis, optionally weaving, homing and pulling the opposing
// ship's marker, and damages only the ship it was fired at. Built by ProjectileTemplate::Build;
// shots are recycled (see Spawn).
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
    engine::TrailRenderer* trail = nullptr;

    // A shot of `kind` at a world position and rotation, awake and ready for Init: a destroyed
    // shot of that kind taken back from its pool and reset to a new one's state, or a new copy.
    static engine::GameObject& Spawn(const engine::Template<ProjectileTemplate>& kind,
                                     const glm::vec3& position, const glm::quat& rotation);
    // Claims `count` parked shots of `kind` for Spawn to take, until Release gives the claim back.
    static void Reserve(const engine::Template<ProjectileTemplate>& kind, int count);
    static void Release(const engine::Template<ProjectileTemplate>& kind, int count);
    // The most shots of one kind alive at once from a cannon that fires every Cooldown seconds:
    // each lives until its lifetime ends or, flying straight, it leaves the playfield.
    static int MostAliveFromOneCannon(const ProjectileStats& stats);

    bool IsEnemy() const { return _life.IsEnemy; }
    ProjectileArea* Area() const;
    void SetArea(ProjectileArea* area);
    Ship* Target() const;

    // The damage a hit deals: the authored Damage times the share Init was given.
    float HitDamage() const { return _life.HitDamage; }

    void Init(Ship* target, bool left, float dmgMult, bool isEnemy);

    // The pull of a gravity shot on a marker at `targetPosition` over `dt`; zero outside reach.
    glm::vec3 GravityPull(const glm::vec3& targetPosition, float dt) const;

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    // What one flight sets; a recycled shot starts from these defaults again.
    struct Life {
        engine::Handle<Ship> Target;
        glm::vec3 InitVelocity{0.0f};
        float WaveTimer = 0.0f;
        float HitDamage = 0.0f;
        bool LeftBehavior = false;
        bool IsEnemy = false;
        engine::Handle<ProjectileArea> Area;
    };

    // Back to a new shot's state: the authored stats, the flight, the body's velocity and the trail.
    void ResetForReuse(const ProjectileStats& stats);
    void Wave();
    void Home();
    bool OutOfBounds() const;
    bool FliesAwayFromTarget(const glm::vec3& velocity) const;
    engine::Transform* OpposingMarker() const;

    Life _life;
};

}  // namespace game
