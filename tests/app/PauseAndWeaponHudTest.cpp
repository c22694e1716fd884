#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HudWeaponBuilder.h"
#include "app/PauseBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/PauseMenu.h"
#include "game/PlayerTouchArea.h"
#include "game/PopupEndgame.h"
#include "game/Ship.h"
#include "game/TouchArea.h"
#include "game/Weapon.h"
#include "game/WeaponHud.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::GameObject;
using engine::KeyCode;

constexpr const char* STARTER = "Pulse Blaster";
constexpr const char* SECOND = "Twin Wave";

// The game's own scenes with the pause screen and the weapon views built into them as the game's
// wiring builds them.
class PauseAndWeaponHud : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        Start();
        engine::Camera::Main()->SetScreenSize(WIDTH, HEIGHT);
        manager = game::GameManager::Instance();
        // The game's wiring builds them; where it does not (yet), the test does, the same way.
        if (const GameObject* wired = Find("Canvas/PauseMenu")) {
            pause = wired->GetComponent<game::PauseMenu>();
            p1View = Find("Canvas/IngameUI/P1Weapon")->GetComponent<game::WeaponHud>();
            p2View = Find("Canvas/IngameUI/P2Weapon")->GetComponent<game::WeaponHud>();
            return;
        }
        auto* pad1 = Find("TouchPlane/P1Pad")->GetComponent<game::PlayerTouchArea>();
        auto* pad2 = Find("TouchPlane/P2Pad")->GetComponent<game::PlayerTouchArea>();
        pause = &app::PauseBuilder::Build(Find("Canvas")->transform(),
                                          Find("TouchPlane")->GetComponent<game::TouchArea>(), {pad1, pad2});
        const app::HudWeaponBuilder::Views views =
            app::HudWeaponBuilder::Build(Find("Canvas/IngameUI")->transform(), nullptr);
        p1View = &views.P1;
        p2View = &views.P2;
        Step();
    }

    void Step() {
        input.EndFrame();
        engine->Step(testing_support::FRAME);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    void Click(const std::string& path) {
        const glm::vec2 at = Centre(path);
        input.MouseDown(at);
        Step();
        input.MouseUp(at);
        Step();
    }
    void TapEscape() {
        input.PressKey(KeyCode::Escape);
        Step();
        input.ReleaseKey(KeyCode::Escape);
        Step();
    }
    // Two quick taps on player 1's half of the playfield.
    void DoubleTap() {
        const glm::vec2 at(engine::Camera::Main()->WorldToScreenPoint({0.0f, -4.5f, 0.0f}));
        for (int tap = 0; tap < 2; ++tap) {
            input.FingerDown(0, at);
            input.FingerUp(0, at);
            Step();
            Step();
        }
    }
    // Player 1 owns and flies both weapons.
    void SelectTwoWeapons() {
        engine->GetPrefs().SetInt(SECOND, 1);
        manager->SetSelectedWeaponB(SECOND);
    }
    const game::Ship& Play(const std::string& button = "Canvas/Screens/MainMenuScreen/Play") {
        Click(button);
        for (int frame = 0; frame < 60 * 12 && !Flying(); ++frame) Step();
        EXPECT_TRUE(Flying());
        return *manager->PlayerShip;
    }
    bool Flying() const { return manager->PlayerShip && manager->PlayerShip->Started(); }
    std::string ShownName(const game::WeaponHud& view) const {
        const GameObject* badge =
            Find(std::string("Canvas/IngameUI/") + (&view == p1View ? "P1" : "P2") + "Weapon/Badge");
        if (!badge || !badge->ActiveInHierarchy()) return "";
        return badge->transform().Find("Name")->gameObject().GetComponent<engine::Text>()->GetText();
    }
    int EventCount(const std::string& name) const {
        std::ifstream log(folder.Path() / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(log, line);)
            if (line.find("\"name\":\"" + name + "\"") != std::string::npos) ++count;
        return count;
    }
    bool PanelShown() const { return Find("Canvas/PauseMenu/Panel")->ActiveInHierarchy(); }

    game::PauseMenu* pause = nullptr;
    game::WeaponHud* p1View = nullptr;
    game::WeaponHud* p2View = nullptr;
    game::GameManager* manager = nullptr;
};

// Escape opens the screen over the match, and a double tap on the playfield under it switches
// nothing; Resume hands the playfield back.
TEST_F(PauseAndWeaponHud, EscapeShowsThePauseScreenThatKeepsTapsFromThePads) {
    SelectTwoWeapons();
    const game::Ship& ship = Play();
    TapEscape();
    ASSERT_TRUE(pause->IsOpen());
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Find("Canvas/PauseMenu/Panel/Card/Title")->GetComponent<engine::Text>()->GetText(), "PAUSED");
    EXPECT_EQ(Find("Canvas/PauseMenu/Panel/Card/Resume/Caption")->GetComponent<engine::Text>()->GetText(),
              "Resume");
    EXPECT_EQ(Find("Canvas/PauseMenu/Panel/Card/QuitToMenu/Caption")->GetComponent<engine::Text>()->GetText(),
              "Quit to menu");
    DoubleTap();
    EXPECT_EQ(ship.WeaponIndex(), 0);

    Click("Canvas/PauseMenu/Panel/Card/Resume");
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FALSE(PanelShown());
    Steps(20);  // the tap's double-tap window passes
    DoubleTap();
    EXPECT_EQ(ship.WeaponIndex(), 1);
}

