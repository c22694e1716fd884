/*
 * Turns pointer and selection events into a few flags, and the flags into one tint on the target
 * graphic. Handlers write a flag through SetStateFlag, which calls UpdateVisualState; that asks
 * CurrentState for the winning state and picks its colour. Since the tint is recomputed from the
 * flags each time, events may arrive in varying order.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    SetStateFlag(_interactable, interactable);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::TargetGraphic() const {
    return _targetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Puts the old graphic back to white, or it would keep its last state tint after this control
    // stops driving it.
    if (Graphic* old = _targetGraphic.Get()) old->SetTintColor(glm::vec4(1.0f));
    _targetGraphic = graphic;
    UpdateVisualState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    UpdateVisualState();
}

// Flags can be set together, so the order of the tests is the priority: a control both selected
// and hovered reports Selected, and a blocked one reports Disabled even while held.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (_pointerDown) return State::Pressed;
    if (_selected) return State::Selected;
    if (_pointerInside) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&gameObject());
    UpdateVisualState();
}

// Not gated by IsInteractable, so a press still ends if the control was disabled while held.
void Selectable::OnPointerUp(PointerEventData&) {
    SetStateFlag(_pointerDown, false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    SetStateFlag(_pointerInside, true);
}

void Selectable::OnPointerExit(PointerEventData&) {
    SetStateFlag(_pointerInside, false);
}

void Selectable::OnSelect(PointerEventData&) {
    SetStateFlag(_selected, true);
}

void Selectable::OnDeselect(PointerEventData&) {
    SetStateFlag(_selected, false);
}

void Selectable::Awake() {
    if (!_targetGraphic) _targetGraphic = gameObject().GetComponent<Graphic>();
    UpdateVisualState();
}

void Selectable::OnDisable() {
    // A disabled object may miss its up and exit events, so both flags are dropped here; _selected
    // is left to OnDeselect.
    _pointerDown = false;
    _pointerInside = false;
    if (Graphic* graphic = _targetGraphic.Get()) graphic->SetTintColor(glm::vec4(1.0f));
}

void Selectable::SetStateFlag(bool& flag, bool value) {
    flag = value;
    UpdateVisualState();
}

void Selectable::UpdateVisualState() {
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic) return;
    glm::vec4 tint = _colors.NormalColor;
    switch (CurrentState()) {
        case State::Normal:
            break;
        case State::Highlighted:
            tint = _colors.HighlightedColor;
            break;
        case State::Pressed:
            tint = _colors.PressedColor;
            break;
        case State::Selected:
            tint = _colors.SelectedColor;
            break;
        case State::Disabled:
            tint = _colors.DisabledColor;
            break;
    }
    graphic->SetTintColor(tint * _colors.ColorMultiplier);
}

}  // namespace engine
