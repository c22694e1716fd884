#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/TouchPhase.h"
#include "engine/render/Camera.h"

namespace engine {
class Input;
}

namespace game {

class PlayerTouchArea;

// Turns the screen's touches (or the mouse, when no finger is down) into hits on the touch plane
// and hands them to the pad under each point. Every frame it makes each of its three changes at
// most once, so two fingers pressing in the same frame reach their pads once each.
//
// The pads lie under the UI: a finger or mouse press that begins where the UI takes presses
// (EventSystem::TakesPress: a button, not a mere backdrop) is the UI's for its whole life, its
// moves and release included, and never reaches a pad or its double tap. A press that begins on
// the playfield stays the pads' even when it slides over a button.
class TouchArea final : public engine::Component {
public:
    static constexpr float RAY_LENGTH = 100.0f;

    // Scene reference: the camera that looks at the playfield.
    void SetShipCam(engine::Camera* camera) { shipCam = camera; }

    // Each reads the current touches itself.
    void StartTouch();
    void StopTouch();
    void Move();

protected:
    void Awake() override;
    void Update() override;

private:
    enum class Change { Start, Stop, Move };

    void Apply(Change change);
    // Records the presses that began on the UI this frame and forgets the lifted ones.
    void NoteUiPresses(const engine::Input& input);
    bool IsUiFinger(int fingerId) const;
    void CollectPoints(engine::TouchPhase phase);
    // The pad under a screen point and the hit's playfield x, y; null when the ray misses.
    PlayerTouchArea* Hit(glm::vec2 screenPoint, glm::vec2& planePoint) const;

    engine::Handle<engine::Camera> shipCam;
    std::vector<glm::vec2> _points;  // reused every frame
    std::vector<int> _uiFingers;     // fingers down that began on the UI
    bool _mouseOnUi = false;         // the latest mouse press began on the UI
};

}  // namespace game
