#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"  // InputField.h declares Text only
#include "ui/UniquePopupWindow.h"

namespace avatar {

// The popup in which the player edits the display name: it opens on the stored name, and its
// confirm control stores the edited one (a blank name changes nothing) and closes it.
//
// Wiring: the base's groups, SetNameInput (the field's CharacterLimit is the builder's to set),
// and the confirm control's OnClick bound to ValidateNameChangeAndClose. It starts hidden.
class ChangeNamePopup final : public ui::UniquePopupWindow<ChangeNamePopup> {
public:
    void SetNameInput(engine::InputField& input) { _nameInput = input; }
    engine::InputField* NameInput() const { return _nameInput.Get(); }

    void Show(bool skipAnimation) override;
    void ValidateNameChangeAndClose();

protected:
    void Start() override { HideAtStart(); }

private:
    engine::Handle<engine::InputField> _nameInput;
};

}  // namespace avatar
