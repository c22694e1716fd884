#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/time/Time.h"
#include "game/PauseMenu.h"
#include "game/Ship.h"
#include "game/Weapon.h"
#include "game/match/MatchFixture.h"

namespace match_test {
namespace {

using engine::KeyCode;

enum class Moment { Countdown, Running, Freeze, Blinks };
enum class Trigger { Escape, FocusLoss, ResumeButton };

const char* NameOf(Moment moment) {
    switch (moment) {
        case Moment::Countdown:
            return "countdown";
        case Moment::Running:
            return "running";
        case Moment::Freeze:
            return "freeze";
        case Moment::Blinks:
            return "blinks";
    }
    return "?";
}

// What must not move while the match is paused.
struct Still {
    double ScaledTime = 0.0;
    float TimeScale = 0.0f;
    std::string CentreText;
    glm::vec3 Player{0.0f};
    glm::vec3 Enemy{0.0f};
    float EnemyHp = 0.0f;
    bool EnemyShown = false;
    friend bool operator==(const Still&, const Still&) = default;
};

void PrintTo(const Still& s, std::ostream* out) {
    *out << "t " << s.ScaledTime << " scale " << s.TimeScale << " \"" << s.CentreText << "\" player ("
         << s.Player.x << ", " << s.Player.y << ") enemy (" << s.Enemy.x << ", " << s.Enemy.y << ") hp "
         << s.EnemyHp << (s.EnemyShown ? " shown" : " gone");
}

// A single-player match on its way, with the pause screen wired as the game wires it. The player
// has done the tutorial, so the countdown runs at 0.5 s a step.
class Pause : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        AddShip("Sparrow", 0, true);
        AddShip("Hornet", 400, true);
        AddWeapon("Pulse", 0, true);
        AddWeapon("Needle", 300, true);
        Build();
        Prefs().SetInt(game::GameManager::COMPLETED_TUTO_KEY, 1);
        engine.SetInputBackend(&input);
        engine::GameObject& object = engine::GameObject::Create("Pause", &root->transform());
        pause = &object.AddComponent<game::PauseMenu>();
        panel = &engine::GameObject::Create("Panel", &object.transform());
        panel->SetActive(false);
        pause->SetPanel(panel);
        pause->SetPads({pad1, pad2});
        Frames(1);
    }

    // One frame; `unpaused` counts the frames whose scaled time ran.
    void Step() {
        input.EndFrame();
        engine.Step(testing_support::FRAME);
        if (!engine::Time::Current().Paused()) ++unpaused;
    }
    void StepUntil(const std::function<bool()>& done, int limit = 60 * 30) {
        for (int frame = 0; frame < limit && !done(); ++frame) Step();
        ASSERT_TRUE(done());
    }
    void TapEscape() {
        input.PressKey(KeyCode::Escape);
        Step();
        input.ReleaseKey(KeyCode::Escape);
    }
    void Apply(Trigger trigger) {
        switch (trigger) {
            case Trigger::Escape:
                TapEscape();
                break;
            case Trigger::FocusLoss:
                engine.SetApplicationFocus(false);
                Step();
                break;
            case Trigger::ResumeButton:
                pause->Resume();
                Step();
                break;
        }
    }

    // Runs to the start of `moment` and returns what ends it.
    std::function<bool()> RunTo(Moment moment) {
        const auto started = [this] { return manager->PlayerShip && manager->PlayerShip->Started(); };
        manager->StartGame();
        if (moment == Moment::Countdown) {
            StepUntil([this] { return centreText->GetText() == "2"; });
            return [this] { return centreText->GetText() == "1"; };
        }
        StepUntil(started);
        if (moment == Moment::Running) {
            const double end = engine::Time::Current().TimeSinceStartPrecise() + 1.0;
            return [end] { return engine::Time::Current().TimeSinceStartPrecise() >= end - 1e-5; };
        }
        manager->EnemyShip->Damage(1e6f);  // its death starts the end sequence
        if (moment == Moment::Freeze) return [] { return engine::Time::Current().TimeScale() == 1.0f; };
        StepUntil([] { return engine::Time::Current().TimeScale() == 1.0f; });
        return [this] { return !manager->EnemyShip->gameObject().ActiveSelf(); };
    }

