/*
 * Turns SDL events into the engine's input. PumpEvents drains SDL's queue into a pending frame,
 * and Poll later moves that frame into the engine's own, while focus changes and quit skip the
 * frame and reach the engine during the pump. Positions come out in output pixels with the origin
 * bottom-left, using the sizes RefreshSize last cached. Touches go through a fixed table of slots
 * whose index is the finger id the engine sees.
 */
#include "engine/platform/SdlInputBackend.h"

#include <SDL_video.h>

#include "engine/platform/RenderTarget.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// SDL marks the wheel as flipped when the system reverses scrolling, and negating both axes undoes
// that: a flipped preciseY of -1.5 becomes 1.5.
glm::vec2 WheelSteps(const SDL_MouseWheelEvent& wheel) {
    const float sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    return {wheel.preciseX * sign, wheel.preciseY * sign};
}

// Needs the KeyCode run to be consecutive and in SDL's order: SDLK_c is 2 past SDLK_a, so it gives
// the value 2 past KeyCode::A.
KeyCode Offset(KeyCode first, int offset) {
    return static_cast<KeyCode>(static_cast<int>(first) + offset);
}

// Maps by what the key means in the user's layout. None tells KeyCodeOf to try the key's position
// instead.
KeyCode FromKeycode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
    // Keycodes here are the characters themselves, so 0 comes before 1, unlike the scancodes
    // below.
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key - SDLK_0);
    // SDL orders the keypad 1..9, then 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Offset(KeyCode::Keypad1, key - SDLK_KP_1);
    switch (key) {
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// Maps by physical position, for letters and the number row only; other keys stay None and are
// dropped by TranslateKey.
KeyCode FromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Offset(KeyCode::A, code - SDL_SCANCODE_A);
    // The number row runs 1..9, then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return Offset(KeyCode::Alpha1, code - SDL_SCANCODE_1);
    if (code == SDL_SCANCODE_0) return KeyCode::Alpha0;
    return KeyCode::None;
}

// The window may be gone by the time its event is read; SDL then returns null, which counts as
// unfocused.
bool HasInputFocus(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// SDL numbers the middle button before the right one, the engine after it. Extra buttons give -1,
// which the caller drops.
int EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

SdlInputBackend::SdlInputBackend(Engine& engine, const RenderTarget& target)
    : _engine(engine), _target(target) {
    // Positions need the scales before the first event, and a window that keeps its size may never
    // send a size change.
    RefreshSize(_pending);
}

void SdlInputBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) Translate(event, _pending);
}

// Clearing after the append keeps an event from being delivered twice. Several pumps before one
// poll simply add up.
void SdlInputBackend::Poll(InputFrame& frame) {
    frame.Append(_pending);
    _pending.Clear();
}

// Meaning wins so that letters follow the layout. When a French layout reports '&' for the 1 key,
// FromKeycode has no match and the scancode gives Alpha1.
KeyCode SdlInputBackend::KeyCodeOf(const SDL_Keysym& key) {
    const KeyCode byMeaning = FromKeycode(key.sym);
    return byMeaning != KeyCode::None ? byMeaning : FromScancode(key.scancode);
}

void SdlInputBackend::Translate(const SDL_Event& event, InputFrame& frame) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            TranslateFinger(event.tfinger, frame);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateMouseButton(event.button, frame);
            break;
        case SDL_MOUSEMOTION:
            // SDL also sends made-up mouse events for touches; they are skipped because the finger
            // events already report them.
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                frame.MouseMove(MouseToPixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) frame.MouseWheel(WheelSteps(event.wheel));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key, frame);
            break;
        case SDL_TEXTINPUT:
            frame.TextInput(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window, frame);
            break;
        // Of SDL's background and foreground pairs, this takes the earliest notice of leaving and
        // the last one of returning, so focus is held only while the app is really in front.
        case SDL_APP_WILLENTERBACKGROUND:
            SetFocus(false, frame);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetFocus(true, frame);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            _engine.Quit();
            break;
        default:
            break;
    }
}

void SdlInputBackend::TranslateWindowEvent(const SDL_WindowEvent& event, InputFrame& frame) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocus(true, frame);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        // A hidden or minimised window is in the background even where the window manager
        // leaves it the keyboard focus.
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetFocus(false, frame);
            break;
        // Back on screen, it has the focus again only if the system gave it back.
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            if (HasInputFocus(event.windowID)) SetFocus(true, frame);
            break;
        // A move to another display may change the pixel density without a resize.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            RefreshSize(frame);
            break;
        default:
            break;
    }
}

