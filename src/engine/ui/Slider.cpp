/*
 * Keeps a value inside its limits and maps it to and from positions along one axis. Pointer input
 * runs through UpdateDrag, which turns a position into a 0 to 1 fraction, then SetNormalizedValue
 * and Set, which clamps, stores, redraws and notifies. UpdateVisuals goes the other way, from the
 * value to the fill and handle anchors. Direction affects just these two conversions, not the
 * stored value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Slider::SetMinValue(float value) {
    _minValue = value;
    ReapplyValue();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    ReapplyValue();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    ReapplyValue();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero. Limits in reverse order still work: minimum 10, maximum 0
    // and value 7.5 give -2.5 / -10 = 0.25.
    if (_maxValue == _minValue) return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    // The fraction is not clamped here; Set does it, so 1.5 on a 0 to 10 range becomes 15 and then
    // 10.
    SetValue(_minValue + (_maxValue - _minValue) * normalized);
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // Checked again after the base call, because selecting this object there can run other code.
    if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

int Slider::AxisIndex() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

float Slider::Clamped(float value) const {
    // std::clamp needs low <= high, so the limits are sorted first in case the minimum is above
    // the maximum.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    if (std::isnan(value)) value = _minValue;
    value = std::clamp(value, low, high);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamped(value);
    // An unchanged value ends here, so listeners hear only real changes. Set is compared after
    // clamping: pushing past the end of the range repeatedly raises nothing.
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    // Raised last, so a listener reading the slider finds the new value and anchors in place.
    if (notify) OnValueChanged.Raise(_value);
}

void Slider::ReapplyValue() {
    Set(_value, true);
    // Set skips the redraw when the value survives, yet its place may have moved: 5 of 10 is 0.5,
    // but 5 of 20 is 0.25.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = AxisIndex();
    const float amount = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Image* image = fill->gameObject().GetComponent<Image>();
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(amount);
        } else {
            glm::vec2 min(0.0f);
            glm::vec2 max(1.0f);
            // At amount 0.3 along x, the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed;
            // the other axis stays full.
            if (Reversed())
                min[axis] = 1.0f - amount;
            else
                max[axis] = amount;
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = _handleRect.Get()) {
        glm::vec2 min(0.0f);
        glm::vec2 max(1.0f);
        // Both anchors meet at one point on the slider's axis, so the handle moves without
        // stretching along it.
        min[axis] = max[axis] = Reversed() ? 1.0f - amount : amount;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The handle's (or fill's) parent is the area the value spans.
    RectTransform* area = nullptr;
    if (RectTransform* handle = _handleRect.Get()) area = handle->ParentRectTransform();
    if (!area)
        if (RectTransform* fill = _fillRect.Get()) area = fill->ParentRectTransform();
    if (!area) area = &RectTransform::Of(gameObject());
    const glm::vec3 local = area->transform().InverseTransformPoint(glm::vec3(eventData.Position, 0.0f));
    const UiRect rect = area->Rect();
    const int axis = AxisIndex();
    const float size = rect.Size()[axis];
    // A collapsed area has no usable fraction and would divide by zero, so the value is left
    // alone.
    if (size <= 0.0f) return;
    // With an area from -100 to 100, a local position of 50 gives 150 / 200 = 0.75, or 0.25 once
    // reversed.
    const float t = std::clamp((local[axis] - rect.Min()[axis]) / size, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

}  // namespace engine
