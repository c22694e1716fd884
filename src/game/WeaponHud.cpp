#include "game/WeaponHud.h"

#include <glm/vec3.hpp>

#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/GameManager.h"

namespace game {

namespace {

// Only then can a double tap change anything.
bool HoldsTwoKinds(const Ship& ship) {
    for (const Weapon* weapon : ship.weapons)
        if (weapon->Stats.DisplayName != ship.weapons.front()->Stats.DisplayName) return true;
    return false;
}

bool HintLearned() {
    return engine::Prefs::Current().GetInt(WeaponHud::HINT_LEARNED_KEY) == 1;
}

}  // namespace

bool WeaponHud::HintShowing() const {
    const engine::CanvasGroup* group = hint.Get();
    return group && group->gameObject().ActiveSelf();
}

// Polled: the ship announces no switch, and one pointer comparison a frame is all it costs.
void WeaponHud::LateUpdate() {
    Ship* ship = WatchedShip();
    if (ship != _ship.Get()) Follow(ship);
    Weapon* active = ship ? ship->weapon : nullptr;
    if (active != _shownWeapon.Get()) {
        const bool switched = _shownWeapon && active;
        ShowWeapon(active);
        if (switched) {
            if (!HintLearned()) engine::Prefs::Current().SetInt(HINT_LEARNED_KEY, 1);
            HideHint();
        }
    }
    // Offered when the fight starts, so that the countdown does not eat into it.
    if (_hintOffered || !ship || !ship->Started()) return;
    _hintOffered = true;
    if (HoldsTwoKinds(*ship) && !HintLearned()) ShowHint();
}

void WeaponHud::OnDisable() {
    HideHint();  // its callbacks point at this object
    Follow(nullptr);
}

Ship* WeaponHud::WatchedShip() const {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return nullptr;
    if (!p2) return manager->PlayerShip.Get();
    return manager->VersusMode ? manager->EnemyShip.Get() : nullptr;
}

// A new match (or none): its first weapon is no switch, and it has a chance at the hint.
void WeaponHud::Follow(Ship* ship) {
    _ship = ship;
    _hintOffered = false;
    HideHint();
    ShowWeapon(nullptr);
}

void WeaponHud::ShowWeapon(Weapon* weapon) {
    _shownWeapon = weapon;
    if (engine::GameObject* shown = badge.Get()) shown->SetActive(weapon != nullptr);
    if (!weapon) return;
    if (engine::Text* label = nameText.Get()) label->SetText(weapon->Stats.DisplayName);
    engine::Image* image = icon.Get();
    if (!image) return;
    const std::string& name = weapon->Stats.Icon;
    const engine::Sprite* sprite = _sprites && !name.empty() ? &_sprites->Get(name) : nullptr;
    image->SetEnabled(sprite && *sprite);
    if (sprite) image->SetSprite(*sprite);
}

void WeaponHud::ShowHint() {
    engine::CanvasGroup* group = hint.Get();
    if (!group) return;
    group->gameObject().SetActive(true);
    group->SetAlpha(0.0f);
    engine::Transform& shape = group->transform();
    shape.SetLocalScale(glm::vec3(1.0f));
    _hintPulse = engine::Tweens::Scale(shape, glm::vec3(HINT_PULSE_SCALE), HINT_PULSE_SECONDS)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    _hintShow = engine::Tweens::Sequence()
                    .Append(engine::UiTweens::Fade(*group, 1.0f, HINT_FADE_SECONDS))
                    .AppendInterval(HINT_SECONDS - 2.0f * HINT_FADE_SECONDS)
                    .Append(engine::UiTweens::Fade(*group, 0.0f, HINT_FADE_SECONDS))
                    .OnComplete([this] { HideHint(); });
}

void WeaponHud::HideHint() {
    _hintShow.Kill(false);
    _hintPulse.Kill(false);
    if (engine::CanvasGroup* group = hint.Get()) {
        group->gameObject().SetActive(false);
        group->transform().SetLocalScale(glm::vec3(1.0f));
    }
}

}  // namespace game
