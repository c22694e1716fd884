#pragma once
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputFrame.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputBackend;

// The input state components read during a frame: touches, mouse, keys, typed text and screen
// size. The engine owns one, makes it Current() and calls BeginFrame once at the start of every
// frame; nothing changes between two BeginFrame calls.
//
// Every touch phase is seen for at least one frame: when a finger's later events arrive in the
// frame where it began or ended (a quick tap), they are held over to the next frame.
class Input {
public:
    static constexpr int MOUSE_BUTTON_COUNT = 3;
    static constexpr size_t RESERVED_TOUCHES = 10;
    // A touch that begins this soon after the previous one and this close to it counts one more tap.
    static constexpr double MULTI_TAP_SECONDS = 0.3;
    static constexpr float MULTI_TAP_PIXELS = 60.0f;

    // The engine's input, or an idle one (no touches, nothing pressed) when none is set.
    static Input& Current();
    static void SetCurrent(Input* input);

    Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Ends the previous frame's one-frame states, polls the backend (may be null) and applies
    // what it reported. `realTime` is the real-time clock's reading, for counting taps.
    void BeginFrame(InputBackend* backend, double realTime);

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // A touch with FingerId -1 for an index out of range.
    const Touch& GetTouch(int index) const;

    glm::vec2 MousePosition() const { return _mousePosition; }
    // Wheel steps this frame: +y scrolls up.
    glm::vec2 MouseScrollDelta() const { return _mouseScrollDelta; }
    bool GetMouseButton(int button) const { return ValidButton(button) && _mouseHeld[button]; }
    bool GetMouseButtonDown(int button) const { return ValidButton(button) && _mouseDown[button]; }
    bool GetMouseButtonUp(int button) const { return ValidButton(button) && _mouseUp[button]; }

    bool GetKey(KeyCode key) const { return ValidKey(key) && _keyHeld[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return ValidKey(key) && _keyDown[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return ValidKey(key) && _keyUp[Index(key)]; }

    // UTF-8 text typed this frame, for a focused text field. A press of Backspace adds '\b' and
    // of Return or keypad Enter adds '\n', in order with the characters.
    std::string_view InputString() const { return _inputString; }

    // Whether this frame's keys belong to a focused UI text field, so game shortcuts must ignore
    // them. Decided once at the start of every frame and constant through it, so every reader sees
    // one answer whatever its execution order: true in each frame that began with a field holding
    // the keyboard, which includes the frame whose Return or press elsewhere ends the edit. The
    // frame in which a field takes the keyboard still reads false (its keys were not typed).
    bool KeyboardTakenByUi() const { return _keyboardTaken; }
    // For the UI: a text field takes the keyboard when it gains focus and releases it, once, when
    // it loses focus (edit ended, disabled, destroyed). Both count from the next frame on.
    void TakeKeyboard() { ++_keyboardTakers; }
    void ReleaseKeyboard() {
        if (_keyboardTakers > 0) --_keyboardTakers;
    }

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }

private:
    static bool ValidButton(int button) { return button >= 0 && button < MOUSE_BUTTON_COUNT; }
    static bool ValidKey(KeyCode key) { return key != KeyCode::None && Index(key) < KEY_CODE_COUNT; }
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }

    void EndPreviousFrame();
    void Apply(const InputEvent& event, double realTime);
    void ApplyKey(const InputEvent& event);
    void ApplyMouse(const InputEvent& event);
    void ApplyFinger(const InputEvent& event, double realTime);
    bool MustHoldOver(int fingerId, const Touch* touch) const;
    void BeginTouch(int fingerId, glm::vec2 position, double realTime);
    static void MoveTouch(Touch& touch, glm::vec2 position);
    Touch* FindTouch(int fingerId);

    std::vector<Touch> _touches;
    std::vector<InputEvent> _heldOver;  // finger events for the next frame
    std::vector<InputEvent> _replay;    // last frame's held-over events, applied first
    InputFrame _frame;

    glm::vec2 _mousePosition{0.0f};
    glm::vec2 _mouseScrollDelta{0.0f};
    std::bitset<MOUSE_BUTTON_COUNT> _mouseHeld, _mouseDown, _mouseUp;
    std::bitset<KEY_CODE_COUNT> _keyHeld, _keyDown, _keyUp;
    std::string _inputString;
    int _keyboardTakers = 0;  // focused text fields
    bool _keyboardTaken = false;
    int _screenWidth = 0;
    int _screenHeight = 0;

    double _lastTapTime = -1.0e9;
    glm::vec2 _lastTapPosition{0.0f};
    int _lastTapCount = 0;
};

}  // namespace engine
