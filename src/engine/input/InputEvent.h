#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/input/InputEventType.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One platform event as a backend reports it. Positions are screen pixels, origin bottom-left.
struct InputEvent {
    InputEventType Type = InputEventType::KeyDown;
    KeyCode Key = KeyCode::None;  // key events
    int Id = 0;                   // finger id, or mouse button 0..2
    glm::vec2 Position{0.0f};     // finger and mouse events; the wheel's delta for MouseWheel
    uint32_t TextStart = 0;       // text events: a slice of the frame's text buffer
    uint32_t TextLength = 0;
};

}  // namespace engine
