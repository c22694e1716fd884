#pragma once
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

// One pointer (a finger, or the mouse's left button) as the event system tracks it. Positions are
// screen pixels with the origin at the bottom-left, like Input's.
struct PointerEventData {
    int PointerId = 0;
    glm::vec2 Position{0.0f};
    glm::vec2 Delta{0.0f};  // since the previous frame
    glm::vec2 PressPosition{0.0f};
    glm::vec2 ScrollDelta{0.0f};  // wheel steps this frame, mouse only
    // The top-most raycast target under the pointer this frame.
    Handle<GameObject> CurrentRaycast;
    // The object that took the pointer-enter event, and that still has it.
    Handle<GameObject> PointerEnter;
    // The object that took the pointer-down (or would take the click), while pressed.
    Handle<GameObject> PointerPress;
    // The raycast target under the pointer when it went down.
    Handle<GameObject> RawPointerPress;
    // The object that takes this press's drag events, while pressed.
    Handle<GameObject> PointerDrag;
    bool Dragging = false;
    // Cleared when the press turns into a drag of another object: no click then.
    bool EligibleForClick = false;

    bool IsPointerMoving() const { return Delta.x != 0.0f || Delta.y != 0.0f; }
};

}  // namespace engine
