#pragma once
#include <glm/glm.hpp>

namespace ui {

// The game's look in one place: every screen takes its colours and sizes from here. Sizes are in
// canvas units of the 1080x1920 reference screen.
struct Theme {
    // Palette: deep space behind, bright candy colours in front.
    static constexpr glm::vec4 SPACE_TOP{0.03f, 0.04f, 0.12f, 1.0f};
    static constexpr glm::vec4 SPACE_BOTTOM{0.10f, 0.05f, 0.20f, 1.0f};
    static constexpr glm::vec4 PANEL{0.12f, 0.15f, 0.32f, 0.92f};
    // A panel that hides what is under it: popup windows.
    static constexpr glm::vec4 PANEL_SOLID{PANEL.x, PANEL.y, PANEL.z, 1.0f};
    static constexpr glm::vec4 PANEL_LIGHT{0.20f, 0.25f, 0.48f, 1.0f};
    static constexpr glm::vec4 PRIMARY{0.16f, 0.72f, 1.00f, 1.0f};    // play, confirm
    static constexpr glm::vec4 SECONDARY{1.00f, 0.42f, 0.62f, 1.0f};  // versus, highlights
    static constexpr glm::vec4 GOLD{1.00f, 0.80f, 0.22f, 1.0f};
    static constexpr glm::vec4 SUCCESS{0.36f, 0.90f, 0.46f, 1.0f};
    static constexpr glm::vec4 DANGER{1.00f, 0.30f, 0.28f, 1.0f};
    static constexpr glm::vec4 TEXT{0.97f, 0.98f, 1.00f, 1.0f};
    static constexpr glm::vec4 TEXT_DIM{0.66f, 0.72f, 0.88f, 1.0f};
    static constexpr glm::vec4 TEXT_DARK{0.08f, 0.09f, 0.20f, 1.0f};
    static constexpr glm::vec4 PLAYER_SHIP{0.25f, 0.80f, 1.00f, 1.0f};
    static constexpr glm::vec4 ENEMY_SHIP{1.00f, 0.38f, 0.30f, 1.0f};
    static constexpr glm::vec4 HIT_FLASH{1.00f, 0.15f, 0.10f, 1.0f};

    // The widest the screens get, width over height: a landscape window shows them as a centred
    // portrait column.
    static constexpr float MAX_ASPECT = 0.75f;

    // Shapes and type.
    static constexpr float CORNER_RADIUS = 36.0f;
    static constexpr float BUTTON_HEIGHT = 150.0f;
    static constexpr float SPACING = 28.0f;
    static constexpr float PADDING = 40.0f;
    static constexpr int TITLE_SIZE = 96;
    static constexpr int HEADING_SIZE = 64;
    static constexpr int BODY_SIZE = 46;
    static constexpr int SMALL_SIZE = 36;
};

}  // namespace ui
