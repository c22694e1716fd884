#pragma once
#include <array>

#include <glm/vec2.hpp>

#include <SDL_events.h>

#include "engine/input/InputBackend.h"
#include "engine/input/InputFrame.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Engine;
class RenderTarget;

// Turns SDL's events into the engine's input frames.
//
// Positions are the render target's output pixels with the origin at the bottom-left: the same
// space as Input::ScreenWidth()/ScreenHeight(), which report the target's pixel size. A UI that
// draws top-left flips y with ScreenHeight() - y. Mouse positions arrive in window coordinates
// and are scaled to pixels (they differ on high-DPI displays); finger positions arrive
// normalised to the window.
//
// Fingers get the lowest free id from 0 while down, whatever SDL's own ids are. Mouse events SDL
// synthesises from a touch are dropped, so a tap never also clicks (with SDL's mouse-to-touch
// hint on, a mouse drag arrives both ways). Losing focus cancels the fingers still down, whose ups
// may never come; a window hidden or minimised loses focus too. Focus changes and quit requests go
// straight to the engine, which is why PumpEvents() runs before the frame.
class SdlInputBackend final : public InputBackend {
public:
    static constexpr int MAX_FINGERS = 10;

    // Both must outlive the backend. The target's current size reaches the first frame.
    SdlInputBackend(Engine& engine, const RenderTarget& target);

    // Drains SDL's event queue into the next frame.
    void PumpEvents();
    // Applies one event: input goes into `frame`, focus and quit to the engine.
    void Translate(const SDL_Event& event, InputFrame& frame);
    void Poll(InputFrame& frame) override;

    // By meaning first, so letters follow the user's layout; by position for digits on layouts
    // that need Shift for them. KeyCode::None for keys the game has no name for.
    static KeyCode KeyCodeOf(const SDL_Keysym& key);

private:
    struct Finger {
        SDL_TouchID Device = 0;
        SDL_FingerID Id = 0;
        bool Down = false;
    };

    void TranslateWindowEvent(const SDL_WindowEvent& event, InputFrame& frame);
    void TranslateFinger(const SDL_TouchFingerEvent& event, InputFrame& frame);
    void TranslateMouseButton(const SDL_MouseButtonEvent& event, InputFrame& frame) const;
    void TranslateKey(const SDL_KeyboardEvent& event, InputFrame& frame) const;
    void SetFocus(bool hasFocus, InputFrame& frame);
    void CancelFingers(InputFrame& frame);
    void RefreshSize(InputFrame& frame);
    glm::vec2 MouseToPixels(int x, int y) const;
    int FindFinger(SDL_TouchID device, SDL_FingerID id) const;
    int ClaimFinger(SDL_TouchID device, SDL_FingerID id);

    Engine& _engine;
    const RenderTarget& _target;
    InputFrame _pending;
    std::array<Finger, MAX_FINGERS> _fingers{};
    glm::vec2 _pixelSize{0.0f};
    glm::vec2 _mouseScale{1.0f};  // window coordinates to pixels
};

}  // namespace engine
