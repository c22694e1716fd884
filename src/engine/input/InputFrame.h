#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"

namespace engine {

// The events a backend collected for one frame, in the order they happened, plus the screen size
// when it changed. Reused frame after frame: clearing keeps the reserved storage.
class InputFrame {
public:
    static constexpr size_t RESERVED_EVENTS = 256;
    static constexpr size_t RESERVED_TEXT = 256;

    InputFrame();

    void KeyDown(KeyCode key) { Push({.Type = InputEventType::KeyDown, .Key = key}); }
    void KeyUp(KeyCode key) { Push({.Type = InputEventType::KeyUp, .Key = key}); }
    void FingerDown(int fingerId, glm::vec2 position) {
        PushAt(InputEventType::FingerDown, fingerId, position);
    }
    void FingerMove(int fingerId, glm::vec2 position) {
        PushAt(InputEventType::FingerMove, fingerId, position);
    }
    void FingerUp(int fingerId, glm::vec2 position) { PushAt(InputEventType::FingerUp, fingerId, position); }
    void FingerCancel(int fingerId) { Push({.Type = InputEventType::FingerCancel, .Id = fingerId}); }
    void MouseDown(int button, glm::vec2 position) { PushAt(InputEventType::MouseDown, button, position); }
    void MouseMove(glm::vec2 position) { PushAt(InputEventType::MouseMove, 0, position); }
    void MouseUp(int button, glm::vec2 position) { PushAt(InputEventType::MouseUp, button, position); }
    // Wheel steps: +y away from the user (scroll up), +x to the right.
    void MouseWheel(glm::vec2 delta) { PushAt(InputEventType::MouseWheel, 0, delta); }
    // Characters typed, UTF-8 (editing keys such as Backspace come as key events).
    void TextInput(std::string_view utf8);
    void SetScreenSize(int width, int height) { _screenSize = glm::ivec2(width, height); }

    // Adds another frame's events after this frame's own.
    void Append(const InputFrame& other);
    void Clear();

    std::span<const InputEvent> Events() const { return _events; }
    std::string_view TextOf(const InputEvent& event) const {
        return std::string_view(_text).substr(event.TextStart, event.TextLength);
    }
    std::optional<glm::ivec2> ScreenSize() const { return _screenSize; }

private:
    void Push(const InputEvent& event) { _events.push_back(event); }
    void PushAt(InputEventType type, int id, glm::vec2 position) {
        Push({.Type = type, .Id = id, .Position = position});
    }

    std::vector<InputEvent> _events;
    std::string _text;
    std::optional<glm::ivec2> _screenSize;
};

}  // namespace engine
