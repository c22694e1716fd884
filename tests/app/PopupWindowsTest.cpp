#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/PopupWindowsBuilder.h"
#include "app/VictoryCelebration.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/PopupEndgame.h"
#include "support/GameSceneFixture.h"
#include "ui/NavBarManager.h"
#include "ui/ScrollMenuType.h"

namespace {

constexpr const char* MENU = "Canvas/Screens/MainMenuScreen/";
constexpr float SETTLE = 0.4f;  // past a window's 0.3 s animation

// The game scene with its popup windows. Until the scene builds them itself they are added once it
// has loaded, on the same canvas and main menu.
class PopupWindowsTest : public testing_support::GameSceneFixture {
protected:
    void StartWithWindows() {
        Start();
        Run(0.5f);  // the navigation bar settles
        if (!Find("Canvas/WinterPopup"))
            app::PopupWindowsBuilder::Build(Find("Canvas")->transform(),
                                            Find("Canvas/Screens/MainMenuScreen")->transform(), nullptr);
        Run(0.1f);
    }
    void Run(float seconds) {
        engine->RunFrames(static_cast<int>(seconds / testing_support::FRAME + 0.5f), testing_support::FRAME);
    }
    void Click(const std::string& path) {
        ASSERT_NE(Find(path), nullptr) << path;
        ASSERT_TRUE(Find(path)->ActiveInHierarchy()) << path;
        ClickAt(Centre(path));
    }
    void ClickAt(glm::vec2 point) {
        input.MouseDown(point);
        engine->Step(testing_support::FRAME);
        input.MouseUp(point);
        engine->Step(testing_support::FRAME);
    }
    // A point of the backdrop below the panel, a quarter of the way from its corner to its middle.
    glm::vec2 OutsidePanel(const std::string& window) const {
        const std::string backdrop = "Canvas/" + window + "/Background";
        const auto corners = engine::RectTransform::Of(*Find(backdrop)).WorldCorners();
        return (glm::vec2(corners[0]) * 3.0f + Centre(backdrop)) * 0.25f;
    }
    // Up: the backdrop and the panel active and opaque.
    bool Shown(const std::string& window) const {
        for (const char* part : {"/Background", "/Window"}) {
            const engine::GameObject* object = Find("Canvas/" + window + part);
            if (!object || !object->ActiveInHierarchy() ||
                object->GetComponent<engine::CanvasGroup>()->Alpha() < 1.0f)
                return false;
        }
        return true;
    }
    bool Hidden(const std::string& window) const {
        return !Find("Canvas/" + window + "/Background")->ActiveSelf() &&
               !Find("Canvas/" + window + "/Window")->ActiveSelf();
    }
    std::vector<std::string> ShownWindows() const {
        std::vector<std::string> shown;
        for (const char* window : WINDOWS)
            if (!Hidden(window)) shown.emplace_back(window);
        return shown;
    }
    std::string TextAt(const std::string& path) const {
        return Find(path)->GetComponent<engine::Text>()->GetText();
    }
    ui::ScrollMenuType Screen() const { return ui::NavBarManager::Instance()->CurrentMenuType; }

    // A match against the computer (or in versus) ending, its reward collected and the menu back.
    void FinishMatch(bool win, bool versus = false) {
        game::GameManager::Instance()->VersusMode = versus;
        game::GameManager::Instance()->OnMatchResult.Raise(win, 30.0f, 50.0f, 100.0f);
        Run(0.1f);
        EXPECT_TRUE(ShownWindows().empty()) << "a celebration waits for the menu";
        game::PopupEndgame::Instance()->Collect(1);
        Run(SETTLE);
    }
    void Close(const std::string& window) {
        Click("Canvas/" + window + "/Window/Close");
        Run(SETTLE);
    }

