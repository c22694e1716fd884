#pragma once

namespace engine {

// The feedback patterns the game asks for, from the lightest tick to a hard knock.
enum class HapticPreset {
    Selection,
    Success,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
};

}  // namespace engine
