#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/events/Event.h"
#include "engine/platform/HapticPreset.h"

namespace game {

// The vibration switch and the one way the game plays haptic presets.
class HapticsManager final : public engine::Component, public engine::Singleton<HapticsManager> {
public:
    static constexpr std::string_view HAPTICS_ENABLED_KEY = "HapticsEnabled";
    // Written on the first creation; its absence marks a fresh install.
    static constexpr std::string_view INIT_HAPTICS_KEY = "InitHaptics";

    // Raised after every write of the switch, with its new state (the settings text follows it).
    static inline engine::Event<bool> OnHapticsChanged;

    // Scene references: shown while haptics are on, hidden while off.
    void SetVibrationIcons(const std::vector<engine::GameObject*>& icons);

    // What the manager establishes when it wakes: the stored switch, or on for a fresh install.
    // Readable before it wakes, so a control built with the scene can show it from the start.
    static bool EnabledAtStart();
    bool HapticsEnabled() const;
    void SetHapticsEnabled(bool enabled);

    // The haptics button: flips the switch and confirms it with a preset, whatever the new state.
    void ChangeVibrationSettings();
    // Plays only while haptics are on.
    void PlayHaptic(engine::HapticPreset preset) const;

protected:
    void Awake() override;

private:
    void ShowIcons(bool enabled) const;

    std::vector<engine::Handle<engine::GameObject>> vibrationIcons;
};

}  // namespace game
