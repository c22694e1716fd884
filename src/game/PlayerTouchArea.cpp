/*
 * Turns finger events into ship control. A press is checked at once for a double tap, which
 * switches the weapon, while dragging is only stored as two positions. Update later hands their
 * difference to the GameManager and runs the tap timer down.
 */
#include "game/PlayerTouchArea.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/Ship.h"

namespace game {

void PlayerTouchArea::StartTouch(glm::vec2 pos) {
    _touchPos = pos;
    _startTouchPos = pos;
    CheckDoubleTap();
    _moving = true;
}

void PlayerTouchArea::StopTouch() {
    _moving = false;
}

void PlayerTouchArea::SetTouchPos(glm::vec2 pos) {
    _touchPos = pos;
}

void PlayerTouchArea::CheckDoubleTap() {
    if (_doubleTapTimer > 0.0f && glm::distance(_touchPos, _doubleTapPos) <= DOUBLE_TAP_DISTANCE) {
        // Closing the window makes a third quick tap start a new pair instead of switching again.
        _doubleTapTimer = 0.0f;
        GameManager* manager = GameManager::Instance();
        if (!manager) return;
        if (Ship* ship = (p2 ? manager->EnemyShip : manager->PlayerShip).Get()) ship->SwitchWeapon(true);
        return;
    }
    _doubleTapTimer = _doubleTapDuration;
    _doubleTapPos = _touchPos;
}

void PlayerTouchArea::Update() {
    if (_moving) {
        if (GameManager* manager = GameManager::Instance())
            manager->MoveTarget(p2, _touchPos - _startTouchPos);
        // A finger at 2, 5, then 6 gives moves of 3 and 1.
        _startTouchPos = _touchPos;
    }
    if (_doubleTapTimer > 0.0f)
        _doubleTapTimer = std::max(_doubleTapTimer - engine::Time::Current().DeltaTime(), 0.0f);
}

}  // namespace game
