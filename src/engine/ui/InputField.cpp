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

// The length of the well-formed UTF-8 sequence `text` starts with, or 0 when it starts with none:
// a stray continuation byte, a lead byte no code point uses, an overlong form, a surrogate, a code
// point past U+10FFFF or a sequence cut short. Where a lead byte allows overlongs, surrogates or
// code points past U+10FFFF, the second byte's narrower range rules them out.
size_t SequenceLength(std::string_view text) {
    const auto byte = [text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i))) return 0;
    return length;
}

// The next well-formed character at or after `i`, skipping malformed bytes one at a time; empty
// at the end of `text`.
std::string_view NextCharacter(std::string_view text, size_t& i) {
    for (; i < text.size(); ++i) {
        if (const size_t length = SequenceLength(text.substr(i))) {
            i += length;
            return text.substr(i - length, length);
        }
    }
    return {};
}

// C0 controls, DEL and C1 controls (U+0080..U+009F, encoded C2 80..C2 9F).
bool IsControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    return lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

// Of well-formed UTF-8, all the field ever holds.
size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (const char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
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
    Input::Current().TakeKeyboard();
    _text.reserve(RESERVED_TEXT);
    _blinkStart = Time::Current().UnscaledTime();
    TextInput::SetActive(true);
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    Input::Current().ReleaseKeyboard();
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
    // The keys of the frame that focused the field went to the game, not into the field.
    const Input& input = Input::Current();
    if (input.KeyboardTakenByUi() && !Apply(input.InputString())) return;
    UpdateCaret();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Assign(std::string_view text, bool notify) {
    // Built apart first: `text` may view _text itself.
    std::string kept;
    kept.reserve(text.size());
    size_t count = 0;
    size_t i = 0;
    for (std::string_view c = NextCharacter(text, i); !c.empty() && !LimitReached(count);
         c = NextCharacter(text, i)) {
        if (IsControl(c)) continue;
        kept.append(c);
        ++count;
    }
    if (kept == _text) return;
    _text.assign(kept);
    UpdateLabel();
    if (notify) OnValueChanged.Raise(_text);
}

bool InputField::Apply(std::string_view typed) {
    size_t i = 0;
    for (std::string_view c = NextCharacter(typed, i); !c.empty(); c = NextCharacter(typed, i)) {
        if (c == "\n" || c == "\r") {
            DeactivateInputField();
            return false;
        }
        const bool changed = c == "\b" ? Backspace() : !IsControl(c) && Append(c);
        if (!changed) continue;
        _blinkStart = Time::Current().UnscaledTime();
        UpdateLabel();
        OnValueChanged.Raise(_text);
        // A listener may have ended the edit.
        if (!_focused) return false;
    }
    return true;
}

bool InputField::LimitReached(size_t codePoints) const {
    return _characterLimit > 0 && codePoints >= static_cast<size_t>(_characterLimit);
}

bool InputField::Append(std::string_view character) {
    if (LimitReached(CodePoints(_text))) return false;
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
