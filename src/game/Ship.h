#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/resources/Template.h"
#include "engine/routine/Routine.h"
#include "game/ShipStats.h"

namespace engine {
class CircleCollider;
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class Projectile;
class ProjectileArea;
class Weapon;

// One duellist: follows its target marker, faces its opponent, fires its active weapon whenever
// it is ready, takes hits, and on death hands over to the match's end sequence. The enemy ship in
// single-player is flown by three routines (wandering, weapon switching, dodging).
// Built by ShipTemplate::Build.
class Ship final : public engine::Component {
public:
    enum class DodgingType { None = 0, Left = -1, Right = 1 };

    // The dodge goal stays inside this band of the enemy's half.
    static constexpr float DODGE_MIN_Y = 0.5f;
    static constexpr float DODGE_MAX_Y = 4.0f;
    // Candidate dodge points outside this box are avoided.
    static constexpr float DODGE_ZONE_X = 2.5f;

    // The tag of a ship's hit collider object.
    static inline const std::string TAG = "Ship";

    // Authored (ShipTemplate).
    ShipStats Stats;
    // Filled by InitWeapons.
    Weapon* weapon = nullptr;
    std::vector<Weapon*> weapons;
    // Set by ShipTemplate::Build.
    ProjectileArea* projArea = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    engine::CircleCollider* sphereCollider = nullptr;
    engine::GameObject* hitbox = nullptr;

    bool IsEnemy() const { return _isEnemy; }
    bool IsDead() const { return _isDead; }
    // The life left this match: Init fills it to Stats.hp, hits lower it to 0.
    float Hp() const { return _hp; }
    bool Started() const { return _started; }
    void SetStarted(bool started) { _started = started; }
    Ship* EnemyShip() const { return _enemyShip.Get(); }
    DodgingType CurrentDodgingType() const { return _dodgingType; }
    const glm::vec3& MoveOffset() const { return _moveOffset; }
    int WeaponIndex() const { return _weaponIndex; }
    // Projectiles fired and hits taken this match, for balance statistics.
    int ShotsFired() const { return _shotsFired; }
    int HitsTaken() const { return _hitsTaken; }

    void Init(bool enemy, bool versusMode);
    void InitWeapons(std::string_view weaponAName, std::string_view weaponBName);
    void SwitchWeapon(bool next);
    void Shoot();
    void Damage(float damage);
    void EnableHitFeedback(bool enable) const;
    // The end sequence runs it on the match's manager.
    engine::Routine Explode();
    int LifePercentLeft() const;

    void SetRandomTarget();
    void SetDodgingType(DodgingType type, const glm::vec3& globalDirection);
    // Starts the three computer-pilot routines. Init does it for the enemy in single-player; the
    // balance simulator also flies the player's ship with them, mirrored into the player's half.
    void StartComputerPilot();
    // The pilot's level; negative (the default) follows the match's opponent level.
    void SetPilotLevel(float level) { _pilotLevel = level; }
    float PilotLevel() const;
    // The projectiles the dodge steers by, instead of projArea's (whose zone only tracks the
    // player's shots). Null restores projArea.
    void SetThreats(const std::vector<engine::Handle<Projectile>>* threats) { _threats = threats; }

    // The side a fresh dodge picks, from the ship's x, the mean x offset m of the threats (only
    // when there are any) and a uniform draw r in 0..1.
    static DodgingType ChooseDodgeSide(float x, float m, bool hasThreats, float r);
    // The reaction delay of the dodge routine at opponent level `level`.
    static float ReactionDelay(float level) { return level * 0.1f + 0.05f; }

protected:
    void Update() override;

private:
    void Face();
    void Move();
    glm::vec3 DodgeGoal() const;
    void CheckTutorialBox();
    void FlashHit();
    void Die();
    void ActivateWeapon(Weapon& active);
    bool PlaysHaptics() const;
    glm::quat VerticalRotation() const;
    engine::Transform* Marker() const;

    static engine::Routine Wander(Ship* self);
    static engine::Routine SwitchWeapons(Ship* self);
    static engine::Routine Dodge(Ship* self);
    static engine::Routine ExplodeAt(engine::Handle<Ship> self,
                                     const engine::Template<ExplosionTemplate>* effect, glm::vec3 position);
    // Picks a dodge from the tracked projectiles; returns how many it saw.
    size_t EvaluateThreats();
    size_t TrackedCount() const;
    const std::vector<engine::Handle<Projectile>>* Threats() const;
    // +1 in the enemy's half, -1 in the player's: the pilot's moves are point-mirrored through
    // the centre for the player's ship.
    float Side() const { return _isEnemy ? 1.0f : -1.0f; }
    static float GetHitFlashTimer(const engine::Object& ship);
    static void SetHitFlashTimer(engine::Object& ship, const float& value);

    float _hp = 0.0f;
    bool _isEnemy = false;
    bool _isDead = false;
    bool _started = false;
    bool _versusMode = false;
    engine::Handle<Ship> _enemyShip;
    DodgingType _dodgingType = DodgingType::None;
    int _weaponIndex = 0;
    glm::vec3 _moveOffset{0.0f};
    float _hitFlashTimer = 0.0f;  // only times the flash
    float _pilotLevel = -1.0f;
    const std::vector<engine::Handle<Projectile>>* _threats = nullptr;
    int _shotsFired = 0;
    int _hitsTaken = 0;
};

}  // namespace game