    // Plays a match to `moment`, runs `interrupt` a few frames in, and returns the unpaused
    // frames from the start of the moment to its end. Leaves the match for the menu.
    template <class Interrupt>
    int FramesToFinish(Moment moment, Interrupt interrupt) {
        const std::function<bool()> done = RunTo(moment);
        unpaused = 0;
        for (int k = 0; k < 10; ++k) Step();
        interrupt();
        StepUntil(done);
        const int frames = unpaused;
        const glm::vec3 player = manager->PlayerShip->transform().Position();
        EXPECT_TRUE(std::isfinite(player.x) && std::isfinite(player.y)) << "the ship flies on";
        if (moment == Moment::Freeze || moment == Moment::Blinks) {
            EXPECT_FLOAT_EQ(engine::Time::Current().TimeScale(), 1.0f);
            EXPECT_FALSE(manager->Frozen());
            EXPECT_FALSE(freezeOverlay->Enabled());
        }
        manager->QuitMatch();
        Step();
        EXPECT_TRUE(menu->ActiveSelf());
        return frames;
    }

    Still Look() const {
        const engine::Time& time = engine::Time::Current();
        const game::Ship* player = manager->PlayerShip.Get();
        const game::Ship* enemy = manager->EnemyShip.Get();
        return {time.TimeSinceStartPrecise(),
                time.TimeScale(),
                centreText->GetText(),
                player ? player->transform().Position() : glm::vec3(0.0f),
                enemy ? enemy->transform().Position() : glm::vec3(0.0f),
                enemy ? enemy->Hp() : 0.0f,
                enemy && enemy->gameObject().ActiveSelf()};
    }

    engine::ScriptedInput input;
    game::PauseMenu* pause = nullptr;
    engine::GameObject* panel = nullptr;
    int unpaused = 0;
};

// Paused at any moment of a match, by any means, once or twice, the match stands still behind the
// screen (focus coming back changes nothing) and, resumed, finishes that moment in exactly the
// unpaused frames a match without a pause takes. The freeze keeps its time scale throughout.
TEST_F(Pause, MatchStandsStillAndResumesWhereItWas) {
    struct Case {
        Moment At;
        Trigger PauseBy;
        Trigger ResumeBy;
        int Pauses;
        float ScaleWhilePaused;
    };
    const Case cases[] = {
        {Moment::Countdown, Trigger::Escape, Trigger::Escape, 1, 1.0f},
        {Moment::Countdown, Trigger::FocusLoss, Trigger::ResumeButton, 2, 1.0f},
        {Moment::Running, Trigger::Escape, Trigger::ResumeButton, 1, 1.0f},
        {Moment::Running, Trigger::FocusLoss, Trigger::Escape, 2, 1.0f},
        {Moment::Freeze, Trigger::Escape, Trigger::Escape, 1, 0.0f},
        {Moment::Freeze, Trigger::FocusLoss, Trigger::ResumeButton, 2, 0.0f},
        {Moment::Blinks, Trigger::Escape, Trigger::Escape, 1, 1.0f},
        {Moment::Blinks, Trigger::FocusLoss, Trigger::ResumeButton, 1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.At)) + ", paused " + std::to_string(c.Pauses) + "x");
        const int unpausedMatch = FramesToFinish(c.At, [] {});
        const int pausedMatch = FramesToFinish(c.At, [&] {
            for (int p = 0; p < c.Pauses; ++p) {
                Apply(c.PauseBy);
                ASSERT_TRUE(pause->IsOpen());
                EXPECT_TRUE(panel->ActiveSelf());
                const Still before = Look();
                EXPECT_FLOAT_EQ(before.TimeScale, c.ScaleWhilePaused);
                for (int k = 0; k < 120; ++k) {
                    if (k == 30) engine.SetApplicationFocus(true);  // back, but still paused
                    Step();
                }
                EXPECT_EQ(Look(), before);
                EXPECT_TRUE(pause->IsOpen());
                Apply(c.ResumeBy);
                EXPECT_FALSE(pause->IsOpen());
                EXPECT_FALSE(panel->ActiveSelf());
            }
        });
        EXPECT_EQ(pausedMatch, unpausedMatch);
    }
}

