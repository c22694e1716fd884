#pragma once
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/Orvesh.h"
#include "app/ResultPopupBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/PopupEndgame.h"
#include "game/ResultPopupAnimator.h"
#include "game/match/MatchFixture.h"

namespace results_test {

// The miniature duel scene with the game's own result popup built into it and the analytics log
// in the test's folder.
class ResultFixture : public match_test::MatchFixture {
protected:
    game::PopupEndgame* popup = nullptr;
    engine::CanvasGroup* group = nullptr;

    // A playable one-ship, one-weapon catalogue, the popup, and one frame so everything started.
    void BuildScene() {
        analytics::Orvesh::Initialize(folder.Path() / "analytics.jsonl");
        AddShip("Sparrow", 0, true);
        AddWeapon("Pulse", 0, true);
        Build();
        popup = &app::ResultPopupBuilder::Build(root->transform());
        group = popup->gameObject().GetComponent<engine::CanvasGroup>();
        Frames(1);
    }

    // What the end of a match does.
    void ShowResult(bool versus, bool win, float time, float lifeLeft, float enemyLifeTaken) {
        manager->VersusMode = versus;
        popup->Open(true);
        popup->Setup(win, time, lifeLeft, enemyLifeTaken);
    }

    const std::string& TextAt(const std::string& path) const {
        return popup->transform().Find(path)->gameObject().GetComponent<engine::Text>()->GetText();
    }
    engine::GameObject& ObjectAt(const std::string& path) const {
        return popup->transform().Find(path)->gameObject();
    }
    // The reward label once its count-up from 0 has run.
    const std::string& CountedReward() {
        Frames(static_cast<int>(
                   (game::ResultPopupAnimator::COUNT_DELAY + game::ResultPopupAnimator::COUNT_SECONDS) /
                   testing_support::FRAME) +
               2);
        return TextAt("Card/Reward/Amount");
    }
    bool DoubleRewardButtonShown() const { return ObjectAt("Card/DoubleRewardButton").ActiveSelf(); }

    // The menu is back: the match UI hidden, the menu shown.
    bool InMenu() const { return menu->ActiveSelf() && !ingame->ActiveSelf(); }

    nlohmann::json LastGameFinished() const {
        std::ifstream in(folder.Path() / "analytics.jsonl", std::ios::binary);
        nlohmann::json last;
        for (std::string line; std::getline(in, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            if (event["name"] == "game_finished") last = event["fields"];
        }
        return last;
    }
};

}  // namespace results_test
