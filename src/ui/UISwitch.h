#pragma once
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace ui {

// An on/off toggle: a handle that slides between an "on" and an "off" marker, and OnValueChanged,
// raised on every SetState (also when the state stays the same) before the handle moves.
//
// Wiring: set the handle, the markers (siblings of the handle: it takes their local position) and
// the initial state before the switch wakes (build it inactive, or inside a scene's builder), bind
// the switch's Button.OnClick to OnSwitchClicked and OnValueChanged to what it controls. Waking
// applies the initial state with a slide and raises OnValueChanged once with it, so a switch that
// shows a stored setting takes that setting as its initial state.
class UISwitch : public engine::Component {
public:
    static constexpr std::string_view HANDLE_NOT_UI_ERROR =
        "the switch's movable part must be a RectTransform (a UI element)";

    engine::Event<bool> OnValueChanged;

    void SetHandle(engine::GameObject& handle) { _handle = handle; }
    void SetPositions(engine::RectTransform& on, engine::RectTransform& off) {
        _positionOn = on;
        _positionOff = off;
    }
    void SetDuration(float seconds) { _duration = seconds; }
    void SetEase(engine::Ease ease) { _ease = ease; }
    void SetInitialState(bool state) { _initialState = state; }

    bool GetState() const { return _state; }
    // Animated, a running slide first jumps to its end; not animated, the handle is placed at once
    // and a running slide carries on to its own end.
    void SetState(bool state, bool animate);
    void SwitchState(bool animate) { SetState(!_state, animate); }
    void OnSwitchClicked() { SetState(!_state, true); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Slide(engine::Transform& handle, const glm::vec3& target);
    // Finishes the running slide at once.
    void CleanTween();

    engine::Handle<engine::GameObject> _handle;
    engine::Handle<engine::RectTransform> _positionOn;
    engine::Handle<engine::RectTransform> _positionOff;
    bool _state = false;
    float _duration = 0.1f;
    engine::Ease _ease = engine::Ease::OutQuad;
    engine::Tween _tween;
    bool _initialState = false;
};

}  // namespace ui
