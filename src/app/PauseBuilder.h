#pragma once
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {
class PauseMenu;
class PlayerTouchArea;
class TouchArea;
}  // namespace game

namespace app {

// Lays out the pause screen ("PAUSED", "Resume", "Quit to menu") over the playfield and wires its
// component, which listens for Escape and the loss of focus by itself. The screen starts hidden.
class PauseBuilder {
public:
    // `canvas`: the transform of the canvas (or a full-screen rect under it) to build under; build
    // it after the HUD and the freeze overlay so it draws on top. `touchArea` and `pads`: the
    // playfield's touch input, kept from the match while paused.
    static game::PauseMenu& Build(engine::Transform& canvas, game::TouchArea* touchArea,
                                  std::vector<engine::Handle<game::PlayerTouchArea>> pads);
};

}  // namespace app
