/*
 * Builds the pause screen in two layers: an active root that carries the PauseMenu, and under it a
 * hidden panel with the backdrop, the card and the two buttons. The buttons call the menu's Resume
 * and QuitToMenu, and the menu is given the panel to show.
 */
#include "app/PauseBuilder.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/PauseMenu.h"
#include "ui/Theme.h"

namespace app {

using engine::RectTransform;
using ui::Theme;

namespace {

constexpr glm::vec2 CARD_SIZE{800.0f, 720.0f};
constexpr glm::vec4 BACKDROP{Theme::SPACE_TOP.x, Theme::SPACE_TOP.y, Theme::SPACE_TOP.z, 0.75f};

// The bottom and top edges are fractions of the card's height: Resume, from 0.40 to 0.62 of 720,
// is about 158 units high. The sides are fixed, so the buttons line up.
engine::Button& CardButton(engine::Transform& card, const std::string& name, float bottom, float top,
                           std::string_view caption, const glm::vec4& color) {
    RectTransform& rect = UiFactory::Stretch(card, name, {0.12f, bottom}, {0.88f, top});
    return UiFactory::Button(rect, caption, color, Theme::HEADING_SIZE);
}

}  // namespace

game::PauseMenu& PauseBuilder::Build(engine::Transform& canvas, game::TouchArea* touchArea,
                                     std::vector<engine::Handle<game::PlayerTouchArea>> pads) {
    // The component's object has no graphic: it stays active, listening, and lets touches through.
    RectTransform& root = UiFactory::Full(canvas, "PauseMenu");
    auto& menu = root.gameObject().AddComponent<game::PauseMenu>();
    menu.SetTouchArea(touchArea);
    menu.SetPads(std::move(pads));

    RectTransform& panel = UiFactory::Full(root.transform(), "Panel");
    UiFactory::Panel(panel, BACKDROP, 0.0f);  // a tap beside the buttons reaches nothing below
    RectTransform& card =
        UiFactory::Place(panel.transform(), "Card", glm::vec2(0.5f), glm::vec2(0.0f), CARD_SIZE);
    UiFactory::Panel(card, Theme::PANEL, Theme::CORNER_RADIUS);
    UiFactory::Caption(card.transform(), "Title", {0.0f, 0.70f}, {1.0f, 0.94f}, "PAUSED", Theme::TITLE_SIZE,
                       Theme::GOLD, true);
    CardButton(card.transform(), "Resume", 0.40f, 0.62f, "Resume", Theme::PRIMARY)
        .OnClick.Subscribe<&game::PauseMenu::Resume>(&menu);
    CardButton(card.transform(), "QuitToMenu", 0.10f, 0.32f, "Quit to menu", Theme::SECONDARY)
        .OnClick.Subscribe<&game::PauseMenu::QuitToMenu>(&menu);
    // Only the panel is switched off. Deactivating the root instead would stop the PauseMenu on it
    // from listening for the pause.
    panel.gameObject().SetActive(false);
    menu.SetPanel(&panel.gameObject());
    return menu;
}

}  // namespace app
