/*
 * Keeps a popup's open state in its canvas group and a shared list of handles to popups, which
 * lets AnyOpen answer without scene references. Awake adds the popup to that list and OnDestroy
 * takes it out, so an override of either must call the base version.
 */
#include "game/Popup.h"

#include <algorithm>

#include "engine/platform/HapticPreset.h"
#include "game/HapticsManager.h"

namespace game {

bool Popup::IsOpen() const {
    const engine::CanvasGroup* group = canvas.Get();
    return group && group->Interactable();
}

void Popup::Open(bool open) {
    // Read before the group changes, because IsOpen looks at the very flag set below; a repeated
    // Open(true) then raises nothing.
    const bool wasOpen = IsOpen();
    if (engine::CanvasGroup* group = canvas.Get()) {
        group->SetAlpha(open ? 1.0f : 0.0f);
        group->SetInteractable(open);
        group->SetBlocksRaycasts(open);
    }
    if (open) {
        if (!wasOpen) OnOpened.Raise();
        return;
    }
    if (HapticsManager* haptics = HapticsManager::Instance())
        haptics->PlayHaptic(engine::HapticPreset::LightImpact);
}

bool Popup::AnyOpen() {
    return std::any_of(_livePopups.begin(), _livePopups.end(), [](const engine::Handle<Popup>& popup) {
        const Popup* live = popup.Get();
        return live && live->IsOpen();
    });
}

void Popup::Awake() {
    // Entries of popups that died without OnDestroy (an engine torn down) read empty; drop them here.
    std::erase_if(_livePopups, [](const engine::Handle<Popup>& popup) { return !popup; });
    _livePopups.emplace_back(*this);
}

void Popup::OnDestroy() {
    const engine::Handle<Popup> self(*this);
    std::erase(_livePopups, self);
}

}  // namespace game
