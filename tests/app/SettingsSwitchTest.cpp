#include <string>

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/HapticsManager.h"
#include "support/GameSceneFixture.h"
#include "ui/UISwitch.h"

namespace {

constexpr const char* MUSIC = "Canvas/Screens/SettingsScreen/Music/Switch";
constexpr const char* SFX = "Canvas/Screens/SettingsScreen/SoundEffects/Switch";
constexpr const char* HAPTICS = "Canvas/Screens/SettingsScreen/Haptics/Switch";

class SettingsSwitchTest : public testing_support::GameSceneFixture {
protected:
    void StartOnSettings() {
        Start();
        engine->RunFrames(30, testing_support::FRAME);
        Click("Canvas/NavBar/Settings");
        engine->RunFrames(30, testing_support::FRAME);
    }
    void Click(const std::string& path) {
        const glm::vec2 centre = Centre(path);
        // Press and release each get their own step, so the engine sees them in separate frames.
        // The position is looked up once, before the press.
        input.MouseDown(centre);
        engine->Step(testing_support::FRAME);
        input.MouseUp(centre);
        engine->Step(testing_support::FRAME);
    }
    bool State(const char* path) const { return Find(path)->GetComponent<ui::UISwitch>()->GetState(); }
};

// A switch wakes on the stored value, so its creation event never flips a setting; a tap changes
// the setting and the file at once, and a relaunch shows it again.
TEST_F(SettingsSwitchTest, SwitchesShowTheStoredSettingsAndKeepTheirChanges) {
    {
        // Written and closed before the engine starts, so the engine finds the value on loading.
        // Music gets no entry and shows its default, on.
        engine::Prefs stored(folder.Path() / "prefs.json");
        stored.SetInt(data::DataManager::ENABLE_SFX_KEY, 0);
        stored.Save();
    }
    StartOnSettings();
    EXPECT_TRUE(State(MUSIC));
    EXPECT_FALSE(State(SFX));
    EXPECT_TRUE(data::DataManager::EnableMusic().Value());
    EXPECT_FALSE(data::DataManager::EnableSFX().Value());

    Click(MUSIC);
    EXPECT_FALSE(State(MUSIC));
    EXPECT_FALSE(data::DataManager::EnableMusic().Value());
    // A fresh Prefs reads the file itself, not the running engine's memory.
    EXPECT_EQ(engine::Prefs(folder.Path() / "prefs.json").GetInt(data::DataManager::ENABLE_MUSIC_KEY), 0);

    engine.reset();
    StartOnSettings();
    EXPECT_FALSE(State(MUSIC));
    EXPECT_FALSE(State(SFX));
    Click(SFX);
    EXPECT_TRUE(data::DataManager::EnableSFX().Value());
}

// A fresh install starts with haptics on and the switch shows it (its creation event does not turn
// them off); a tap is the manager's own toggle, the label follows, and the relaunch keeps it.
TEST_F(SettingsSwitchTest, HapticsSwitchStartsOnForANewPlayerAndKeepsItsChange) {
    StartOnSettings();
    EXPECT_TRUE(State(HAPTICS));
    EXPECT_TRUE(game::HapticsManager::Instance()->HapticsEnabled());
    const auto label = [this] {
        return Find("Canvas/Screens/SettingsScreen/Haptics/Label")->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(label(), "Haptics : ON");

    Click(HAPTICS);
    EXPECT_FALSE(State(HAPTICS));
    EXPECT_EQ(label(), "Haptics : OFF");
    EXPECT_EQ(engine::Prefs(folder.Path() / "prefs.json").GetInt(game::HapticsManager::HAPTICS_ENABLED_KEY),
              0);

    engine.reset();
    StartOnSettings();
    EXPECT_FALSE(State(HAPTICS));
    EXPECT_FALSE(game::HapticsManager::Instance()->HapticsEnabled());
    // Changed elsewhere, the switch follows.
    game::HapticsManager::Instance()->ChangeVibrationSettings();
    EXPECT_TRUE(State(HAPTICS));
}

// The quick settings window writes the same settings: the screen's switches follow, shown or not.
TEST_F(SettingsSwitchTest, SwitchesFollowTheSettingsChangedElsewhere) {
    StartOnSettings();
    data::DataManager::EnableMusic().SetValue(false);
    EXPECT_FALSE(State(MUSIC));
    Click("Canvas/NavBar/Play");
    engine->RunFrames(30, testing_support::FRAME);
    data::DataManager::EnableSFX().SetValue(false);
    Click("Canvas/NavBar/Settings");
    engine->RunFrames(30, testing_support::FRAME);
    EXPECT_FALSE(State(SFX));
    EXPECT_FALSE(data::DataManager::EnableSFX().Value()) << "following writes nothing back";
}

}  // namespace
