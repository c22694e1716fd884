/*
 * Turns raw platform events into the state game code reads until the next BeginFrame. Each
 * BeginFrame retires the one-frame states, polls into _frame, replays the finger events held over
 * from last frame, and only then applies the new ones in arrival order. Keys and buttons pair a
 * lasting held bit with down and up bits that last one frame. Fingers live in _touches, where the
 * current phase decides whether a further event applies now or waits in _heldOver.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/context/EngineContext.h"
#include "engine/input/InputBackend.h"

namespace engine {
namespace {

// Static storage, because GetTouch returns it by reference.
const Touch NO_TOUCH{};

bool IsTransient(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

Input& Input::Current() {
    static Input idle;
    Input* current = EngineContext::Current().Input;
    return current ? *current : idle;
}

void Input::SetCurrent(Input* input) {
    EngineContext::Current().Input = input;
}

Input::Input() {
    _touches.reserve(RESERVED_TOUCHES);
    _heldOver.reserve(RESERVED_TOUCHES * 4);
    _replay.reserve(RESERVED_TOUCHES * 4);
    _inputString.reserve(InputFrame::RESERVED_TEXT);
}

void Input::BeginFrame(InputBackend* backend, double realTime) {
    // Must come before the replay: it turns last frame's Began into Stationary, otherwise the
    // replayed events would be held over again.
    EndPreviousFrame();
    _keyboardTaken = _keyboardTakers > 0;
    _frame.Clear();
    if (backend) backend->Poll(_frame);

    // Swapped first: replayed events may be held over once more.
    std::swap(_replay, _heldOver);
    _heldOver.clear();
    // Older than the polled events, so they go first. A tap whose down and up arrive in frame 1
    // shows Began there; its up is replayed here in frame 2 as Ended, and frame 3 drops the touch.
    for (const InputEvent& event : _replay) ApplyFinger(event, realTime);
    _replay.clear();

    for (const InputEvent& event : _frame.Events()) Apply(event, realTime);
    if (const auto size = _frame.ScreenSize()) {
        _screenWidth = size->x;
        _screenHeight = size->y;
    }
}

const Touch& Input::GetTouch(int index) const {
    return index >= 0 && index < TouchCount() ? _touches[static_cast<size_t>(index)] : NO_TOUCH;
}

void Input::EndPreviousFrame() {
    _keyDown.reset();
    _keyUp.reset();
    _mouseDown.reset();
    _mouseUp.reset();
    _mouseScrollDelta = glm::vec2(0.0f);
    _inputString.clear();
    // Erase before the loop below, which would otherwise revive finished touches as Stationary.
    // Erasing shifts later indices, so only FingerId identifies a touch across frames.
    std::erase_if(_touches, [](const Touch& touch) {
        return touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
    });
    for (Touch& touch : _touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.DeltaPosition = glm::vec2(0.0f);
    }
}

void Input::Apply(const InputEvent& event, double realTime) {
    switch (event.Type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            ApplyKey(event);
            break;
        case InputEventType::MouseDown:
        case InputEventType::MouseMove:
        case InputEventType::MouseUp:
            ApplyMouse(event);
            break;
        case InputEventType::FingerDown:
        case InputEventType::FingerMove:
        case InputEventType::FingerUp:
        case InputEventType::FingerCancel:
            ApplyFinger(event, realTime);
            break;
        case InputEventType::MouseWheel:
            // Summed, since one frame may bring several wheel events.
            _mouseScrollDelta += event.Position;
            break;
        case InputEventType::TextInput:
            // The slice points into _frame's text, so the event must come from this frame;
            // replayed events bypass Apply.
            _inputString.append(_frame.TextOf(event));
            break;
    }
}

void Input::ApplyKey(const InputEvent& event) {
    if (!ValidKey(event.Key)) return;
    const size_t key = Index(event.Key);
    if (event.Type == InputEventType::KeyUp) {
        // A release without a press is ignored. A press and release within one frame sets both the
        // down and up bits and leaves the key not held.
        if (_keyHeld[key]) _keyUp[key] = true;
        _keyHeld[key] = false;
        return;
    }
    if (_keyHeld[key]) return;  // auto-repeat is not a new press
    _keyHeld[key] = true;
    _keyDown[key] = true;
    if (event.Key == KeyCode::Backspace) _inputString.push_back('\b');
    if (event.Key == KeyCode::Return || event.Key == KeyCode::KeypadEnter) _inputString.push_back('\n');
}

void Input::ApplyMouse(const InputEvent& event) {
    _mousePosition = event.Position;
    // The position above counts even when the button is out of range.
    if (event.Type == InputEventType::MouseMove || !ValidButton(event.Id)) return;
    const auto button = static_cast<size_t>(event.Id);
    const bool press = event.Type == InputEventType::MouseDown;
    if (_mouseHeld[button] == press) return;
    _mouseHeld[button] = press;
    (press ? _mouseDown : _mouseUp)[button] = true;
}

void Input::ApplyFinger(const InputEvent& event, double realTime) {
    Touch* touch = FindTouch(event.Id);
    // Tested before the switch, so a finger's waiting events keep their order.
    if (MustHoldOver(event.Id, touch)) {
        _heldOver.push_back(event);
        return;
    }
    switch (event.Type) {
        case InputEventType::FingerDown:
            // A down for a finger we still track means its up was lost: treat it as a move.
            if (touch)
                MoveTouch(*touch, event.Position);
            else
                BeginTouch(event.Id, event.Position, realTime);
            break;
        case InputEventType::FingerMove:
            if (touch) MoveTouch(*touch, event.Position);
            break;
        case InputEventType::FingerUp:
            if (!touch) break;
            // Move first, so the last stretch reaches DeltaPosition; the phase is then overwritten
            // with Ended.
            MoveTouch(*touch, event.Position);
            touch->Phase = TouchPhase::Ended;
            break;
        case InputEventType::FingerCancel:
            if (touch) touch->Phase = TouchPhase::Canceled;
            break;
        default:
            break;
    }
}

// A finger that began or ended this frame keeps that phase for the whole frame; everything after
// it, and every later event of a finger already held over, waits for the next frame.
bool Input::MustHoldOver(int fingerId, const Touch* touch) const {
    if (touch && IsTransient(touch->Phase)) return true;
    return std::any_of(_heldOver.begin(), _heldOver.end(),
                       [fingerId](const InputEvent& event) { return event.Id == fingerId; });
}

void Input::BeginTouch(int fingerId, glm::vec2 position, double realTime) {
    // Compared with the previous touch, not the first of the series, and whatever the finger.
    // Begins at 1.00, 1.25 and 1.50 s in nearly the same place count 1, 2, 3, though the last is
    // 0.5 s after the first. A held-over down uses the time of the frame that replays it.
    const bool again = realTime - _lastTapTime <= MULTI_TAP_SECONDS &&
                       glm::distance(position, _lastTapPosition) <= MULTI_TAP_PIXELS;
    _lastTapCount = again ? _lastTapCount + 1 : 1;
    _lastTapTime = realTime;
    _lastTapPosition = position;
    _touches.push_back(
        {.FingerId = fingerId, .Position = position, .Phase = TouchPhase::Began, .TapCount = _lastTapCount});
}

void Input::MoveTouch(Touch& touch, glm::vec2 position) {
    if (position == touch.Position) return;
    // Moves add up within a frame: (100, 200) to (110, 210) to (120, 220) gives (20, 20). Going
    // away and back gives a zero delta but still Moved.
    touch.DeltaPosition += position - touch.Position;
    touch.Position = position;
    if (touch.Phase == TouchPhase::Stationary) touch.Phase = TouchPhase::Moved;
}

// The pointer goes stale once _touches grows or is erased from, so use it before either happens.
Touch* Input::FindTouch(int fingerId) {
    const auto it = std::find_if(_touches.begin(), _touches.end(),
                                 [fingerId](const Touch& touch) { return touch.FingerId == fingerId; });
    return it == _touches.end() ? nullptr : &*it;
}

}  // namespace engine