// Quitting pays nothing and counts as no finished game: the log holds the match's start and no
// end; the next match starts as usual.
TEST_F(PauseAndWeaponHud, QuitToMenuPaysNothingAndReportsNoGameFinished) {
    const int gold = manager->Gold();
    const int total = manager->TotalGoldSinceStart();
    Play();
    engine->SetApplicationFocus(false);
    Step();
    ASSERT_TRUE(pause->IsOpen());
    engine->SetApplicationFocus(true);
    Steps(5);
    EXPECT_TRUE(pause->IsOpen()) << "focus coming back does not resume";
    Click("Canvas/PauseMenu/Panel/Card/QuitToMenu");
    Step();
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_TRUE(Find("Canvas/Screens")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/NavBar")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/IngameUI")->ActiveSelf());
    EXPECT_FALSE(engine::Time::Current().Paused());
    EXPECT_EQ(manager->Gold(), gold);
    EXPECT_EQ(manager->TotalGoldSinceStart(), total);
    EXPECT_FALSE(game::PopupEndgame::Instance()->IsOpen());
    EXPECT_EQ(EventCount("game_started"), 1);
    EXPECT_EQ(EventCount("game_finished"), 0);

    Play("Canvas/Screens/MainMenuScreen/Versus");
    EXPECT_EQ(EventCount("game_started"), 2);
}

// With the result up (and its rewarded ad too) nothing pauses, so the ad's saved time scale is
// the only one restored.
TEST_F(PauseAndWeaponHud, NoPauseOverTheResultOrItsAd) {
    Play();
    manager->EnemyShip->Damage(1e6f);
    for (int frame = 0; frame < 60 * 5 && !game::PopupEndgame::Instance()->IsOpen(); ++frame) Step();
    ASSERT_TRUE(game::PopupEndgame::Instance()->IsOpen());
    TapEscape();
    engine->SetApplicationFocus(false);
    Step();
    EXPECT_FALSE(pause->IsOpen());
    engine->SetApplicationFocus(true);

    Click("Canvas/PopupEndgame/Card/DoubleRewardButton");
    Step();  // the ad screen starts
    ASSERT_FLOAT_EQ(engine::Time::Current().TimeScale(), 0.0f) << "the ad is up";
    engine->SetApplicationFocus(false);
    Step();
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FALSE(engine::Time::Current().Paused());
}

// The badge shows player 1's active weapon and follows the double tap; the hint shows at the
// first match with two different weapons and never again once the player has switched.
TEST_F(PauseAndWeaponHud, BadgeFollowsTheSwitchAndTheHintShowsUntilLearned) {
    Play();
    EXPECT_EQ(ShownName(*p1View), STARTER);
    EXPECT_EQ(ShownName(*p2View), "") << "the computer's weapon is not shown";
    EXPECT_FALSE(p1View->HintShowing()) << "one kind of weapon: nothing to switch to";
    manager->QuitMatch();
    Step();

    SelectTwoWeapons();
    Play();
    EXPECT_TRUE(p1View->HintShowing());
    EXPECT_EQ(Find("Canvas/IngameUI/P1Weapon/Hint/Text")->GetComponent<engine::Text>()->GetText(),
              "Double-tap to switch weapons");
    manager->EnemyShip->SetStarted(false);  // holds its fire, so the match outlasts the hint
    Steps(static_cast<int>(game::WeaponHud::HINT_SECONDS * 60.0f) + 5);
    EXPECT_FALSE(p1View->HintShowing()) << "it goes by itself";
    manager->QuitMatch();
    Step();

    Play();
    EXPECT_TRUE(p1View->HintShowing()) << "not learned yet";
    DoubleTap();
    EXPECT_EQ(ShownName(*p1View), SECOND);
    EXPECT_FALSE(p1View->HintShowing());
    EXPECT_EQ(engine->GetPrefs().GetInt(game::WeaponHud::HINT_LEARNED_KEY), 1);
    DoubleTap();
    EXPECT_EQ(ShownName(*p1View), STARTER);
    manager->QuitMatch();
    Step();

    Play();
    EXPECT_FALSE(p1View->HintShowing());
}

// In versus both players see their own weapon.
TEST_F(PauseAndWeaponHud, VersusShowsBothPlayersWeapons) {
    engine->GetPrefs().SetString(game::GameManager::ProfileKey(game::GameManager::WEAPON_A_PREFIX, 2),
                                 SECOND);
    Play("Canvas/Screens/MainMenuScreen/Versus");
    EXPECT_EQ(ShownName(*p1View), STARTER);
    EXPECT_EQ(ShownName(*p2View), SECOND);
    EXPECT_TRUE(p2View->HintShowing());
    EXPECT_FALSE(p1View->HintShowing());
}

}  // namespace
