#pragma once

#include "ui/ScrollMenuType.h"

namespace engine {
class GameObject;
class SpriteLibrary;
class Transform;
}  // namespace engine

namespace ui {
class NavBarManager;
class NavBarView;
}  // namespace ui

namespace app {

// Lays out the navigation bar and wires its components: the bar along the bottom of the canvas
// with the settings, main menu and shop buttons in that order, the root manager that outlives
// scene loads, and the screens the bar switches between.
class NavBarBuilder {
public:
    // A selected button's icon rises to this height and grows by this factor; the button widens
    // from the resting weight to the selected one.
    static constexpr float SELECTED_ICON_HEIGHT = 40.0f;
    static constexpr float SELECTED_ICON_SCALE = 1.25f;
    static constexpr float REST_LAYOUT_WEIGHT = 1.0f;
    static constexpr float SELECTED_LAYOUT_WEIGHT = 1.6f;

    // At the root of the scene, so it survives scene loads; the bar's first frame starts it.
    static ui::NavBarManager& BuildManager();
    // `canvas`: the transform of the canvas to build under; build the bar after what it covers.
    // `sprites` draws the buttons' icons; without it (tests) they are plain dots.
    static ui::NavBarView& BuildBar(engine::Transform& canvas, engine::SpriteLibrary* sprites = nullptr);
    // Makes `screen` the one the bar shows while it is on `type`, fading in as it is shown.
    static void AddScreen(engine::GameObject& screen, ui::ScrollMenuType type);
};

}  // namespace app
