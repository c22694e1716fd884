#include "app/HapticsSwitchFollower.h"

#include "engine/core/GameObject.h"
#include "game/HapticsManager.h"
#include "ui/UISwitch.h"

namespace app {

void HapticsSwitchFollower::OnEnable() {
    game::HapticsManager::OnHapticsChanged.Subscribe<&HapticsSwitchFollower::Follow>(this);
    // A change made while this screen was away.
    if (const game::HapticsManager* haptics = game::HapticsManager::Instance())
        Follow(haptics->HapticsEnabled());
}

void HapticsSwitchFollower::OnDisable() {
    game::HapticsManager::OnHapticsChanged.Unsubscribe<&HapticsSwitchFollower::Follow>(this);
}

void HapticsSwitchFollower::Follow(bool enabled) {
    ui::UISwitch* toggle = gameObject().GetComponent<ui::UISwitch>();
    // The switch raises its event on every set, even to the same state: set only on a change.
    if (toggle && toggle->GetState() != enabled) toggle->SetState(enabled, true);
}

}  // namespace app
