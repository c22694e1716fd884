/*
 * Plays matches from the menu through the intro and countdown to the fight and back, checking the
 * opponent's strength, tutorial, versus mode, hit points, markers and debug inputs. Tests set
 * preferences, build a catalogue, start a match through the GameManager and step frames until a
 * ship, a text or a flag shows that the wanted stage is reached. Preferences that affect start-up,
 * such as FirstPlay, are set before the scene is built. Ships belong to one match, so they are
 * fetched again after each start.
 */
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/time/Time.h"
#include "game/Ship.h"
#include "game/Weapon.h"
#include "game/match/MatchFixture.h"

using game::GameManager;

namespace match_test {
namespace {

class MatchFlow : public MatchFixture {
protected:
    // Worth 10000 in all: ships 6000, weapons 4000.
    void BuildPricedCatalogue(bool playable) {
        // Each list runs from cheap to dear, so an index in it also tells how far down the price
        // order an entry stands.
        AddShip("Sparrow", 0, playable);
        AddShip("Hornet", 1000, playable);
        AddShip("Wasp", 2000, playable);
        AddShip("Raven", 3000, playable);
        AddWeapon("Pulse", 0, playable);
        AddWeapon("Needle", 1000, playable);
        AddWeapon("Laser", 1000, playable);
        AddWeapon("Flak", 2000, playable);
        Build();
        // One frame lets the scene's start-up work run before a test acts on it.
        Frames(1);
    }

    // False while no player ship exists, so it can be polled from the moment a match is requested.
    bool Started() const {
        const game::Ship* player = manager->PlayerShip.Get();
        return player && player->Started();
    }
    bool ShipsCreated() const { return manager->PlayerShip && manager->EnemyShip; }

    // Ships carry their own stats, so the entry is found by display name. Returns its place in the
    // fixture's list, or -1 if no name matches.
    int IndexOfShip(const game::Ship& ship) const {
        for (size_t i = 0; i < ships.size(); ++i)
            if (ships[i]->Data().displayName == ship.Stats.displayName) return static_cast<int>(i);
        return -1;
    }
    int IndexOfWeapon(const game::Weapon& weapon) const {
        for (size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i]->Data().DisplayName == weapon.Stats.DisplayName) return static_cast<int>(i);
        return -1;
    }

    // Seconds of scaled time until the centre text reads `text`.
    float SecondsUntilText(const std::string& text) {
        // Measured from the call, so consecutive calls give the time between two texts, and a text
        // already showing gives 0.
        const float start = engine::Time::Current().TimeSinceStart();
        RunUntil([&] { return centreText->GetText() == text; });
        return engine::Time::Current().TimeSinceStart() - start;
    }

