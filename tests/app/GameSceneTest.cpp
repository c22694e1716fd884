/*
 * Starts the whole game through the scene fixture and plays it with scripted mouse and key input,
 * stepping frames by hand. The tests follow a new player from the menu into a match, a currency
 * movement into the event log, a start without a catalogue, and typing into the name field. Each
 * begins with Start(), since objects, managers and preferences are read from the running game.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "analytics/PackageOrveshAdapter.h"
#include "analytics/VantorPackagesGlimmBridge.h"
#include "app/GameScene.h"
#include "app/StartupCheck.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameInfo.h"
#include "game/GameManager.h"
#include "game/Ship.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"

using namespace engine;

namespace {

class GameSceneTest : public testing_support::GameSceneFixture {
protected:
    // The press and the release each get their own frame, as a single step would not let the game
    // see the button held down.
    void Click(const std::string& path) {
        const glm::vec2 centre = Centre(path);
        input.MouseDown(centre);
        engine->Step(testing_support::FRAME);
        input.MouseUp(centre);
        engine->Step(testing_support::FRAME);
    }
};

TEST_F(GameSceneTest, NewPlayerSeesTheMenuWithStartingGoldAndPlayStartsAMatch) {
    LogCapture log(false);
    Start();
    ASSERT_EQ(engine->Scenes().ActiveScene().BuildIndex(), app::GameScene::GAME_SCENE);
    for (const LogEntry& entry : log.Entries()) EXPECT_NE(entry.Level, LogLevel::Error) << entry.Message;
    EXPECT_FALSE(app::StartupCheck::Failed());

    GameObject* gold = Find("Canvas/GoldUI/Amount");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->GetComponent<Text>()->GetText(), "200");
    GameObject* hud = Find("Canvas/IngameUI");
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->ActiveSelf());

    Click("Canvas/Screens/MainMenuScreen/Play");
    EXPECT_TRUE(hud->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/NavBar")->ActiveSelf());
    // The intro, the name roll and the countdown lead to two ships.
    engine->RunFrames(60 * 12, testing_support::FRAME);
    ASSERT_NE(game::GameManager::Instance(), nullptr);
    EXPECT_TRUE(game::GameManager::Instance()->PlayerShip);
    EXPECT_TRUE(game::GameManager::Instance()->EnemyShip);
}

// The game's start-up registers its analytics adapter before the first scene, so a currency
// movement reaches the event log as one line.
TEST_F(GameSceneTest, StartUpRegistersTheAdapterAndMovementsReachTheEventLog) {
    LogCapture log;
    Start();
    // Looks for an entry equal to the adapter's registration message, so the capture has to exist
    // before Start().
    EXPECT_TRUE(std::any_of(log.Entries().begin(), log.Entries().end(), [](const LogEntry& entry) {
        return entry.Message == analytics::PackageOrveshAdapter::REGISTRATION_INFO;
    }));
    EXPECT_FALSE(analytics::VantorPackagesGlimmBridge::AreAdsImplemented());
    // A new player holds no soft currency to take. The line expected below therefore has amount 0
    // and not -25, yet the movement is still logged as currency_taken.
    data::DataManager::AddSoft(-25, "Shop", data::DataManager::TransactionType::Gameplay);
    // Read while the engine is still running, so the event must already have been written out and
    // not be waiting in a buffer for shutdown.
    std::ifstream events(folder.Path() / "analytics.jsonl");
    std::string line, last;
    while (std::getline(events, line)) last = line;
    // The search runs on the raw text, so it also fixes the order of the fields and the absence of
    // spaces.
    EXPECT_NE(last.find(R"("name":"currency_taken")"), std::string::npos) << last;
    EXPECT_NE(
        last.find(
            R"("fields":{"currency":"soft_currency","amount":0,"item_type":"Gameplay","item_id":"Shop"})"),
        std::string::npos)
        << last;
}

TEST_F(GameSceneTest, EmptyCatalogueIsAnErrorAndAQuitNotABrokenGame) {
    testing_support::TempFolder empty;
    LogCapture log;
    // The empty folder takes the place of the game's resources. Start() must still return, with
    // the failure recorded and a quit requested, rather than crash.
    Start(empty.Path());
    EXPECT_TRUE(app::StartupCheck::Failed());
    EXPECT_TRUE(engine->QuitRequested());
}

// SDL reports a typed letter twice: as its key and as text. In the name field the key must reach
// no game shortcut ("Greg" once added 200,000 gold; "0" froze the game).
TEST_F(GameSceneTest, TypingInTheNameFieldReachesNoDebugKey) {
    Start();
    engine->RunFrames(30, testing_support::FRAME);  // the navigation bar settles
    Click("Canvas/NavBar/Settings");
    engine->RunFrames(30, testing_support::FRAME);
    Click("Canvas/Screens/SettingsScreen/NameField");
    const std::pair<KeyCode, const char*> keys[] = {
        {KeyCode::G, "G"}, {KeyCode::R, "r"}, {KeyCode::E, "e"}, {KeyCode::G, "g"}, {KeyCode::Alpha0, "0"}};
    for (const auto& [key, text] : keys) {
        // Key and text arrive in the same frame, as they do from a real keyboard, so the field has
        // to claim the key at the moment it takes the letter.
        input.PressKey(key);
        input.Type(text);
        engine->Step(testing_support::FRAME);
        input.ReleaseKey(key);
        engine->Step(testing_support::FRAME);
    }
    // Return comes with a newline as its text; it ends the edit, and the newline must not end up
    // in the stored name.
    input.PressKey(KeyCode::Return);
    input.Type("\n");
    engine->Step(testing_support::FRAME);
    input.ReleaseKey(KeyCode::Return);
    engine->Step(testing_support::FRAME);

    // Still the starting gold, so none of the G presses reached the shortcut that adds more.
    EXPECT_EQ(game::GameManager::Instance()->Gold(), 200);
    EXPECT_FLOAT_EQ(Time::Current().TimeScale(), 1.0f);
    // The field already held "Player" and typing added to it, so all five characters arrived once
    // each and in their typed case.
    EXPECT_EQ(engine->GetPrefs().GetString("PlayerName"), "PlayerGreg0");
}

}  // namespace