// Outside a match, and once its result shows, nothing pauses; the result opens only after a
// pause during the explosion is over.
TEST_F(Pause, OnlyAMatchOnItsWayPauses) {
    TapEscape();
    engine.SetApplicationFocus(false);
    Step();
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FALSE(engine::Time::Current().Paused());
    engine.SetApplicationFocus(true);

    int results = 0;
    int* sink = &results;
    manager->OnMatchResult.Subscribe(sink, [sink](bool, float, float, float) { ++*sink; });
    RunTo(Moment::Blinks);
    StepUntil([this] { return !manager->EnemyShip->gameObject().ActiveSelf(); });
    TapEscape();
    for (int k = 0; k < 180; ++k) Step();
    EXPECT_EQ(results, 0) << "the explosion's second stands still while paused";
    TapEscape();
    StepUntil([&results] { return results == 1; });

    EXPECT_FALSE(manager->MatchInProgress());
    TapEscape();
    engine.SetApplicationFocus(false);
    Step();
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FALSE(engine::Time::Current().Paused());
}

// A drag on the way ends at the pause: the finger's moves while paused and after move nothing,
// and the pads get no new press while the screen is up.
TEST_F(Pause, TouchPadsTakeNothingWhilePaused) {
    RunTo(Moment::Running);
    pad1->StartTouch({0.0f, -3.0f});
    pad1->SetTouchPos({0.5f, -3.0f});
    Step();
    const glm::vec3 marker = playerTarget->Position();
    TapEscape();
    EXPECT_FALSE(pad1->Moving());
    pad1->SetTouchPos({2.0f, -2.0f});
    for (int k = 0; k < 10; ++k) Step();
    EXPECT_EQ(playerTarget->Position(), marker);
    TapEscape();
    for (int k = 0; k < 10; ++k) Step();
    EXPECT_EQ(playerTarget->Position(), marker);
}

// Quitting from the pause, at any moment, leaves no intro, countdown text, freeze or pause behind,
// pays nothing, and the next match plays as usual.
TEST_F(Pause, QuitToMenuLeavesNothingOfTheMatchBehind) {
    const int gold = manager->Gold();
    const std::function<bool()> moments[] = {
        [this] { return vsScreen->ActiveSelf(); },
        [this] { return centreText->GetText() == "2"; },
        [this] { return manager->Frozen(); },
    };
    for (const std::function<bool()>& reached : moments) {
        manager->StartGame();
        StepUntil([&] {
            if (manager->PlayerShip && manager->PlayerShip->Started() && !manager->MatchEnding())
                manager->EnemyShip->Damage(1e6f);
            return reached();
        });
        TapEscape();
        ASSERT_TRUE(pause->IsOpen());
        pause->QuitToMenu();
        Step();
        EXPECT_FALSE(pause->IsOpen());
        EXPECT_FALSE(engine::Time::Current().Paused());
        EXPECT_FLOAT_EQ(engine::Time::Current().TimeScale(), 1.0f);
        EXPECT_TRUE(menu->ActiveSelf());
        EXPECT_FALSE(ingame->ActiveSelf());
        EXPECT_FALSE(vsScreen->ActiveSelf());
        EXPECT_FALSE(manager->PlayerShip);
        EXPECT_FALSE(freezeOverlay->Enabled());
        EXPECT_EQ(centreText->GetText(), "");
        EXPECT_EQ(manager->Gold(), gold);
    }
    manager->StartGame();
    StepUntil([this] { return manager->PlayerShip && manager->PlayerShip->Started(); });
}

}  // namespace
}  // namespace match_test
