#include "game/HapticsManager.h"

#include "engine/platform/Haptics.h"
#include "engine/prefs/Prefs.h"

namespace game {

void HapticsManager::SetVibrationIcons(const std::vector<engine::GameObject*>& icons) {
    vibrationIcons.clear();
    for (engine::GameObject* icon : icons) vibrationIcons.emplace_back(icon);
    // Icons set after the manager woke show the state it established.
    if (Instance() == this) ShowIcons(HapticsEnabled());
}

void HapticsManager::ShowIcons(bool enabled) const {
    for (const auto& icon : vibrationIcons)
        if (engine::GameObject* object = icon.Get()) object->SetActive(enabled);
}

void HapticsManager::Awake() {
    if (!RegisterInstance(*this)) return;
    const bool enabled = EnabledAtStart();
    if (!engine::Prefs::Current().HasKey(INIT_HAPTICS_KEY))
        engine::Prefs::Current().SetInt(INIT_HAPTICS_KEY, 1);
    SetHapticsEnabled(enabled);
}

bool HapticsManager::EnabledAtStart() {
    // A fresh install starts with haptics on: the switch is there to turn them off.
    const engine::Prefs& prefs = engine::Prefs::Current();
    return !prefs.HasKey(INIT_HAPTICS_KEY) || prefs.GetInt(HAPTICS_ENABLED_KEY) == 1;
}

bool HapticsManager::HapticsEnabled() const {
    return engine::Prefs::Current().GetInt(HAPTICS_ENABLED_KEY) == 1;
}

void HapticsManager::SetHapticsEnabled(bool enabled) {
    ShowIcons(enabled);
    engine::Prefs::Current().SetInt(HAPTICS_ENABLED_KEY, enabled ? 1 : 0);
    engine::Prefs::Current().Save();
    OnHapticsChanged.RaiseIfListened(enabled);
}

void HapticsManager::ChangeVibrationSettings() {
    SetHapticsEnabled(!HapticsEnabled());
    // Played straight through: the "off" knock must be felt although haptics are now off.
    engine::Haptics::Play(HapticsEnabled() ? engine::HapticPreset::Selection
                                           : engine::HapticPreset::RigidImpact);
}

void HapticsManager::PlayHaptic(engine::HapticPreset preset) const {
    if (HapticsEnabled()) engine::Haptics::Play(preset);
}

}  // namespace game
