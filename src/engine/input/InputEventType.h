#pragma once

namespace engine {

// The raw input vocabulary, one value per kind of platform event (key, finger, mouse, text).
enum class InputEventType {
    KeyDown,
    KeyUp,
    FingerDown,
    FingerMove,
    FingerUp,
    FingerCancel,
    MouseDown,
    MouseMove,
    MouseUp,
    MouseWheel,
    TextInput,
};

}  // namespace engine
