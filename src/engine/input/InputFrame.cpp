/*
 * Keeps events in arrival order and all typed text in one buffer, which text events refer to by
 * offset and length.
 */
#include "engine/input/InputFrame.h"

namespace engine {

InputFrame::InputFrame() {
    _events.reserve(RESERVED_EVENTS);
    _text.reserve(RESERVED_TEXT);
}

void InputFrame::TextInput(std::string_view utf8) {
    Push({.Type = InputEventType::TextInput,
          .TextStart = static_cast<uint32_t>(_text.size()),
          .TextLength = static_cast<uint32_t>(utf8.size())});
    _text.append(utf8);
}

void InputFrame::Append(const InputFrame& other) {
    for (InputEvent event : other._events) {
        // Offsets count from the other frame's buffer: with 5 bytes already here, start 2 becomes
        // 7. So _text must not grow until the loop ends.
        if (event.Type == InputEventType::TextInput) event.TextStart += static_cast<uint32_t>(_text.size());
        Push(event);
    }
    _text.append(other._text);
    if (other._screenSize) _screenSize = other._screenSize;
}

void InputFrame::Clear() {
    _events.clear();
    _text.clear();
    _screenSize.reset();
}

}  // namespace engine