    static constexpr const char* WINDOWS[] = {"BattlePassScreen", "ExtraBoosterPopup", "ExtraLifePopup",
                                              "SettingWindow",    "SpecialPopup",      "VictoryScreen1",
                                              "VictoryScreen2",   "WinterPopup"};
};

// Every window starts hidden; its badge on the main menu brings it up, and both its close control
// its "OK" and a tap beside the panel take it down again, leaving the player on the menu (the
// quick settings' action leads on to the settings screen).
TEST_F(PopupWindowsTest, EachBadgeOpensItsWindowAndBothControlsCloseIt) {
    engine::LogCapture log(false);
    StartWithWindows();
    EXPECT_TRUE(ShownWindows().empty());
    struct Row {
        const char* Badge;
        const char* Window;
    };
    const Row rows[] = {{"WinterBadge", "WinterPopup"},
                        {"PassBadge", "BattlePassScreen"},
                        {"BoosterBadge", "ExtraBoosterPopup"},
                        {"ExtraLifeBadge", "ExtraLifePopup"},
                        {"QuickSettingsBadge", "SettingWindow"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Window);
        for (const char* control : {"/Window/Close", "/Window/Action", "/Background"}) {
            SCOPED_TRACE(control);
            Click(std::string(MENU) + row.Badge);
            Run(SETTLE);
            EXPECT_EQ(ShownWindows(), std::vector<std::string>{row.Window});
            EXPECT_TRUE(Shown(row.Window));
            const std::string path = std::string("Canvas/") + row.Window + control;
            if (std::string_view(control) == "/Background")
                ClickAt(OutsidePanel(row.Window));
            else
                Click(path);
            Run(SETTLE);
            EXPECT_TRUE(ShownWindows().empty());
            const bool toSettings = path == "Canvas/SettingWindow/Window/Action";
            EXPECT_EQ(Screen(), toSettings ? ui::ScrollMenuType::Settings : ui::ScrollMenuType::MainMenu);
            ui::NavBarManager::Instance()->OpenMenu(ui::ScrollMenuType::MainMenu);
            Run(SETTLE);
        }
    }
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.Level, engine::LogLevel::Error) << entry.Message;
}

// The special offer leads to the currency shop; the quick settings flip the stored switches and
// show whatever changed them.
TEST_F(PopupWindowsTest, SpecialOfferLeadsToTheShopAndQuickSettingsFollowTheStore) {
    StartWithWindows();
    Click(std::string(MENU) + "SpecialOfferBadge");
    Run(SETTLE);
    Click("Canvas/SpecialPopup/Window/Action");
    Run(SETTLE);
    EXPECT_TRUE(Hidden("SpecialPopup"));
    EXPECT_EQ(Screen(), ui::ScrollMenuType::Shop);

    ui::NavBarManager::Instance()->OpenMenu(ui::ScrollMenuType::MainMenu);
    Run(SETTLE);
    Click(std::string(MENU) + "QuickSettingsBadge");
    Run(SETTLE);
    const std::string music = "Canvas/SettingWindow/Window/Music";
    EXPECT_EQ(TextAt(music + "/Caption"), "Music: ON");
    Click(music);
    EXPECT_FALSE(data::DataManager::EnableMusic().Value());
    EXPECT_EQ(engine::Prefs(folder.Path() / "prefs.json").GetInt(data::DataManager::ENABLE_MUSIC_KEY), 0);
    EXPECT_EQ(TextAt(music + "/Caption"), "Music: OFF");
    data::DataManager::EnableMusic().SetValue(true);
    EXPECT_EQ(TextAt(music + "/Caption"), "Music: ON");
    EXPECT_EQ(TextAt("Canvas/SettingWindow/Window/SoundEffects/Caption"), "Sound effects: ON");
}

// The first win ever and every third win in a row are celebrated once the menu is back; a loss
// ends the streak and versus matches count for nothing. The first win is remembered in the store.
TEST_F(PopupWindowsTest, WinsAreCelebratedBackOnTheMenu) {
    StartWithWindows();
    FinishMatch(true);
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{"VictoryScreen1"});
    EXPECT_EQ(engine::Prefs::Current().GetInt(app::VictoryCelebration::FIRST_WIN_KEY), 1);
    Close("VictoryScreen1");

    struct Match {
        bool Win;
        bool Versus;
        const char* Celebration;  // null: none
    };
    const Match matches[] = {
        {true, false, nullptr}, {true, true, nullptr},   {true, false, "VictoryScreen2"},
        {true, false, nullptr}, {false, false, nullptr}, {true, false, nullptr},
        {true, false, nullptr}, {false, true, nullptr},  {true, false, "VictoryScreen2"}};
    int played = 1;
    for (const Match& match : matches) {
        SCOPED_TRACE(++played);
        FinishMatch(match.Win, match.Versus);
        if (!match.Celebration) {
            EXPECT_TRUE(ShownWindows().empty());
            continue;
        }
        EXPECT_EQ(ShownWindows(), std::vector<std::string>{match.Celebration});
        EXPECT_EQ(TextAt("Canvas/VictoryScreen2/Window/Body"), app::VictoryCelebration::StreakText(3));
        Close(match.Celebration);
    }
}

}  // namespace
