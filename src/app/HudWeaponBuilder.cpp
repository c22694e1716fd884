/*
 * Builds the two weapon displays of the duel's HUD, one per player, and hands both back to the
 * caller. Each view fills the HUD and carries a WeaponHud, which is given its side and the sprite
 * library before the badge and hint are built beneath it. The builders pass the parts they create
 * to that WeaponHud and leave both groups inactive, so neither shows until something activates it.
 */
#include "app/HudWeaponBuilder.h"

#include <string>

#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/WeaponHud.h"
#include "ui/Theme.h"

namespace app {

using engine::RectTransform;
using engine::TextAlignment;
using ui::Theme;

namespace {

constexpr glm::vec2 BADGE_SIZE{440.0f, 88.0f};
constexpr float ICON_SIZE = 84.0f;
constexpr glm::vec2 HINT_SIZE{760.0f, 88.0f};

// Rows from the bottom: each badge just inside its player's name (which the HUD puts at 0.05 to
// 0.085 and 0.915 to 0.95), so a long pilot name never runs into it, and the hint inside that.
constexpr float P1_BADGE_ROW = 0.102f;
// Player two's rows mirror player one's about the middle: 1 - 0.102 = 0.898 here, and 1 - 0.152 =
// 0.848 for the hint. Change them in pairs.
constexpr float P2_BADGE_ROW = 0.898f;
constexpr float P1_HINT_ROW = 0.152f;
constexpr float P2_HINT_ROW = 0.848f;

void BuildBadge(engine::Transform& view, game::WeaponHud& hud, float row, const glm::vec4& color) {
    RectTransform& badge = UiFactory::Place(view, "Badge", {1.0f, row}, {-Theme::PADDING * 2.0f, 0.0f},
                                            BADGE_SIZE, {1.0f, 0.5f});
    RectTransform& icon = UiFactory::Place(badge.transform(), "Icon", {1.0f, 0.5f}, {0.0f, 0.0f},
                                           glm::vec2(ICON_SIZE), {1.0f, 0.5f});
    // The inset keeps the right-aligned name clear of the icon, which occupies the badge's right
    // end.
    RectTransform& name = UiFactory::Stretch(badge.transform(), "Name", {0.0f, 0.0f}, {1.0f, 1.0f},
                                             {0.0f, 0.0f, ICON_SIZE + Theme::SPACING * 0.5f, 0.0f});
    engine::Text& label =
        UiFactory::Label(name, "", Theme::SMALL_SIZE, color, TextAlignment::MiddleRight, true);
    // Text that took raycasts could catch touches meant for controls beneath it.
    label.SetRaycastTarget(false);
    hud.SetBadge(&badge.gameObject());
    hud.SetIcon(&UiFactory::Picture(icon));
    hud.SetNameText(&label);
    badge.gameObject().SetActive(false);
}

void BuildHint(engine::Transform& view, game::WeaponHud& hud, float row) {
    RectTransform& hint = UiFactory::Place(view, "Hint", {0.5f, row}, {0.0f, 0.0f}, HINT_SIZE);
    UiFactory::Panel(hint, Theme::GOLD, HINT_SIZE.y * 0.5f).SetRaycastTarget(false);
    UiFactory::Label(UiFactory::Full(hint.transform(), "Text"), game::WeaponHud::HINT_TEXT, Theme::SMALL_SIZE,
                     Theme::TEXT_DARK, TextAlignment::MiddleCenter, true)
        .SetRaycastTarget(false);
    // The group sits on the hint's root, so it covers the panel and its text together.
    hud.SetHint(&hint.gameObject().AddComponent<engine::CanvasGroup>());
    hint.gameObject().SetActive(false);
}

game::WeaponHud& BuildView(engine::Transform& parent, const std::string& name, bool p2,
                           engine::SpriteLibrary* sprites) {
    RectTransform& view = UiFactory::Full(parent, name);
    auto& hud = view.gameObject().AddComponent<game::WeaponHud>();
    hud.SetP2(p2);
    hud.SetSprites(sprites);
    BuildBadge(view.transform(), hud, p2 ? P2_BADGE_ROW : P1_BADGE_ROW,
               p2 ? Theme::ENEMY_SHIP : Theme::PLAYER_SHIP);
    BuildHint(view.transform(), hud, p2 ? P2_HINT_ROW : P1_HINT_ROW);
    return hud;
}

}  // namespace

HudWeaponBuilder::Views HudWeaponBuilder::Build(engine::Transform& hud, engine::SpriteLibrary* sprites) {
    // Braced initializers run left to right, so player one's view is created first.
    return {BuildView(hud, "P1Weapon", false, sprites), BuildView(hud, "P2Weapon", true, sprites)};
}

}  // namespace app
