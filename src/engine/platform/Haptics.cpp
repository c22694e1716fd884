#include "engine/platform/Haptics.h"

#include <SDL.h>

namespace engine {
namespace {

// The first haptic device, opened on the first play. Without one the subsystem goes straight
// back and later plays cost one branch.
struct Device {
    bool Tried = false;
    SDL_Haptic* Haptic = nullptr;
};

Device device;

void Open() {
    device.Tried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    if (SDL_NumHaptics() > 0) device.Haptic = SDL_HapticOpen(0);
    if (device.Haptic && SDL_HapticRumbleInit(device.Haptic) == 0) return;
    if (device.Haptic) SDL_HapticClose(device.Haptic);
    device.Haptic = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void PlayOnDevice(HapticPreset, Haptics::Rumble rumble) {
    if (!device.Tried) Open();
    if (device.Haptic) SDL_HapticRumblePlay(device.Haptic, rumble.Strength, rumble.Milliseconds);
}

Haptics::Player player = &PlayOnDevice;

}  // namespace

void Haptics::Play(HapticPreset preset) {
    player(preset, RumbleOf(preset));
}

// Impacts grow in strength and length; rigid is a short hard knock, selection a faint tick.
Haptics::Rumble Haptics::RumbleOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return {0.25f, 10};
        case HapticPreset::Success:
            return {0.6f, 60};
        case HapticPreset::LightImpact:
            return {0.35f, 20};
        case HapticPreset::MediumImpact:
            return {0.55f, 30};
        case HapticPreset::HeavyImpact:
            return {0.85f, 45};
        case HapticPreset::RigidImpact:
            return {1.0f, 15};
    }
    return {};
}

void Haptics::SetPlayer(Player replacement) {
    player = replacement ? replacement : &PlayOnDevice;
}

void Haptics::Shutdown() {
    if (device.Haptic) {
        SDL_HapticClose(device.Haptic);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    device = {};
}

}  // namespace engine