    // Ends a match from any stage. Routines are stopped first so that a running intro or countdown
    // cannot act on the scene after the return to the menu.
    void Abandon() {
        manager->StopAllRoutines();
        manager->ReturnToMenu();
        Frames(1);
    }
};

TEST_F(MatchFlow, OpponentLevelGrowsWithTheGoldEarned) {
    Prefs().SetInt("FirstPlay", 1);  // no starting gold: T = 0
    BuildPricedCatalogue(false);
    // The values fit 0.1 + 0.9 * total / 10000, held between 0.1 and 1. For 5000 that is 0.1 +
    // 0.45 = 0.55, while 25000 stops at 1 and -40 at 0.1.
    const std::pair<int, float> cases[] = {
        {0, 0.1f}, {5000, 0.55f}, {10000, 1.0f}, {25000, 1.0f}, {-40, 0.1f}};
    for (const auto& [total, level] : cases) {
        manager->SetTotalGoldSinceStart(total);
        EXPECT_FLOAT_EQ(manager->GetAILevel(), level) << total;
    }
    // The cases fit twenty times the level, capped by the number of entries: 0.55 * 20 = 11 of 30,
    // 1.0 * 20 = 20 of 30, but 6 when there are only 6.
    EXPECT_EQ(GameManager::DrawRange(0.1f, 8), 2);
    EXPECT_EQ(GameManager::DrawRange(0.1f, 1), 1);
    EXPECT_EQ(GameManager::DrawRange(0.55f, 30), 11);
    EXPECT_EQ(GameManager::DrawRange(1.0f, 30), 20);
    EXPECT_EQ(GameManager::DrawRange(1.0f, 6), 6);
}

TEST_F(MatchFlow, NewPlayersOpponentDrawsFromTheFrontWithTwoDifferentWeapons) {
    Prefs().SetInt("FirstPlay", 1);
    Prefs().SetInt("CompletedTuto", 1);
    Prefs().SetInt("SelectedProfile", 1);
    Prefs().SetString("SelectedShip1", "Nothing like this");  // falls back to the default ship
    // The player carries the same weapon twice, which is allowed; the opponent must still get two
    // different ones.
    Prefs().SetString("WeaponA1", "Pulse");
    Prefs().SetString("WeaponB1", "Pulse");
    BuildPricedCatalogue(true);
    // The opponent is drawn at random, so several matches are played to give a wrong draw more
    // chances to show.
    for (int match = 0; match < 6; ++match) {
        manager->StartGame();
        // Waits for the weapons as well as the ships, because both are inspected below.
        RunUntil([&] { return ShipsCreated() && !manager->EnemyShip->weapons.empty(); });
        const game::Ship& enemy = *manager->EnemyShip;
        // At the lowest level the draw covers two entries, so only Sparrow and Hornet, indexes 0
        // and 1, may appear.
        EXPECT_LT(IndexOfShip(enemy), 2);
        EXPECT_EQ(manager->PlayerShip->Stats.displayName, "Sparrow");
        ASSERT_EQ(enemy.weapons.size(), 2u);
        const int a = IndexOfWeapon(*enemy.weapons[0]);
        const int b = IndexOfWeapon(*enemy.weapons[1]);
        EXPECT_LT(a, 2);
        EXPECT_LT(b, 2);
        // Together with the limits above, this leaves Pulse and Needle in either order.
        EXPECT_NE(a, b);
        Abandon();
    }
}

// The authored hp is the full life: a hit lowers only the ship's live hp, and the next match's
// ship starts full again.
TEST_F(MatchFlow, HitsLowerTheLiveHpAndTheNextMatchStartsAtFullLife) {
    AddShip("Sparrow", 0, true);  // hp 30
    AddWeapon("Pulse", 0, true);
    Build();
    Frames(1);
    manager->StartGame();
    RunUntil([&] { return Started(); });
    game::Ship& hit = *manager->EnemyShip;
    hit.Damage(12.0f);
    // 30 - 12 = 18 hp, and 18 / 30 gives the 60 percent and the 0.6 fill checked below. Stats and
    // the catalogue entry must keep 30.
    EXPECT_FLOAT_EQ(hit.Hp(), 18.0f);
    EXPECT_FLOAT_EQ(hit.Stats.hp, 30.0f);
    EXPECT_FLOAT_EQ(ships[0]->Data().hp, 30.0f);
    EXPECT_EQ(hit.LifePercentLeft(), 60);
    EXPECT_FLOAT_EQ(enemyLife->FillAmount(), 0.6f);

    // The reference to the damaged ship must not be used after this; the next match makes a new
    // one.
    Abandon();
    manager->StartGame();
    RunUntil([&] { return Started(); });
    ASSERT_NE(manager->EnemyShip.Get(), nullptr);
    EXPECT_FLOAT_EQ(manager->EnemyShip->Hp(), 30.0f);
    EXPECT_EQ(manager->EnemyShip->LifePercentLeft(), 100);
    EXPECT_FLOAT_EQ(enemyLife->FillAmount(), 1.0f);
}

TEST_F(MatchFlow, MarkersStayInTheirShipsHalf) {
    BuildPricedCatalogue(false);
    struct Case {
        bool enemy;
        glm::vec2 move;
        glm::vec3 expected;
    };
    // The results show x held within 2.5 of the centre, and y between -5.5 and -0.5 for the player
    // and 0.5 and 5.5 for the enemy. The last case stays inside: -3 + 0.25 = -2.75.
    const Case cases[] = {
        {false, {0.0f, 10.0f}, {0.0f, -0.5f, 0.0f}},  {true, {-10.0f, 0.0f}, {-2.5f, 3.0f, 0.0f}},
        {false, {0.0f, -10.0f}, {0.0f, -5.5f, 0.0f}}, {true, {10.0f, -10.0f}, {2.5f, 0.5f, 0.0f}},
        {true, {0.0f, 10.0f}, {0.0f, 5.5f, 0.0f}},    {false, {1.0f, 0.25f}, {1.0f, -2.75f, 0.0f}},
    };
    for (const Case& c : cases) {
        engine::Transform& marker = c.enemy ? *enemyTarget : *playerTarget;
        // Starts at a depth of 0.4 so that the check for 0 proves the move resets z.
        marker.SetPosition({0.0f, c.enemy ? 3.0f : -3.0f, 0.4f});
        manager->MoveTarget(c.enemy, c.move);
        const glm::vec3 p = marker.Position();
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
}

// The first match teaches: slow countdown and the hand; losing it untouched still completes the
// tutorial, so the second match counts down fast without the hand.
TEST_F(MatchFlow, TutorialPacesTheFirstCountdownAndEndsWithTheFirstMatch) {
    BuildPricedCatalogue(true);
    manager->StartGame();
    // Skips the intro, whose length is not tested, so that the next call measures from the moment
    // "3" appears.
    SecondsUntilText("3");
    EXPECT_TRUE(tutoHand->ActiveSelf());
    // The tolerance allows for texts changing on whole frames.
    EXPECT_NEAR(SecondsUntilText("2"), 1.0f, 0.02f);
    EXPECT_NEAR(SecondsUntilText("1"), 1.0f, 0.02f);
    EXPECT_NEAR(SecondsUntilText("FIGHT!"), 1.0f, 0.02f);
    EXPECT_NEAR(SecondsUntilText(""), 1.0f, 0.02f);
    EXPECT_TRUE(Started());

    manager->EndGame(false);
    // The ship is switched off during the end sequence, which makes it a usable sign that the
    // defeat has been handled.
    RunUntil([&] { return !manager->PlayerShip->gameObject().ActiveSelf(); });
    EXPECT_EQ(Prefs().GetInt("CompletedTuto"), 1);
    EXPECT_FALSE(tutoHand->ActiveSelf());
    Frames(90);
    manager->ReturnToMenu();
    Frames(1);
    EXPECT_FALSE(manager->PlayerShip);
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(ingame->ActiveSelf());

    manager->StartGame();
    // The tutorial is now completed, so each step should take half a second instead of a whole
    // one.
    SecondsUntilText("3");
    EXPECT_FALSE(tutoHand->ActiveSelf());
    EXPECT_NEAR(SecondsUntilText("2"), 0.5f, 0.02f);
    EXPECT_NEAR(SecondsUntilText("1"), 0.5f, 0.02f);
    EXPECT_NEAR(SecondsUntilText("FIGHT!"), 0.5f, 0.02f);
    EXPECT_NEAR(SecondsUntilText(""), 0.5f, 0.02f);
}

TEST_F(MatchFlow, VersusReadsBothProfilesByNumber) {
    BuildPricedCatalogue(true);
    Prefs().SetString("SelectedShip1", "Hornet");
    Prefs().SetString("WeaponA1", "Needle");
    Prefs().SetString("WeaponB1", "Laser");
    Prefs().SetString("SelectedShip2", "Wasp");
    Prefs().SetString("WeaponA2", "Flak");
    Prefs().SetString("WeaponB2", "Pulse");
    Prefs().SetInt("SelectedProfile", 2);  // the active profile changes nothing in versus
    manager->StartGameVersus();
    // Read before any frame runs: the names and the second pad must be set by the call itself.
    EXPECT_EQ(vsP1->GetText(), "Player 1");
    EXPECT_EQ(vsP2->GetText(), "Player 2");
    EXPECT_EQ(p1Life->GetText(), "Player 1");
    EXPECT_EQ(p2Life->GetText(), "Player 2");
    EXPECT_TRUE(pad2->Enabled());
    RunUntil([&] { return ShipsCreated() && !manager->EnemyShip->weapons.empty(); });
    EXPECT_TRUE(manager->VersusMode);
    EXPECT_EQ(manager->PlayerShip->Stats.displayName, "Hornet");
    EXPECT_EQ(manager->EnemyShip->Stats.displayName, "Wasp");
    // Sizes are asserted first because the lines below index into both lists. Slot A must end up
    // at index 0 and slot B at index 1.
    ASSERT_EQ(manager->PlayerShip->weapons.size(), 2u);
    ASSERT_EQ(manager->EnemyShip->weapons.size(), 2u);
    EXPECT_EQ(manager->PlayerShip->weapons[0]->Stats.DisplayName, "Needle");
    EXPECT_EQ(manager->PlayerShip->weapons[1]->Stats.DisplayName, "Laser");
    EXPECT_EQ(manager->EnemyShip->weapons[0]->Stats.DisplayName, "Flak");
    EXPECT_EQ(manager->EnemyShip->weapons[1]->Stats.DisplayName, "Pulse");
    EXPECT_TRUE(enemyTarget->gameObject().ActiveSelf()) << "player 2's marker shows in versus";
}

TEST_F(MatchFlow, SinglePlayerIntroRollsTheOpponentsName) {
    BuildPricedCatalogue(true);
    manager->StartGame();
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_TRUE(ingame->ActiveSelf());
    EXPECT_FALSE(pad2->Enabled());
    EXPECT_EQ(vsP1->GetText(), "Player");
    EXPECT_EQ(p1Life->GetText(), "Player");
    // The opponent's name under the life bar stays empty until the roll has settled, so its
    // appearance marks the end of the roll.
    RunUntil([&] { return !p2Life->GetText().empty(); });
    EXPECT_EQ(p2Life->GetText(), vsP2->GetText());
    EXPECT_FLOAT_EQ(vsP2->transform().LocalPosition().y, 0.0f) << "the last name stops in the slot";
    EXPECT_TRUE(vsScreen->ActiveSelf());
    // By the time both ships exist, the versus screen must be closed.
    RunUntil([&] { return ShipsCreated(); });
    EXPECT_FALSE(vsScreen->ActiveSelf());
    EXPECT_FALSE(enemyTarget->gameObject().ActiveSelf()) << "the computer's marker stays hidden";
}

TEST_F(MatchFlow, PoolTooSmallToRollLeavesTheOpponentUnnamed) {
    engine::LogCapture log;
    // Three names cannot fill a roll of ten. The match has to start all the same, with both name
    // texts left empty.
    names = game::PseudoPool(MadeUpNames(3));
    BuildPricedCatalogue(true);
    manager->StartGame();
    RunUntil([&] { return Started(); });
    EXPECT_TRUE(Started());
    EXPECT_EQ(vsP2->GetText(), "");
    EXPECT_EQ(p2Life->GetText(), "");
}

TEST_F(MatchFlow, DebugInputsAddGoldAndSetTheTimeScale) {
    BuildPricedCatalogue(false);
    engine::ScriptedInput input;
    // Local to the test, so the engine must let go of it before the test returns, as the last line
    // does.
    engine.SetInputBackend(&input);
    input.PressKey(engine::KeyCode::G);
    input.PressKey(engine::KeyCode::Alpha0);
    engine.Step(0.25f);
    // 200 is the starting gold of a first play, since FirstPlay is not set here; the G key adds
    // one payout.
    EXPECT_EQ(manager->Gold(), 200 + GameManager::DEBUG_GOLD);
    EXPECT_FLOAT_EQ(engine::Time::Current().TimeScale(), 0.0f);
    input.ReleaseKey(engine::KeyCode::G);
    input.ReleaseKey(engine::KeyCode::Alpha0);
    input.PressKey(engine::KeyCode::Keypad1);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(engine::Time::Current().TimeScale(), 1.0f);

    // Five fingers held for 25 seconds: two payouts; a sixth finger restarts the count.
    for (int finger = 0; finger < 5; ++finger) input.FingerDown(finger, {100.0f + 50.0f * finger, 100.0f});
    // 100 steps of 0.25 s make 25 s, so payouts fall at 10 s and 20 s. With the one from the G key
    // that makes three.
    for (int i = 0; i < 100; ++i) engine.Step(0.25f);
    EXPECT_EQ(manager->Gold(), 200 + 3 * GameManager::DEBUG_GOLD);
    input.FingerDown(5, {400.0f, 400.0f});
    engine.Step(0.25f);
    input.FingerUp(5, {400.0f, 400.0f});
    // 38 * 0.25 = 9.5 s, just short of a payout. Had the sixth finger not restarted the count, the
    // 5 s left over from before would have carried it past 10 s.
    for (int i = 0; i < 38; ++i) engine.Step(0.25f);
    EXPECT_EQ(manager->Gold(), 200 + 3 * GameManager::DEBUG_GOLD) << "9.5 s since the count restarted";
    engine.SetInputBackend(nullptr);
}

}  // namespace
}  // namespace match_test
