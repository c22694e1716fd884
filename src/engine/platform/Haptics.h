#pragma once
#include <cstdint>

#include "engine/platform/HapticPreset.h"

namespace engine {

// Plays haptic presets as short rumbles on the first haptic device. Optional hardware: with no
// device, or when SDL's haptic subsystem fails, playing does nothing. The device opens on the
// first play.
class Haptics {
public:
    struct Rumble {
        float Strength = 0.0f;  // 0..1
        uint32_t Milliseconds = 0;
    };
    // Receives every play instead of the device; tests observe presets through it.
    using Player = void (*)(HapticPreset preset, Rumble rumble);

    static void Play(HapticPreset preset);
    static Rumble RumbleOf(HapticPreset preset);
    // Null restores the device.
    static void SetPlayer(Player player);
    // Closes the device and SDL's haptic subsystem; a later play opens them again.
    static void Shutdown();
};

}  // namespace engine
