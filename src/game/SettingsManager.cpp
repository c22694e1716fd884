#include "game/SettingsManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/HapticsManager.h"

namespace game {

std::string SettingsManager::PlayerName() {
    return engine::Prefs::Current().GetString(PLAYER_NAME_KEY);
}

void SettingsManager::SetPlayerName(std::string_view name) {
    engine::Prefs::Current().SetString(PLAYER_NAME_KEY, name);
    engine::Prefs::Current().Save();
}

int SettingsManager::SelectedProfile() {
    return engine::Prefs::Current().GetInt(SELECTED_PROFILE_KEY);
}

void SettingsManager::SetSelectedProfile(int profile) {
    engine::Prefs::Current().SetInt(SELECTED_PROFILE_KEY, profile);
    engine::Prefs::Current().Save();
}

void SettingsManager::Awake() {
    RegisterInstance(*this);
}

void SettingsManager::OnEnable() {
    UpdateTexts();
    // The haptics switch changes from its own button: its text follows at once.
    HapticsManager::OnHapticsChanged.Subscribe<&SettingsManager::UpdateHapticsText>(this);
}

void SettingsManager::OnDisable() {
    HapticsManager::OnHapticsChanged.Unsubscribe<&SettingsManager::UpdateHapticsText>(this);
}

// Again once every component has woken: the haptics switch may only have been set up after this
// screen was enabled.
void SettingsManager::Start() {
    UpdateTexts();
}

void SettingsManager::UpdateTexts() {
    if (engine::InputField* field = playerNameInputField.Get()) field->SetText(PlayerName());
    if (engine::Text* text = profileText.Get())
        text->SetText("Profile : " + std::to_string(SelectedProfile()));
    const HapticsManager* haptics = HapticsManager::Instance();
    UpdateHapticsText(haptics && haptics->HapticsEnabled());
}

void SettingsManager::UpdateHapticsText(bool enabled) {
    if (engine::Text* text = hapticsText.Get()) text->SetText(enabled ? "Haptics : ON" : "Haptics : OFF");
}

void SettingsManager::ChangePlayerName(const std::string& /*newName*/) {
    engine::InputField* field = playerNameInputField.Get();
    if (!field) return;
    // A copy: resetting the field below replaces the text the reference would point at.
    const std::string typed = field->GetText();
    const bool blank =
        std::all_of(typed.begin(), typed.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank)
        field->SetText(PlayerName());
    else
        SetPlayerName(typed);
}

void SettingsManager::SwitchProfile() {
    SetSelectedProfile(SelectedProfile() == 1 ? 2 : 1);
    UpdateTexts();
}

}  // namespace game
