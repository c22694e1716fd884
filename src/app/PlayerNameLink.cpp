/*
 * Passes a name change between the settings manager and the avatar manager in both directions.
 * Each direction first compares the two names and stops when they match, which keeps one change
 * from echoing back and forth.
 */
#include "app/PlayerNameLink.h"

#include "avatar/AvatarManager.h"
#include "engine/prefs/Prefs.h"
#include "game/SettingsManager.h"

namespace app {

// Reads the stored name rather than the typed one, since the settings manager may have refused the
// entry.
void PlayerNameLink::OnSettingsNameEdited(const std::string& /*typed*/) {
    avatar::AvatarManager* avatars = avatar::AvatarManager::Instance();
    const std::string pilot = game::SettingsManager::PlayerName();
    // A blank entry was refused and the stored name put back: nothing changed.
    if (avatars && avatars->GetPlayerName() != pilot) avatars->SetPlayerName(pilot);
}

void PlayerNameLink::Start() {
    avatar::AvatarManager* avatars = avatar::AvatarManager::Instance();
    if (!avatars) return;
    const std::string pilot = game::SettingsManager::PlayerName();
    // The key's presence decides which name wins: with no display name stored the pilot name is
    // copied over, otherwise the display name replaces the pilot name.
    if (!engine::Prefs::Current().HasKey(avatar::AvatarManager::PP_PLAYER_NAME))
        avatars->SetPlayerName(pilot);  // ignores a blank one, as the editors do
    else
        OnDisplayNameChanged(avatars->GetPlayerName());
}

void PlayerNameLink::OnEnable() {
    avatar::AvatarManager::OnPlayerNameChanged.Subscribe<&PlayerNameLink::OnDisplayNameChanged>(this);
}

void PlayerNameLink::OnDisable() {
    avatar::AvatarManager::OnPlayerNameChanged.Unsubscribe<&PlayerNameLink::OnDisplayNameChanged>(this);
}

void PlayerNameLink::OnDisplayNameChanged(const std::string& name) {
    if (game::SettingsManager::PlayerName() == name) return;
    game::SettingsManager::SetPlayerName(name);
    // The field is optional; without it only the stored name changes.
    if (engine::InputField* field = _settingsField.Get()) field->SetText(name);
}

}  // namespace app
