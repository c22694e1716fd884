#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Ship.h"
#include "game/Weapon.h"

namespace engine {
class SpriteLibrary;
}

namespace game {

// One player's active weapon beside their life bar: its icon and name, following every switch.
// When a match's fight starts with the player holding two different weapons, a pulsing hint
// teaches the double tap for a few seconds; once the player has switched, it never shows again.
class WeaponHud final : public engine::Component {
public:
    // Preference-store key: 1 once a player has switched weapons (absent = 0).
    static constexpr std::string_view HINT_LEARNED_KEY = "Hint_DoubleTap_Learned";
    static constexpr std::string_view HINT_TEXT = "Double-tap to switch weapons";
    static constexpr float HINT_SECONDS = 4.0f;  // fades included
    static constexpr float HINT_FADE_SECONDS = 0.3f;
    static constexpr float HINT_PULSE_SCALE = 1.08f;
    static constexpr float HINT_PULSE_SECONDS = 0.4f;  // each way

    // Authored: player 2's view follows the top ship and shows only in versus.
    void SetP2(bool isP2) { p2 = isP2; }
    // Scene references: the icon and name (under `badge`, hidden while there is no weapon to
    // show) and the hint, a group that fades as a whole. All below this component's object,
    // which stays active for the match.
    void SetBadge(engine::GameObject* object) { badge = object; }
    void SetIcon(engine::Image* image) { icon = image; }
    void SetNameText(engine::Text* text) { nameText = text; }
    void SetHint(engine::CanvasGroup* group) { hint = group; }
    // Where weapon icons are looked up by name; null (no renderer) leaves the icon blank.
    void SetSprites(engine::SpriteLibrary* sprites) { _sprites = sprites; }

    // The weapon on show; null when none.
    const Weapon* ShownWeapon() const { return _shownWeapon.Get(); }
    bool HintShowing() const;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    Ship* WatchedShip() const;
    void Follow(Ship* ship);
    void ShowWeapon(Weapon* weapon);
    void ShowHint();
    void HideHint();

    bool p2 = false;
    engine::Handle<engine::GameObject> badge;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::CanvasGroup> hint;
    engine::SpriteLibrary* _sprites = nullptr;
    engine::Handle<Ship> _ship;  // the ship of the match on show
    engine::Handle<Weapon> _shownWeapon;
    bool _hintOffered = false;  // this match has had its chance at the hint
    engine::Sequence _hintShow;
    engine::Tween _hintPulse;
};

}  // namespace game
