#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/TextInput.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (const char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

// The byte length of the first `limit` characters.
size_t PrefixBytes(std::string_view text, size_t limit) {
    size_t i = 0;
    for (size_t n = 0; i < text.size() && n < limit; ++n)
        i += SequenceLength(static_cast<unsigned char>(text[i]));
    return std::min(i, text.size());
}

}  // namespace

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    Assign(_text, true);
}

void InputField::ActivateInputField() {
    if (_focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    _focused = true;
    _text.reserve(RESERVED_TEXT);
    _blinkStart = Time::Current().UnscaledTime();
    TextInput::SetActive(true);
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    TextInput::SetActive(false);
    UpdateCaret();
    OnEndEdit.Raise(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDeselect(PointerEventData& eventData) {
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

void InputField::Update() {
    if (!_focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (!Apply(Input::Current().InputString())) return;
    UpdateCaret();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Assign(std::string_view text, bool notify) {
    if (_characterLimit > 0) text = text.substr(0, PrefixBytes(text, static_cast<size_t>(_characterLimit)));
    if (text == _text) return;
    _text.assign(text);
    UpdateLabel();
    if (notify) OnValueChanged.Raise(_text);
}

bool InputField::Apply(std::string_view typed) {
    size_t i = 0;
    while (i < typed.size()) {
        const char c = typed[i];
        if (c == '\n' || c == '\r') {
            DeactivateInputField();
            return false;
        }
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(c)), typed.size() - i);
        const bool changed = c == '\b'
                                 ? Backspace()
                                 : (static_cast<unsigned char>(c) >= 0x20 && Append(typed.substr(i, length)));
        i += length;
        if (!changed) continue;
        _blinkStart = Time::Current().UnscaledTime();
        UpdateLabel();
        OnValueChanged.Raise(_text);
        // A listener may have ended the edit.
        if (!_focused) return false;
    }
    return true;
}

bool InputField::Append(std::string_view character) {
    if (_characterLimit > 0 && CodePoints(_text) >= static_cast<size_t>(_characterLimit)) return false;
    _text.append(character);
    return true;
}

bool InputField::Backspace() {
    if (_text.empty()) return false;
    size_t end = _text.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(_text[end]))) --end;
    _text.erase(end);
    return true;
}

void InputField::UpdateLabel() {
    if (Text* label = _textComponent.Get()) label->SetText(_text);
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::UpdateCaret() {
    Text* label = _textComponent.Get();
    if (!label) return;
    if (!_focused || _caretBlinkRate <= 0.0f) {
        label->SetCaretVisible(_focused);
        return;
    }
    const float period = 1.0f / _caretBlinkRate;
    const float phase = std::fmod(Time::Current().UnscaledTime() - _blinkStart, period);
    label->SetCaretVisible(phase < period * 0.5f);
}

}  // namespace engine