void SdlInputBackend::TranslateFinger(const SDL_TouchFingerEvent& event, InputFrame& frame) {
    // SDL gives fingers as fractions of the window from the top-left, so y is turned over: (0.25,
    // 0.25) on 540 by 960 pixels is (135, 720).
    const glm::vec2 position(event.x * _pixelSize.x, (1.0f - event.y) * _pixelSize.y);
    if (event.type == SDL_FINGERDOWN) {
        const int id = ClaimFinger(event.touchId, event.fingerId);
        if (id >= 0) frame.FingerDown(id, position);
        return;
    }
    const int id = FindFinger(event.touchId, event.fingerId);
    // A finger that got no slot, or was cancelled when focus went, has its later moves and its up
    // ignored until it goes down again.
    if (id < 0) return;
    if (event.type == SDL_FINGERMOTION) {
        frame.FingerMove(id, position);
        return;
    }
    frame.FingerUp(id, position);
    // Frees the slot, so the next finger down may get the same id.
    _fingers[static_cast<size_t>(id)].Down = false;
}

void SdlInputBackend::TranslateMouseButton(const SDL_MouseButtonEvent& event, InputFrame& frame) const {
    const int button = EngineButton(event.button);
    if (event.which == SDL_TOUCH_MOUSEID || button < 0) return;
    const glm::vec2 position = MouseToPixels(event.x, event.y);
    if (event.type == SDL_MOUSEBUTTONDOWN)
        frame.MouseDown(button, position);
    else
        frame.MouseUp(button, position);
}

void SdlInputBackend::TranslateKey(const SDL_KeyboardEvent& event, InputFrame& frame) const {
    // Input ignores auto-repeat anyway; dropping it here keeps the frame's event list short.
    if (event.repeat != 0) return;
    const KeyCode key = KeyCodeOf(event.keysym);
    if (key == KeyCode::None) return;
    if (event.type == SDL_KEYDOWN)
        frame.KeyDown(key);
    else
        frame.KeyUp(key);
}

// The engine hears of the change at once, while the cancels wait in the frame for the next Poll.
// Repeated losses, such as focus lost followed by minimised, do nothing more: no finger is down
// and the state already matches.
void SdlInputBackend::SetFocus(bool hasFocus, InputFrame& frame) {
    // A finger lifted while another window had focus sends no up: end those touches now.
    if (!hasFocus) CancelFingers(frame);
    // SDL repeats a gain at start-up; components hear only real changes.
    if (hasFocus != _engine.HasFocus()) _engine.SetApplicationFocus(hasFocus);
}

void SdlInputBackend::CancelFingers(InputFrame& frame) {
    for (size_t i = 0; i < _fingers.size(); ++i) {
        if (!_fingers[i].Down) continue;
        frame.FingerCancel(static_cast<int>(i));
        _fingers[i].Down = false;
    }
}

// Must run whenever either size changes, since later positions use these values. An 800 by 600
// window with 1600 by 1200 pixels gives a mouse scale of 2; a zero window side falls back to 1
// rather than dividing by zero.
void SdlInputBackend::RefreshSize(InputFrame& frame) {
    const glm::vec2 window(_target.WindowSize());
    _pixelSize = glm::vec2(_target.Width(), _target.Height());
    _mouseScale = glm::vec2(window.x > 0.0f ? _pixelSize.x / window.x : 1.0f,
                            window.y > 0.0f ? _pixelSize.y / window.y : 1.0f);
    frame.SetScreenSize(_target.Width(), _target.Height());
}

// With that scale of 2 and a height of 1200, the mouse at (100, 50) becomes (200, 1100).
glm::vec2 SdlInputBackend::MouseToPixels(int x, int y) const {
    return {static_cast<float>(x) * _mouseScale.x, _pixelSize.y - static_cast<float>(y) * _mouseScale.y};
}

int SdlInputBackend::FindFinger(SDL_TouchID device, SDL_FingerID id) const {
    for (size_t i = 0; i < _fingers.size(); ++i) {
        const Finger& finger = _fingers[i];
        // Lifted slots keep their old device and id, so Down has to be checked as well. The device
        // is compared because finger ids may repeat between touch devices.
        if (finger.Down && finger.Device == device && finger.Id == id) return static_cast<int>(i);
    }
    return -1;
}

// A second down for a finger still held (its up was lost) keeps its id; a finger beyond the
// last free id is ignored.
int SdlInputBackend::ClaimFinger(SDL_TouchID device, SDL_FingerID id) {
    const int held = FindFinger(device, id);
    if (held >= 0) return held;
    // The lowest free slot wins: with 0 and 1 held, lifting 0 gives the next finger 0 while the
    // other keeps 1.
    for (size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i].Down) continue;
        _fingers[i] = {.Device = device, .Id = id, .Down = true};
        return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
