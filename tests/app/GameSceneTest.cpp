#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "analytics/Orvesh.h"
#include "app/GameScene.h"
#include "app/StartupCheck.h"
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

using namespace engine;

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// The game's own scenes, as the app loads them, with the analytics log in the test's folder.
class GameSceneTest : public ::testing::Test {
protected:
    void Start(const std::filesystem::path& resources = {}) {
        EngineOptions options = game::GameInfo::EngineOptions(&clock);
        options.PrefsPath = folder.Path() / "prefs.json";
        options.ResourcesPath = resources;
        engine = std::make_unique<Engine>(options);
        input.SetScreenSize(WIDTH, HEIGHT);
        engine->SetInputBackend(&input);
        analytics::Orvesh::Reset();
        analytics::Orvesh::Initialize(folder.Path() / "analytics.jsonl");
        app::GameScene::Register(engine->Scenes(), nullptr);
        engine->Scenes().LoadSceneNow(app::GameScene::LOADER_SCENE);
        engine->RunFrames(3, testing_support::FRAME);
    }
    ~GameSceneTest() override { analytics::Orvesh::Reset(); }

    GameObject* Find(const std::string& path) const {
        const size_t slash = path.find('/');
        for (Transform* root : engine->Scenes().ActiveScene().RootTransforms()) {
            if (root->gameObject().Name() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return &root->gameObject();
            if (Transform* found = root->Find(path.substr(slash + 1))) return &found->gameObject();
        }
        return nullptr;
    }

    void Click(GameObject& object) {
        const auto corners = RectTransform::Of(object).WorldCorners();
        const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
        input.MouseDown(centre);
        engine->Step(testing_support::FRAME);
        input.MouseUp(centre);
        engine->Step(testing_support::FRAME);
    }

    testing_support::TempFolder folder;
    ManualClock clock;
    std::unique_ptr<Engine> engine;
    ScriptedInput input;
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

    Click(*Find("Canvas/Screens/MainMenuScreen/Play"));
    EXPECT_TRUE(hud->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/NavBar")->ActiveSelf());
    // The intro, the name roll and the countdown lead to two ships.
    engine->RunFrames(60 * 12, testing_support::FRAME);
    ASSERT_NE(game::GameManager::Instance(), nullptr);
    EXPECT_TRUE(game::GameManager::Instance()->PlayerShip);
    EXPECT_TRUE(game::GameManager::Instance()->EnemyShip);
}

TEST_F(GameSceneTest, EmptyCatalogueIsAnErrorAndAQuitNotABrokenGame) {
    testing_support::TempFolder empty;
    LogCapture log;
    Start(empty.Path());
    EXPECT_TRUE(app::StartupCheck::Failed());
    EXPECT_TRUE(engine->QuitRequested());
}

// SDL reports a typed letter twice: as its key and as text. In the name field the key must reach
// no game shortcut ("Greg" once added 200,000 gold; "0" froze the game).
TEST_F(GameSceneTest, TypingInTheNameFieldReachesNoDebugKey) {
    Start();
    engine->RunFrames(30, testing_support::FRAME);  // the navigation bar settles
    Click(*Find("Canvas/NavBar/Settings"));
    engine->RunFrames(30, testing_support::FRAME);
    Click(*Find("Canvas/Screens/SettingsScreen/NameField"));
    const std::pair<KeyCode, const char*> keys[] = {
        {KeyCode::G, "G"}, {KeyCode::R, "r"}, {KeyCode::E, "e"}, {KeyCode::G, "g"}, {KeyCode::Alpha0, "0"}};
    for (const auto& [key, text] : keys) {
        input.PressKey(key);
        input.Type(text);
        engine->Step(testing_support::FRAME);
        input.ReleaseKey(key);
        engine->Step(testing_support::FRAME);
    }
    input.PressKey(KeyCode::Return);
    input.Type("\n");
    engine->Step(testing_support::FRAME);
    input.ReleaseKey(KeyCode::Return);
    engine->Step(testing_support::FRAME);

    EXPECT_EQ(game::GameManager::Instance()->Gold(), 200);
    EXPECT_FLOAT_EQ(Time::Current().TimeScale(), 1.0f);
    EXPECT_EQ(engine->GetPrefs().GetString("PlayerName"), "PlayerGreg0");
}

}  // namespace
