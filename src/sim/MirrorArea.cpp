/*
 * Tracks the enemy projectiles inside a trigger zone for the ship that dodges them. Trigger entry
 * filters a collider down to an enemy shot and may add a handle to it; trigger exit and the sweep
 * in each update take handles out again. Whenever the list becomes empty, or gets its first entry,
 * the owner's dodge is reset.
 */
#include "sim/MirrorArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "game/Projectile.h"
#include "game/Ship.h"

namespace sim {

namespace {

constexpr size_t EXPECTED_THREATS = 32;

}  // namespace

void MirrorArea::Awake() {
    Near.reserve(EXPECTED_THREATS);
}

void MirrorArea::Update() {
    DropDestroyed();
}

game::Projectile* MirrorArea::IncomingEnemyShot(engine::Collider& other) {
    // The tag test comes first, so the component lookup through the parents runs for tagged
    // colliders alone.
    if (!other.gameObject().CompareTag(game::Projectile::TAG)) return nullptr;
    game::Projectile* projectile = other.gameObject().GetComponentInParent<game::Projectile>();
    return projectile && projectile->IsEnemy() ? projectile : nullptr;
}

void MirrorArea::OnTriggerEnter(engine::Collider& other) {
    if (game::Projectile* shot = IncomingEnemyShot(other)) Add(*shot);
}

void MirrorArea::OnTriggerExit(engine::Collider& other) {
    if (game::Projectile* shot = IncomingEnemyShot(other)) Remove(engine::Handle<game::Projectile>(*shot));
}

void MirrorArea::Add(game::Projectile& shot) {
    const engine::Handle<game::Projectile> handle(shot);
    // A shot already listed is not rolled for again.
    if (std::find(Near.begin(), Near.end(), handle) != Near.end()) return;
    const float level = Owner ? Owner->PilotLevel() : 1.0f;
    // At level 0.25 the bar is 0.25^1.5 = 0.125; at level 1, or without an owner, it is 1.
    if (engine::Random::Shared().Value() > std::pow(level, 1.5f)) return;  // unnoticed for good
    Near.push_back(handle);
    // A fresh threat first stops any old dodge.
    if (Near.size() == 1 && Owner) Owner->SetDodgingType(game::Ship::DodgingType::None, glm::vec3(0.0f));
}

void MirrorArea::Remove(const engine::Handle<game::Projectile>& shot) {
    const auto it = std::find(Near.begin(), Near.end(), shot);
    if (it == Near.end()) return;
    Near.erase(it);
    StopDodgeWhenEmpty();
}

void MirrorArea::DropDestroyed() {
    if (Near.empty()) return;
    const size_t before = Near.size();
    std::erase_if(Near, [](const engine::Handle<game::Projectile>& shot) { return !shot; });
    // Resets the dodge only if this sweep removed something, not on each frame.
    if (Near.size() != before) StopDodgeWhenEmpty();
}

void MirrorArea::StopDodgeWhenEmpty() {
    if (Near.empty() && Owner) Owner->SetDodgingType(game::Ship::DodgingType::None, glm::vec3(0.0f));
}

}  // namespace sim
