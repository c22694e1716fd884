#pragma once

namespace game {

// The game's physics layers and which of them meet. Shots only ever matter against ships, so they
// never pair with each other; the touch pads only take the touch rays, so they pair with nothing.
struct GameLayers {
    static constexpr int TOUCH_PLANE = 2;
    static constexpr int SHIP = 3;
    static constexpr int PROJECTILE = 4;

    // Names the layers and sets the collision matrix for the process; once is enough, more is
    // harmless. Every engine made from GameInfo::EngineOptions has them.
    static void Register();
};

}  // namespace game
