/*
 * Polls touches and the mouse once per frame and turns them into start, move and stop calls on the
 * pads. Update first settles which presses belong to the UI, then runs the three changes through
 * Apply, which collects the matching screen points and casts a ray for each to find its pad. The
 * points buffer is shared by the three changes and refilled for each one. The list of UI fingers
 * and the mouse flag carry over between frames, because a press keeps its owner until it ends.
 */
#include "game/TouchArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/EventSystem.h"
#include "game/GameLayers.h"
#include "game/PlayerTouchArea.h"

namespace game {

namespace {

constexpr int PRIMARY_BUTTON = 0;

// Searches by FingerId because a finger's index in the touch list need not stay the same between
// frames. Null means the finger is no longer listed.
const engine::Touch* FindTouch(const engine::Input& input, int fingerId) {
    for (int i = 0; i < input.TouchCount(); ++i)
        if (input.GetTouch(i).FingerId == fingerId) return &input.GetTouch(i);
    return nullptr;
}

// Without a current EventSystem no press counts as the UI's, so the pads receive them all.
bool PressGoesToUi(glm::vec2 screenPoint) {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events && events->TakesPress(screenPoint);
}

}  // namespace

// Both lists are reserved up front, so the per-frame refills need no allocation while the touches
// stay within RESERVED_TOUCHES.
void TouchArea::Awake() {
    _points.reserve(engine::Input::RESERVED_TOUCHES);
    _uiFingers.reserve(engine::Input::RESERVED_TOUCHES);
}

// The pointer events of the full screen, polled: with fingers down every phase is looked at; the
// mouse stands in for one finger when there is none.
void TouchArea::Update() {
    const engine::Input& input = engine::Input::Current();
    // Has to come before the three changes: CollectPoints reads the finger list and mouse flag set
    // here, and a press on a button would otherwise reach a pad in its first frame.
    NoteUiPresses(input);
    const bool touches = input.TouchCount() > 0;
    // With fingers down all three calls run and CollectPoints sorts the fingers by phase, so one
    // that began this frame gets StartTouch only. The mouse has no phase, so the button queries
    // choose the calls instead.
    if (touches || input.GetMouseButtonDown(PRIMARY_BUTTON)) StartTouch();
    if (touches || input.GetMouseButton(PRIMARY_BUTTON)) Move();
    if (touches || input.GetMouseButtonUp(PRIMARY_BUTTON)) StopTouch();
}

void TouchArea::StartTouch() {
    Apply(Change::Start);
}
void TouchArea::StopTouch() {
    Apply(Change::Stop);
}
void TouchArea::Move() {
    Apply(Change::Move);
}

void TouchArea::Apply(Change change) {
    const engine::TouchPhase phase = change == Change::Start  ? engine::TouchPhase::Began
                                     : change == Change::Stop ? engine::TouchPhase::Ended
                                                              : engine::TouchPhase::Moved;
    CollectPoints(phase);
    for (const glm::vec2 point : _points) {
        glm::vec2 planePoint{0.0f};
        PlayerTouchArea* pad = Hit(point, planePoint);
        // A point that meets no pad is dropped, and the remaining points are still handled.
        if (!pad) continue;
        switch (change) {
            case Change::Start:
                pad->StartTouch(planePoint);
                break;
            case Change::Stop:
                pad->StopTouch();
                break;
            case Change::Move:
                pad->SetTouchPos(planePoint);
                break;
        }
    }
}

void TouchArea::NoteUiPresses(const engine::Input& input) {
    // A finger that began this frame is judged afresh: its id may be a lifted finger's.
    std::erase_if(_uiFingers, [&input](int fingerId) {
        const engine::Touch* touch = FindTouch(input, fingerId);
        return !touch || touch->Phase == engine::TouchPhase::Began;
    });
    // Runs after the erase above, so a reused finger id is added again only if its new press also
    // lands on the UI.
    for (int i = 0; i < input.TouchCount(); ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        if (touch.Phase == engine::TouchPhase::Began && PressGoesToUi(touch.Position))
            _uiFingers.push_back(touch.FingerId);
    }
    // Changes only on a new press, so the flag still holds while the button is dragged and in the
    // frame of its release.
    if (input.GetMouseButtonDown(PRIMARY_BUTTON)) _mouseOnUi = PressGoesToUi(input.MousePosition());
}

bool TouchArea::IsUiFinger(int fingerId) const {
    return std::find(_uiFingers.begin(), _uiFingers.end(), fingerId) != _uiFingers.end();
}

// The phase filters fingers only. With no touches the single mouse position is returned whatever
// the phase, since Update has already tested the button.
void TouchArea::CollectPoints(engine::TouchPhase phase) {
    _points.clear();
    const engine::Input& input = engine::Input::Current();
    if (input.TouchCount() == 0) {
        if (!_mouseOnUi) _points.push_back(input.MousePosition());
        return;
    }
    for (int i = 0; i < input.TouchCount(); ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        if (touch.Phase == phase && !IsUiFinger(touch.FingerId)) _points.push_back(touch.Position);
    }
}

// Falls back to the main camera when shipCam is unset or gone. The mask limits the ray to the
// touch plane's layer, so colliders on other layers cannot block it. The result is also null when
// the collider that was hit has no PlayerTouchArea, so callers must test it before using
// planePoint.
PlayerTouchArea* TouchArea::Hit(glm::vec2 screenPoint, glm::vec2& planePoint) const {
    const engine::Camera* camera = shipCam.Get();
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return nullptr;
    engine::RaycastHit hit;
    const int mask = engine::Layers::MaskOf(GameLayers::TOUCH_PLANE);
    if (!engine::Physics::Current().Raycast(camera->ScreenPointToRay(screenPoint), hit, RAY_LENGTH, mask))
        return nullptr;
    if (!hit.HitCollider) return nullptr;
    planePoint = {hit.Point.x, hit.Point.y};
    return hit.HitCollider->gameObject().GetComponent<PlayerTouchArea>();
}

}  // namespace game
