#include "game/ProjectileArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "game/GameLayers.h"
#include "game/Projectile.h"
#include "game/Ship.h"
#include "game/TriggerDisc.h"

namespace game {

namespace {

// Room for every shot of a busy duel at once, so noticing one never grows the list mid-match.
constexpr size_t EXPECTED_THREATS = 512;

}  // namespace

ProjectileArea& ProjectileArea::Create(Ship& ship, float radius, bool watchesEnemyShots) {
    engine::GameObject& zone = engine::GameObject::Create("ProjectileArea", &ship.transform());
    zone.SetLayer(GameLayers::SHIP);
    TriggerDisc::Add(zone, radius);
    auto& area = zone.AddComponent<ProjectileArea>();
    // Both fields are set after AddComponent, so the test that needs them waits for Start.
    area.ship = &ship;
    area.WatchesEnemyShots = watchesEnemyShots;
    return area;
}

void ProjectileArea::Awake() {
    Near.reserve(EXPECTED_THREATS);
}

void ProjectileArea::Start() {
    // A zone serves only the ship the watched shots are fired at.
    if (!ship || ship->IsEnemy() == WatchesEnemyShots) gameObject().SetActive(false);
}

void ProjectileArea::Update() {
    if (!DropsDestroyedOnUpdate) return;  // the shots tell this zone themselves
    if (std::erase_if(Near, [](const engine::Handle<Projectile>& shot) { return !shot; }) > 0)
        StopDodgeWhenEmpty();
}

Projectile* ProjectileArea::IncomingShot(engine::Collider& other) const {
    if (!other.gameObject().CompareTag(Projectile::TAG)) return nullptr;
    Projectile* projectile = other.gameObject().GetComponentInParent<Projectile>();
    return projectile && projectile->IsEnemy() == WatchesEnemyShots ? projectile : nullptr;
}

void ProjectileArea::OnTriggerEnter(engine::Collider& other) {
    if (Projectile* projectile = IncomingShot(other)) Add(*projectile);
}

void ProjectileArea::OnTriggerExit(engine::Collider& other) {
    if (Projectile* projectile = IncomingShot(other)) Remove(*projectile);
}

void ProjectileArea::Add(Projectile& proj) {
    const engine::Handle<Projectile> handle(proj);
    // A repeated enter would leave a second handle behind, since Remove erases just one.
    if (std::find(Near.begin(), Near.end(), handle) != Near.end()) return;
    const float level = ship ? ship->PilotLevel() : 1.0f;
    // Unnoticed shots are not retried: a weak opponent misses most of them for good.
    if (engine::Random::Shared().Value() > std::pow(level, 1.5f)) return;
    Near.push_back(handle);
    if (!DropsDestroyedOnUpdate) proj.SetArea(this);
    if (Near.size() == 1 && ship) ship->SetDodgingType(Ship::DodgingType::None, glm::vec3(0.0f));
}

void ProjectileArea::Remove(Projectile& proj) {
    const auto it = std::find(Near.begin(), Near.end(), engine::Handle<Projectile>(proj));
    // Shots that went unnoticed leave the zone too, and end here.
    if (it == Near.end()) return;
    Near.erase(it);
    // With the link cut, the shot's OnDestroy does not call back here after it has left.
    proj.SetArea(nullptr);
    StopDodgeWhenEmpty();
}

void ProjectileArea::StopDodgeWhenEmpty() const {
    if (Near.empty() && ship) ship->SetDodgingType(Ship::DodgingType::None, glm::vec3(0.0f));
}

}  // namespace game
