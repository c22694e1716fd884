/*
 * Checks haptic playback through a recording player: the first test installs Record, plays six
 * presets and inspects the pairs collected in played, while the second plays with no player
 * installed and expects an empty log. The player is static state shared by the tests, so the first
 * one has to put nullptr back.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/platform/Haptics.h"

using engine::HapticPreset;
using engine::Haptics;

namespace {

std::vector<std::pair<HapticPreset, Haptics::Rumble>> played;

void Record(HapticPreset preset, Haptics::Rumble rumble) {
    played.emplace_back(preset, rumble);
}

TEST(HapticsTest, EveryPresetPlaysItsOwnShortRumble) {
    played.clear();
    Haptics::SetPlayer(&Record);
    const HapticPreset presets[] = {HapticPreset::Selection,   HapticPreset::Success,
                                    HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                    HapticPreset::HeavyImpact, HapticPreset::RigidImpact};
    for (const HapticPreset preset : presets) Haptics::Play(preset);
    // Done before the assertions, because a failing ASSERT_EQ returns at once and would leave
    // Record installed for later tests.
    Haptics::SetPlayer(nullptr);

    ASSERT_EQ(played.size(), std::size(presets));
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].first, presets[i]);
        EXPECT_GT(played[i].second.Strength, 0.0f);
        EXPECT_LE(played[i].second.Strength, 1.0f);
        EXPECT_GT(played[i].second.Milliseconds, 0u);
        EXPECT_LE(played[i].second.Milliseconds, 100u);
    }
    const auto strength = [](HapticPreset preset) { return Haptics::RumbleOf(preset).Strength; };
    EXPECT_LT(strength(HapticPreset::LightImpact), strength(HapticPreset::MediumImpact));
    EXPECT_LT(strength(HapticPreset::MediumImpact), strength(HapticPreset::HeavyImpact));
}

TEST(HapticsTest, WithoutADeviceAPlayDoesNothingQuietly) {
    engine::LogCapture log;
    Haptics::Play(HapticPreset::HeavyImpact);
    Haptics::Play(HapticPreset::Selection);
    // A play after Shutdown and a second Shutdown must both stay as quiet as the first calls.
    Haptics::Shutdown();
    Haptics::Play(HapticPreset::RigidImpact);
    Haptics::Shutdown();
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
