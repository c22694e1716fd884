#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    UpdateVisualState();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::TargetGraphic() const {
    return _targetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = _targetGraphic.Get()) old->SetTintColor(glm::vec4(1.0f));
    _targetGraphic = graphic;
    UpdateVisualState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    UpdateVisualState();
}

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

void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    UpdateVisualState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    UpdateVisualState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    UpdateVisualState();
}

void Selectable::OnSelect(PointerEventData&) {
    _selected = true;
    UpdateVisualState();
}

void Selectable::OnDeselect(PointerEventData&) {
    _selected = false;
    UpdateVisualState();
}

void Selectable::Awake() {
    if (!_targetGraphic) _targetGraphic = gameObject().GetComponent<Graphic>();
    UpdateVisualState();
}

void Selectable::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
    if (Graphic* graphic = _targetGraphic.Get()) graphic->SetTintColor(glm::vec4(1.0f));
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
