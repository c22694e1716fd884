#pragma once
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A single-line text field. A click focuses it; while focused it takes the keyboard from the game
// (Input::KeyboardTakenByUi()) and, from the frame after the focus, the typed text from
// Input::InputString() (Backspace removes the last character, whole even when it is several UTF-8
// bytes); it shows a blinking caret in unscaled time, and ends the edit on Return or on a press
// anywhere else, raising OnEndEdit. The placeholder shows while the text is empty.
//
// The text is always well-formed UTF-8 without control characters, typed or set by code alike:
// malformed bytes (stray continuation bytes, overlong forms, surrogates, code points past
// U+10FFFF, cut sequences) and controls are dropped, and the limit counts code points.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    static constexpr float DEFAULT_CARET_BLINK_RATE = 0.85f;  // blinks per second
    static constexpr size_t RESERVED_TEXT = 64;

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return _text; }
    // Cleaned as typed text is, then cut to the character limit; raises OnValueChanged when the
    // text changes.
    void SetText(std::string_view text) { Assign(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }

    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    // In characters (code points); 0 is no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    float CaretBlinkRate() const { return _caretBlinkRate; }
    void SetCaretBlinkRate(float rate) { _caretBlinkRate = rate; }

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    // Ends the edit: OnEndEdit with the text, if the field was focused.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;

protected:
    void Start() override { UpdateLabel(); }
    void Update() override;
    void OnDisable() override;

private:
    void Assign(std::string_view text, bool notify);
    // Returns false when the edit ended (Return).
    bool Apply(std::string_view typed);
    bool LimitReached(size_t codePoints) const;
    // One well-formed, non-control character.
    bool Append(std::string_view character);
    bool Backspace();
    void UpdateLabel();
    void UpdateCaret();

    std::string _text;
    Handle<Text> _textComponent;
    Handle<Graphic> _placeholder;
    int _characterLimit = 0;
    float _caretBlinkRate = DEFAULT_CARET_BLINK_RATE;
    float _blinkStart = 0.0f;
    bool _focused = false;
};

}  // namespace engine
