/*
 * Loads the stored player name into the input field on opening and hands the edited text to the
 * manager on confirmation.
 */
#include "avatar/ChangeNamePopup.h"

#include "avatar/AvatarManager.h"

namespace avatar {

void ChangeNamePopup::Show(bool skipAnimation) {
    UniquePopupWindow::Show(skipAnimation);
    const AvatarManager* manager = AvatarManager::Instance();
    engine::InputField* input = _nameInput.Get();
    // Refilled on each opening, so an abandoned edit does not linger.
    if (manager && input) input->SetText(manager->GetPlayerName());
}

void ChangeNamePopup::ValidateNameChangeAndClose() {
    AvatarManager* manager = AvatarManager::Instance();
    const engine::InputField* input = _nameInput.Get();
    if (manager && input) manager->SetPlayerName(input->GetText());
    Hide(false);
}

}  // namespace avatar
