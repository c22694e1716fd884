/*
 * Clicks the music and sound effects switches of the settings screen and compares the switch, the
 * data manager's value and the preference file. The engine is then destroyed and started again on
 * the same folder to see which settings survive.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "support/GameSceneFixture.h"
#include "ui/UISwitch.h"

namespace {

constexpr const char* MUSIC = "Canvas/Screens/SettingsScreen/Music/Switch";
constexpr const char* SFX = "Canvas/Screens/SettingsScreen/SoundEffects/Switch";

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

}  // namespace
