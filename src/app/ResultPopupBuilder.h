#pragma once

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {
class PopupEndgame;
}  // namespace game

namespace app {

// Lays out the result popup over the playfield and wires its component: title, the three-line
// breakdown, the reward, the collect button and the rewarded-video button with twice the reward.
// The popup starts closed (transparent, letting touches through) and listens for the match's
// result by itself, so building it anywhere in the duel scene is enough.
class ResultPopupBuilder {
public:
    // Where the reward's coins land: the gold counter's coin icon and its amount. Without them
    // (the default: both null) the coins do not fly.
    struct GoldCounter {
        engine::RectTransform* Coin;
        engine::Text* Amount;
    };

    // `canvas`: the transform of the canvas (or a full-screen rect under it) to build under; build
    // it after the HUD so it draws on top.
    static game::PopupEndgame& Build(engine::Transform& canvas, const GoldCounter& gold = {});
};

}  // namespace app
