#pragma once

namespace engine {
class SpriteLibrary;
class Transform;
}  // namespace engine

namespace game {
class WeaponHud;
}  // namespace game

namespace app {

// Lays out each player's active weapon (icon and name) on a row of its own just inside their name
// by the life bar, with the double-tap hint inside that, and wires the two views: player 1's at
// the bottom, player 2's at the top (shown in versus only).
class HudWeaponBuilder {
public:
    struct Views {
        game::WeaponHud& P1;
        game::WeaponHud& P2;
    };

    // `hud`: the in-match UI root, full screen. `sprites` draws the weapon icons; null in tests
    // without a renderer.
    static Views Build(engine::Transform& hud, engine::SpriteLibrary* sprites);
};

}  // namespace app
