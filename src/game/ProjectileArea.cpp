#include "game/ProjectileArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "game/GameManager.h"
#include "game/Projectile.h"
#include "game/Ship.h"

namespace game {

namespace {

constexpr size_t EXPECTED_THREATS = 32;

}  // namespace

void ProjectileArea::Awake() {
    Near.reserve(EXPECTED_THREATS);
}

void ProjectileArea::Start() {
    // The player's ship never dodges.
    if (!ship || !ship->IsEnemy()) gameObject().SetActive(false);
}

Projectile* ProjectileArea::IncomingPlayerShot(engine::Collider& other) {
    if (!other.gameObject().CompareTag(Projectile::TAG)) return nullptr;
    Projectile* projectile = other.gameObject().GetComponentInParent<Projectile>();
    return projectile && !projectile->IsEnemy() ? projectile : nullptr;
}

void ProjectileArea::OnTriggerEnter(engine::Collider& other) {
    if (Projectile* projectile = IncomingPlayerShot(other)) Add(*projectile);
}

void ProjectileArea::OnTriggerExit(engine::Collider& other) {
    if (Projectile* projectile = IncomingPlayerShot(other)) Remove(*projectile);
}

void ProjectileArea::Add(Projectile& proj) {
    const engine::Handle<Projectile> handle(proj);
    if (std::find(Near.begin(), Near.end(), handle) != Near.end()) return;
    const GameManager* manager = GameManager::Instance();
    const float level = manager ? manager->GetAILevel() : 1.0f;
    // Unnoticed shots are not retried: a weak opponent misses most of them for good.
    if (engine::Random::Shared().Value() > std::pow(level, 1.5f)) return;
    Near.push_back(handle);
    proj.SetArea(this);
    if (Near.size() == 1 && ship) ship->SetDodgingType(Ship::DodgingType::None, glm::vec3(0.0f));
}

void ProjectileArea::Remove(Projectile& proj) {
    const auto it = std::find(Near.begin(), Near.end(), engine::Handle<Projectile>(proj));
    if (it == Near.end()) return;
    Near.erase(it);
    proj.SetArea(nullptr);
    if (Near.empty() && ship) ship->SetDodgingType(Ship::DodgingType::None, glm::vec3(0.0f));
}

}  // namespace game
