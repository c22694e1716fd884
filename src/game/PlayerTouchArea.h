#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace game {

// One player's touch pad on the touch plane: turns finger motion into marker moves (the marker
// moves exactly as far as the finger) and a quick double tap into a weapon switch.
class PlayerTouchArea final : public engine::Component {
public:
    static constexpr float DEFAULT_DOUBLE_TAP_DURATION = 0.25f;
    // Playfield units: in practice any two finger-downs on one pad count.
    static constexpr float DOUBLE_TAP_DISTANCE = 100.0f;

    // Authored: player 2's pad drives the enemy ship and its marker.
    void SetP2(bool isP2) { p2 = isP2; }
    bool P2() const { return p2; }
    void SetDoubleTapDuration(float seconds) { _doubleTapDuration = seconds; }

    // Finger down at `pos`, finger up, finger now at `pos` (world x, y on the touch plane).
    void StartTouch(glm::vec2 pos);
    void StopTouch();
    void SetTouchPos(glm::vec2 pos);

    bool Moving() const { return _moving; }
    bool DoubleTapWindowOpen() const { return _doubleTapTimer > 0.0f; }

protected:
    void Update() override;

private:
    void CheckDoubleTap();

    bool p2 = false;
    glm::vec2 _startTouchPos{0.0f};
    glm::vec2 _touchPos{0.0f};
    float _doubleTapTimer = 0.0f;
    float _doubleTapDuration = DEFAULT_DOUBLE_TAP_DURATION;
    glm::vec2 _doubleTapPos{0.0f};
    bool _moving = false;
};

}  // namespace game
