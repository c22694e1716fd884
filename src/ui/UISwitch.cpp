/*
 * Stores the state, tells the listeners, then moves the handle to the matching marker, at once or
 * by a tween held in _tween.
 */
#include "ui/UISwitch.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

namespace ui {

void UISwitch::SetState(bool state, bool animate) {
    _state = state;
    OnValueChanged.Raise(state);
    if (!_handle || !_handle->GetComponent<engine::RectTransform>()) {
        engine::Log::Error(HANDLE_NOT_UI_ERROR, "UISwitch '" + gameObject().Name() + "'");
        return;
    }
    // Reads _state, not the argument: a listener that called SetState during the event has the
    // last word.
    const engine::Handle<engine::RectTransform>& marker = _state ? _positionOn : _positionOff;
    if (!marker) return;
    const glm::vec3 target = marker->transform().LocalPosition();
    engine::Transform& handle = _handle->transform();
    if (animate)
        Slide(handle, target);
    else
        handle.SetLocalPosition(target);
}

void UISwitch::Awake() {
    SetState(_initialState, true);
}

void UISwitch::OnDisable() {
    CleanTween();
}

void UISwitch::Slide(engine::Transform& handle, const glm::vec3& target) {
    CleanTween();
    // The callback holds a handle instead of this, so it does nothing once the switch is gone.
    const engine::Handle<UISwitch> self(this);
    _tween = engine::Tweens::LocalMove(handle, target, _duration).SetEase(_ease).OnComplete([self] {
        if (UISwitch* owner = self.Get()) owner->_tween = {};
    });
}

void UISwitch::CleanTween() {
    _tween.Kill(true);
    _tween = {};
}

}  // namespace ui
