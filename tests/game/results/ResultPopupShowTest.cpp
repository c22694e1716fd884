/*
 * Runs the result popup's show frame by frame and checks what the player sees and hears: the
 * card's pop, the reward counting up, the confetti and the coins flying to the gold counter.
 * ShowResult starts a result, frames carry the animation on, and collecting pays the manager at
 * once while the counter label catches up as coins land. Sounds are checked as the difference
 * between two play counts.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/CurrencyShopBuilder.h"
#include "app/UiFactory.h"
#include "data/DataManager.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/GameSounds.h"
#include "game/results/ResultFixture.h"

namespace results_test {
namespace {

using game::ResultPopupAnimator;

// The game's result popup with a gold counter to fly the coins to and the game's fly-in.
class ResultPopupShow : public ResultFixture {
protected:
    // Goes through the steps of BuildScene itself, because the popup has to be given the coin and
    // the counter when it is built. It fills popup and group, which the inherited helpers use.
    void SetUp() override {
        ResultFixture::SetUp();
        analytics::Orvesh::Initialize(folder.Path() / "analytics.jsonl");
        AddShip("Sparrow", 0, true);
        AddWeapon("Pulse", 0, true);
        Build();
        engine::RectTransform& coin = app::UiFactory::Place(root->transform(), "GoldCoin", {1.0f, 1.0f},
                                                            {-60.0f, -60.0f}, {64.0f, 64.0f});
        popup = &app::ResultPopupBuilder::Build(root->transform(), {&coin, goldCounter});
        group = popup->gameObject().GetComponent<engine::CanvasGroup>();
        app::CurrencyShopBuilder::BuildManagers(root->transform());
        game::GameSounds::Load();
        Frames(1);
    }

    float CardScale() const { return ObjectAt("Card").transform().LocalScale().x; }
    glm::vec4 TitleColor() const { return ObjectAt("Card/Title").GetComponent<engine::Text>()->Color(); }
    bool Confetti() const {
        return ObjectAt("Card/Confetti").GetComponent<engine::UIParticleBurst>()->IsPlaying();
    }
    // A running count, so tests take it before and after and compare the two.
    int CoinSounds() const {
        return engine::Audio::Current().PlayCount(game::GameSounds::IdOf(game::GameSounds::Cue::CoinsLanded));
    }
};

// The outcomes follow each other on one popup, so each case also shows that no scale, colour or
// confetti is left from the one before.
TEST_F(ResultPopupShow, PopsInCountsTheRewardUpAndLooksLikeTheOutcome) {
    struct Case {
        const char* Name;
        bool Versus;
        bool Win;
        // Not the same as Win: versus celebrates whichever player won.
        bool Celebrates;
    };
    const Case cases[] = {
        {"win", false, true, true},
        {"loss", false, false, false},
        {"versus, player 2 wins", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowResult(c.Versus, c.Win, 20.0f, 50.0f, 40.0f);
        // Read before collecting, because a payout sets the reward back to 0.
        const std::string reward = std::to_string(popup->Reward());
        EXPECT_EQ(TextAt("Card/Reward/Amount"), "0");
        EXPECT_FLOAT_EQ(CardScale(), ResultPopupAnimator::POP_START_SCALE);
        EXPECT_EQ(TitleColor(),
                  c.Celebrates ? ResultPopupAnimator::WIN_TITLE : ResultPopupAnimator::LOSS_TITLE);
        EXPECT_EQ(Confetti(), c.Celebrates);

        // The count climbs and never passes the reward; the card overshoots, then settles.
        std::vector<int> counts;
        float largest = 0.0f;
        // Sixty frames have to outlast both the pop and the count, since the checks after the loop
        // expect the final values.
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            counts.push_back(std::stoi(TextAt("Card/Reward/Amount")));
            largest = std::max(largest, CardScale());
        }
        EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
        EXPECT_EQ(TextAt("Card/Reward/Amount"), reward);
        EXPECT_FLOAT_EQ(CardScale(), 1.0f);
        EXPECT_GT(largest, 1.02f);
        // Versus pays 0, so there is no climb to look at. Otherwise the label must still be below
        // the reward after the second frame.
        if (!c.Versus) {
            EXPECT_GT(counts.size(), 2u);
            EXPECT_LT(counts[1], std::stoi(reward)) << "counted, not jumped";
        }
        // Closes this result and gives its coins time to land, so they do not reach into the next
        // case.
        popup->Collect(1);
        Frames(150);
    }
}

// Each coin that lands rings and adds its share to the counter, which ends on the balance;
// switched-off effects silence the coins, not the count.
TEST_F(ResultPopupShow, CollectedCoinsFlyToTheCounterWhichCountsUpAsTheyLand) {
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        data::DataManager::EnableSFX().SetValue(effects);
        const int before = manager->Gold();
        ShowResult(false, true, 20.0f, 50.0f, 100.0f);  // 280 gold
        Frames(60);
        // Taken just before the click, so the difference at the end is this payout's coins alone.
        const int sounds = CoinSounds();
        ObjectAt("Card/CollectButton").GetComponent<engine::Button>()->OnClick.Raise();
        EXPECT_EQ(manager->Gold(), before + 280);
        EXPECT_EQ(goldCounter->GetText(), game::GameManager::IntToText(before)) << "the coins bring the gold";

        // Starts with the text before the first landing, hence one entry more than there are
        // coins: 10 landings of 280 gold give 11 texts. A landing is seen only if the text
        // changes, which works because the balance stays below 1000 in both passes (200 to 480,
        // then 480 to 760) and is printed in full.
        std::vector<std::string> shown{goldCounter->GetText()};
        for (int frame = 0; frame < 240; ++frame) {
            Frames(1);
            if (goldCounter->GetText() != shown.back()) shown.push_back(goldCounter->GetText());
        }
        EXPECT_EQ(goldCounter->GetText(), game::GameManager::IntToText(before + 280));
        const int coins = ResultPopupAnimator::CoinsFor(280);
        EXPECT_EQ(coins, 10);
        EXPECT_EQ(shown.size(), static_cast<size_t>(coins) + 1) << "one step per landing";
        EXPECT_EQ(CoinSounds(), sounds + (effects ? coins : 0));
    }
}

// Nothing or less flies no coins, while a single piece of gold already gets the minimum. 840 is
// the best reward of 420 doubled and reaches the maximum.
TEST_F(ResultPopupShow, CoinsFollowTheGoldWithinBounds) {
    EXPECT_EQ(ResultPopupAnimator::CoinsFor(0), 0);
    EXPECT_EQ(ResultPopupAnimator::CoinsFor(-5), 0);
    EXPECT_EQ(ResultPopupAnimator::CoinsFor(1), ResultPopupAnimator::MIN_COINS);
    EXPECT_EQ(ResultPopupAnimator::CoinsFor(100), 4);
    EXPECT_EQ(ResultPopupAnimator::CoinsFor(840), ResultPopupAnimator::MAX_COINS);
}

// Versus pays nothing: nothing flies and the counter stays as it is.
TEST_F(ResultPopupShow, AResultPayingNothingFliesNoCoins) {
    const std::string counter = goldCounter->GetText();
    const int sounds = CoinSounds();
    // Even a versus win has a reward of 0, so Collect has nothing to send to the counter.
    ShowResult(true, true, 20.0f, 50.0f, 100.0f);
    Frames(60);
    popup->Collect(1);
    Frames(120);
    EXPECT_EQ(goldCounter->GetText(), counter);
    EXPECT_EQ(CoinSounds(), sounds);
}

}  // namespace
}  // namespace results_test
