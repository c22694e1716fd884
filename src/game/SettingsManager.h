#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

// The settings screen (name, active profile, haptics text) and the two settings every reader
// shares: the player's name and the active profile, read from the preference store on each access.
class SettingsManager final : public engine::Component, public engine::Singleton<SettingsManager> {
public:
    static constexpr std::string_view PLAYER_NAME_KEY = "PlayerName";
    static constexpr std::string_view SELECTED_PROFILE_KEY = "SelectedProfile";
    // Profiles are numbered from 1.
    static constexpr int PROFILE_COUNT = 2;

    static std::string PlayerName();
    static void SetPlayerName(std::string_view name);
    static int SelectedProfile();
    static void SetSelectedProfile(int profile);

    // Scene references.
    void SetPlayerNameInputField(engine::InputField* field) { playerNameInputField = field; }
    void SetProfileText(engine::Text* text) { profileText = text; }
    void SetHapticsText(engine::Text* text) { hapticsText = text; }

    void UpdateTexts();
    // The name field's end-of-edit handler; reads the field itself (the argument is the same text).
    void ChangePlayerName(const std::string& newName);
    void SwitchProfile();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void UpdateHapticsText(bool enabled);

    engine::Handle<engine::InputField> playerNameInputField;
    engine::Handle<engine::Text> profileText;
    engine::Handle<engine::Text> hapticsText;
};

}  // namespace game
