/*
 * Runs one fighter of a duel, for either side: each frame it turns, fires and steers toward a
 * marker, and hits wear its life down until its death ends the match. The computer pilot never
 * moves the body itself; its routines place the marker or set a dodge offset, and Move turns
 * either into velocity. Positions are mirrored by Side(), so one set of bounds written for the
 * enemy's half serves both ships. Init looks up the opponent that InitWeapons hands to the first
 * weapon, so it has to run first. Death stops the routines and bodies of both ships.
 */
#include "game/Ship.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/GameSounds.h"
#include "game/GameUI.h"
#include "game/HapticsManager.h"
#include "game/HitEvents.h"
#include "game/Projectile.h"
#include "game/ProjectileArea.h"
#include "game/ResourcesManager.h"
#include "game/Weapon.h"
#include "game/WeaponTemplate.h"

namespace game {

namespace {

constexpr float TURN_RATE = 10.0f;
constexpr float ARRIVAL_SLACK = 1.1f;
constexpr float HIT_FLASH_SECONDS = 0.1f;
// Ships face along the x/y plane, so an up vector along z is never parallel to their heading.
const glm::vec3 LOOK_UP{0.0f, 0.0f, -1.0f};
const glm::vec4 FLASH_RED{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 PLAIN_WHITE{1.0f};

// Vectors too short to have a reliable direction become zero, which callers read as no direction,
// instead of a division by zero.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// Normalised interpolation along the shorter arc.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
    // q and -q are the same rotation; a negative dot product means the blend would take the long
    // way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

// `y` as seen from the enemy's half (the player's ship passes its y mirrored).
bool InsideDodgeZone(float x, float y) {
    return std::fabs(x) <= Ship::DODGE_ZONE_X && y >= Ship::DODGE_MIN_Y && y <= Ship::DODGE_MAX_Y;
}

void PlayHaptic(engine::HapticPreset preset) {
    if (HapticsManager* haptics = HapticsManager::Instance()) haptics->PlayHaptic(preset);
}

// The keyword list gets its room now rather than at the first hit, mid-fight.
void PrepareFlash(engine::Material& material) {
    // A keyword that is already on is left alone, since the on-off pair below would switch it off.
    if (material.IsKeywordEnabled(engine::Material::EMISSION_KEYWORD)) return;
    material.EnableKeyword(engine::Material::EMISSION_KEYWORD);
    material.DisableKeyword(engine::Material::EMISSION_KEYWORD);
}

}  // namespace

// --- Set-up ---

void Ship::Init(bool enemy, bool versusMode) {
    _isEnemy = enemy;
    // Until this turns true the ship neither shoots nor takes damage, though it can already turn
    // and move.
    _started = false;
    _versusMode = versusMode;
    // The opponent is read once, here, so the manager must already hold that ship.
    if (const GameManager* manager = GameManager::Instance())
        _enemyShip = enemy ? manager->PlayerShip : manager->EnemyShip;
    _hp = Stats.hp;
    if (GameUI* ui = GameUI::Instance()) ui->UpdateLife(enemy, _hp / Stats.hp);
    // In versus mode a person steers the enemy's ship, so no pilot routines may compete for its
    // marker.
    if (enemy && !versusMode) StartComputerPilot();
    if (mesh) PrepareFlash(mesh->material());  // a private copy, so this ship's flash never tints another
}

void Ship::InitWeapons(std::string_view weaponAName, std::string_view weaponBName) {
    const ResourcesManager* catalogue = ResourcesManager::Instance();
    weapons.reserve(2);
    for (const std::string_view name : {weaponAName, weaponBName}) {
        const ResourcesManager::WeaponEntry* entry = catalogue ? catalogue->FindWeapon(name) : nullptr;
        if (!entry) {
            engine::Log::Warning("Ship " + Stats.displayName + ": no weapon named \"" + std::string(name) +
                                 "\"");
            // An unknown name costs one slot, not the set-up: the ship fights with the weapons
            // that were found.
            continue;
        }
        engine::GameObject& instance = entry->Instantiate(transform());
        if (Weapon* created = instance.GetComponent<Weapon>()) {
            created->ReserveShots();
            weapons.push_back(created);
        }
    }
    if (weapons.empty()) return;
    // Every weapon stays instantiated; switching later changes which one is active.
    for (size_t i = 1; i < weapons.size(); ++i) weapons[i]->gameObject().SetActive(false);
    _weaponIndex = 0;
    ActivateWeapon(*weapons[0]);
}

// The weapon learns its side and opponent here, so each change of weapon has to pass through this
// method.
void Ship::ActivateWeapon(Weapon& active) {
    weapon = &active;
    active.SetEnemyShip(_enemyShip.Get());
    active.SetIsEnemy(_isEnemy);
}

// --- Every frame ---

void Ship::Update() {
    Face();
    const Ship* opponent = _enemyShip.Get();
    if (_isDead || (opponent && opponent->IsDead())) return;  // a dead ship keeps turning only
    Shoot();
    Move();
    if (!_isEnemy && _started) CheckTutorialBox();
}

void Ship::Face() {
    const bool vertical = weapon && weapon->Stats.VerticalShoot;
    glm::vec3 direction;
    if (vertical) {
        // A vertical weapon faces straight across the field, up for the player and down for the
        // enemy, wherever the opponent is.
        direction = glm::vec3(0.0f, _isEnemy ? -1.0f : 1.0f, 0.0f);
    } else if (const Ship* opponent = _enemyShip.Get()) {
        direction = opponent->transform().Position() - transform().Position();
    } else {
        return;
    }
    if (glm::dot(direction, direction) < 1e-10f) return;  // no direction to look along
    const glm::quat wanted = engine::Transform::LookRotation(direction, LOOK_UP);
    // The share of the remaining turn made this frame: at 60 frames a second 10/60, about 0.17.
    // The cap stops a long frame from overshooting: 0.2 s would give 2. Vertical weapons snap at
    // once.
    const float t = vertical ? 1.0f : std::min(TURN_RATE * engine::Time::Current().DeltaTime(), 1.0f);
    transform().SetRotation(Nlerp(transform().Rotation(), wanted, t));
}

void Ship::Shoot() {
    if (!_started || !weapon) return;
    // Readiness is read before the Shoot call below, and each cannon counts as a shot: three
    // cannons add 3.
    if (weapon->CanShoot()) _shotsFired += weapon->CannonCount();
    weapon->Shoot(Stats.dmgMult);
}

// Null without a manager or when this side's marker is gone; callers then leave the ship's course
// alone.
engine::Transform* Ship::Marker() const {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return nullptr;
    return _isEnemy ? manager->EnemyShipTarget.Get() : manager->PlayerShipTarget.Get();
}

// A point one unit from the ship along the dodge, worked out anew each frame, so it keeps moving
// ahead until the bounds hold it. The player's y is flipped into the enemy's half, clamped there
// and flipped back.
glm::vec3 Ship::DodgeGoal() const {
    const glm::vec3 u = NormalizedOrZero(_moveOffset);
    const glm::vec3 position = transform().Position();
    const float side = Side();
    return {std::clamp(position.x + u.x, -Stats.maxPosX, Stats.maxPosX),
            side * std::clamp(side * (position.y + u.y), DODGE_MIN_Y, DODGE_MAX_Y), 0.0f};
}

void Ship::Move() {
    engine::Transform* marker = Marker();
    if (!marker || !rb) return;
    glm::vec3 goal = marker->Position();
    // SetDodgingType leaves the offset either zero or of unit length, so this tells a running
    // dodge from none.
    if (glm::dot(_moveOffset, _moveOffset) >= 1e-10f) {
        goal = DodgeGoal();
        marker->SetPosition(goal);  // the marker stays where the dodge ends
    }
    const glm::vec3 delta = goal - transform().Position();
    const float length = glm::length(delta);
    // At or within a frame's step of the goal: there. "At" covers a frame with no scaled time,
    // where the step is 0 and the direction would be 0/0.
    if (length <= Stats.speed * ARRIVAL_SLACK * engine::Time::Current().DeltaTime()) {
        // Snapping and stopping keeps the body from swinging back and forth across the goal. At
        // speed 5 and 60 frames a second the snap distance is 5 * 1.1 / 60, about 0.09.
        transform().SetPosition(goal);
        rb->SetVelocity(glm::vec3(0.0f));
    } else {
        rb->SetVelocity(delta / length * Stats.speed);
    }
}

// Hides the tutorial hand once the player's ship leaves the box from -1 to 1 in x and -4 to -2 in
// y. The call repeats each frame spent outside, so DisableTutoHand must tolerate that.
void Ship::CheckTutorialBox() {
    const glm::vec3 position = transform().Position();
    const bool outside = std::fabs(position.x) > 1.0f || position.y < -4.0f || position.y > -2.0f;
    if (!outside) return;
    if (GameManager* manager = GameManager::Instance()) manager->DisableTutoHand();
}

// --- Weapons ---

void Ship::SwitchWeapon(bool next) {
    if (weapons.empty()) return;
    const int count = static_cast<int>(weapons.size());
    _weaponIndex += next ? 1 : -1;
    // The index wraps both ways: with two weapons, next from 1 gives 2 and then 0, previous from 0
    // gives -1 and then 1. A lone weapon selects itself again.
    if (_weaponIndex >= count) _weaponIndex = 0;
    if (_weaponIndex < 0) _weaponIndex = count - 1;
    for (int i = 0; i < count; ++i) weapons[i]->gameObject().SetActive(i == _weaponIndex);
    ActivateWeapon(*weapons[_weaponIndex]);
    // Turned now, not at the next Face, so the new weapon already points straight for the rest of
    // this frame.
    if (weapon->Stats.VerticalShoot) transform().SetRotation(VerticalRotation());
    if (PlaysHaptics())
        PlayHaptic(_isEnemy ? engine::HapticPreset::RigidImpact : engine::HapticPreset::LightImpact);
}

glm::quat Ship::VerticalRotation() const {
    return engine::Transform::LookRotation(glm::vec3(0.0f, _isEnemy ? -1.0f : 1.0f, 0.0f), LOOK_UP);
}

// The player's ship always counts; the enemy's counts when a second person plays it.
bool Ship::PlaysHaptics() const {
    return !_isEnemy || _versusMode;
}

// --- Damage and death ---

void Ship::Damage(float damage) {
    // Hits on a dead ship are dropped, so several shots landing together cannot end the match
    // twice.
    if (_isDead || !_started) return;
    ++_hitsTaken;
    // Held at zero so the life bar's share never goes negative.
    _hp = std::max(_hp - damage, 0.0f);
    if (GameUI* ui = GameUI::Instance()) ui->UpdateLife(_isEnemy, _hp / Stats.hp);
    FlashHit();
    HitEvents::OnShipHit.Raise(transform().Position(), !_isEnemy);
    if (_isEnemy)
        GameSounds::Hit();
    else
        GameSounds::PlayerHit();
    if (_hp <= 0.0f) {
        // A fatal hit skips the lighter haptic below; the explosion plays a heavier one.
        Die();
        return;
    }
    if (PlaysHaptics())
        PlayHaptic(_isEnemy ? engine::HapticPreset::RigidImpact : engine::HapticPreset::LightImpact);
}

// The tween reaches the timer through engine::Object, so the cast holds only while FlashHit starts
// it on a Ship.
float Ship::GetHitFlashTimer(const engine::Object& ship) {
    return static_cast<const Ship&>(ship)._hitFlashTimer;
}

void Ship::SetHitFlashTimer(engine::Object& ship, const float& value) {
    static_cast<Ship&>(ship)._hitFlashTimer = value;
}

void Ship::FlashHit() {
    static constexpr engine::TweenProperty<float> HIT_FLASH{&GetHitFlashTimer, &SetHitFlashTimer};
    // Off and at once on again as the tween starts: the flash restarts with every hit, and the
    // first of overlapping flashes to end switches it off.
    EnableHitFeedback(false);
    EnableHitFeedback(true);
    // The tween reads its start value from this field, so it is filled before the tween begins.
    _hitFlashTimer = HIT_FLASH_SECONDS;
    const engine::Handle<Ship> self(this);
    // With hits at 0 s and 0.06 s, the first tween ends at 0.1 s and clears the flash 0.04 s after
    // the second hit.
    engine::Tweens::To(*this, HIT_FLASH, 0.0f, HIT_FLASH_SECONDS).OnComplete([self] {
        if (Ship* ship = self.Get()) ship->EnableHitFeedback(false);
    });
}

void Ship::EnableHitFeedback(bool enable) const {
    if (!mesh) return;
    engine::Material& material = mesh->material();
    // Switching off restores white, not a remembered colour, so the mesh's material has to be
    // white at rest.
    material.SetColor(enable ? FLASH_RED : PLAIN_WHITE);
    if (enable)
        material.EnableKeyword(engine::Material::EMISSION_KEYWORD);
    else
        material.DisableKeyword(engine::Material::EMISSION_KEYWORD);
}

void Ship::Die() {
    // With this set, Update stops calling Move on both ships. Their velocities are cleared below
    // because otherwise the bodies would drift on at their last speed.
    _isDead = true;
    Ship* opponent = _enemyShip.Get();
    if (rb) rb->SetVelocity(glm::vec3(0.0f));
    if (opponent && opponent->rb) opponent->rb->SetVelocity(glm::vec3(0.0f));
    StopAllRoutines();
    if (opponent) opponent->StopAllRoutines();
    // The argument is true when the enemy's ship is the one that died.
    if (GameManager* manager = GameManager::Instance()) manager->EndGame(_isEnemy);
}

int Ship::LifePercentLeft() const {
    // The cast cuts the fraction off, so a ship still alive with less than 1 percent reports 0.
    return static_cast<int>(_hp / Stats.hp * 100.0f);
}

engine::Routine Ship::Explode() {
    // The position is taken at the call, so the later steps need nothing from the ship until it is
    // hidden.
    return ExplodeAt(engine::Handle<Ship>(this), Stats.explosion, transform().Position());
}

// Runs on the match's manager, so it holds the ship weakly.
engine::Routine Ship::ExplodeAt(engine::Handle<Ship> self, const engine::Template<ExplosionTemplate>* effect,
                                glm::vec3 position) {
    if (effect) {
        engine::GameObject& burst = ExplosionTemplate::Spawn(*effect, position);
        engine::GameObject::Destroy(burst, 5.0f);
    }
    PlayHaptic(engine::HapticPreset::HeavyImpact);
    GameSounds::Explosion();
    HitEvents::OnShipExploded.Raise(position);
    co_await engine::WaitForSeconds(0.2f);
    // The ship stays visible for 0.2 s beneath the burst and may be destroyed in that time, hence
    // the fresh lookup.
    if (Ship* ship = self.Get()) ship->gameObject().SetActive(false);
}

// --- Computer opponent ---

void Ship::StartComputerPilot() {
    // The three loops run side by side: Wander places the marker, Dodge overrides it through the
    // offset, and the weapon changes on its own clock. Die ends them through StopAllRoutines.
    StartRoutine(Wander(this));
    StartRoutine(SwitchWeapons(this));
    StartRoutine(Dodge(this));
}

float Ship::PilotLevel() const {
    // A negative value means no level was set for this ship, so the manager's applies, or 1
    // without a manager.
    if (_pilotLevel >= 0.0f) return _pilotLevel;
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->GetAILevel() : 1.0f;
}

void Ship::SetRandomTarget() {
    engine::Transform* marker = Marker();
    if (!marker) return;
    engine::Random& random = engine::Random::Shared();
    const float x = random.Range(-Stats.maxPosX / 2.0f, Stats.maxPosX / 2.0f);
    const float y = random.Range(1.5f, Stats.maxPosY - 1.0f);
    // Drawn for the enemy's half, then mirrored for the player: y 3 becomes -3. The x range is
    // symmetric, so its flip changes nothing. The y range needs maxPosY above 2.5.
    marker->SetPosition(glm::vec3(x, y, 0.0f) * Side());
}

// Turns a direction away from danger into the offset Move follows. Of the two sidesteps at right
// angles to it, the one that stays inside the zone wins; if both or neither do, `type` decides. A
// zero direction yields a zero offset whatever the type, which is how a dodge is called off.
void Ship::SetDodgingType(DodgingType type, const glm::vec3& globalDirection) {
    _dodgingType = type;
    const glm::vec3& g = globalDirection;
    const glm::vec3 position = transform().Position();
    const float mirror = Side();
    const bool q1Inside = InsideDodgeZone(position.x + g.y, mirror * (position.y - g.x));
    const bool q2Inside = InsideDodgeZone(position.x - g.y, mirror * (position.y + g.x));
    const glm::vec3 towardQ1(g.y, -g.x, 0.0f);
    glm::vec3 side;
    if (q1Inside && !q2Inside)
        side = towardQ1;
    else if (!q1Inside && q2Inside)
        side = -towardQ1;
    else
        side = static_cast<float>(static_cast<int>(type)) * towardQ1;
    // Two parts sideways to one part away: a sidestep of (1, 0) with g (0, 1) gives about (0.89,
    // 0.45).
    _moveOffset = NormalizedOrZero(side + 0.5f * NormalizedOrZero(g));
}

Ship::DodgingType Ship::ChooseDodgeSide(float x, float m, bool hasThreats, float r) {
    if (hasThreats && std::fabs(x) < 2.0f) {
        if (m > x + 0.1f) return DodgingType::Left;
        if (m < x - 0.1f) return DodgingType::Right;
    }
    // The further right the ship, the likelier it turns left, back toward the middle.
    const float c = std::clamp((x + 2.0f) * 0.25f, 0.0f, 1.0f);
    // At x 0 the chance of left is 0.5, at 1 it is 0.75. From 2 on every r below 1 turns left, and
    // from -2 down the ship turns right.
    return r < c ? DodgingType::Left : DodgingType::Right;
}

const std::vector<engine::Handle<Projectile>>* Ship::Threats() const {
    // A list set on the ship itself takes precedence over the one its zone keeps.
    if (_threats) return _threats;
    return projArea ? &projArea->Near : nullptr;
}

size_t Ship::EvaluateThreats() {
    const std::vector<engine::Handle<Projectile>>* threats = Threats();
    // The raw list size, handles of destroyed shots included, because Dodge compares it with
    // TrackedCount, which measures the same way.
    const size_t count = threats ? threats->size() : 0;
    const glm::vec3 position = transform().Position();
    const float dt = engine::Time::Current().DeltaTime();
    glm::vec3 away(0.0f);
    float offsetX = 0.0f;
    if (threats) {
        for (const engine::Handle<Projectile>& handle : *threats) {
            const Projectile* shot = handle.Get();
            if (!shot) continue;
            const glm::vec3 shotPosition = shot->transform().Position();
            const glm::vec3 velocity = shot->rb ? shot->rb->Velocity() : glm::vec3(0.0f);
            // Measured from where the shot will be one frame from now, so fast shots are judged by
            // their course as well as their place.
            away += position - (shotPosition + velocity * dt);
            offsetX += position.x - shotPosition.x;
        }
    }
    const float m = count > 0 ? offsetX / static_cast<float>(count) : 0.0f;
    const float r = engine::Random::Shared().Value();
    // The side is chosen as if the ship sat in the enemy's half; the offset it yields is mirrored
    // back by the world-space direction `away`.
    const float mirror = Side();
    // With no live shots `away` is zero, so this clears the offset and Move follows the marker
    // again.
    SetDodgingType(ChooseDodgeSide(mirror * position.x, mirror * m, count > 0, r), NormalizedOrZero(away));
    return count;
}

size_t Ship::TrackedCount() const {
    const std::vector<engine::Handle<Projectile>>* threats = Threats();
    return threats ? threats->size() : 0;
}

engine::Routine Ship::Wander(Ship* self) {
    while (!self->_isDead) {
        self->SetRandomTarget();
        const float pause = engine::Random::Shared().Range(3.0f, 6.0f);
        co_await engine::WaitForSeconds(pause);
    }
}

engine::Routine Ship::SwitchWeapons(Ship* self) {
    while (true) {
        const float pause = engine::Random::Shared().Range(2.0f, 5.0f);
        // The wait comes first, so the opening weapon is kept for at least 2 s.
        co_await engine::WaitForSeconds(pause);
        self->SwitchWeapon(true);
        co_await engine::NextFrame();
    }
}

engine::Routine Ship::Dodge(Ship* self) {
    while (true) {
        // The chosen dodge holds until the number of tracked shots changes; the next choice then
        // lags by the pilot's reaction time. The zone clears the offset itself when its first shot
        // arrives or its last one goes, so in those cases the ship follows its marker during the
        // delay.
        const size_t seen = self->EvaluateThreats();
        while (self->TrackedCount() == seen) co_await engine::NextFrame();
        const float delay = ReactionDelay(self->PilotLevel());
        co_await engine::WaitForSeconds(delay);
    }
}

}  // namespace game
