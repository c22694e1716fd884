#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/events/Event.h"
#include "engine/ui/Text.h"
#include "game/Popup.h"

namespace game {

class GameManager;

// The result popup: opened by the end of a match, it shows the outcome and the reward breakdown,
// pays the reward on Collect, or twice the reward once the player has watched a rewarded video.
class PopupEndgame final : public Popup, public engine::Singleton<PopupEndgame> {
public:
    static constexpr int WIN_BONUS = 100;
    // Time bonuses count the seconds of the first minute: left over after a win, survived in a loss.
    static constexpr float BONUS_SECONDS = 60.0f;
    static constexpr int WIN_TIME_GOLD_PER_SECOND = 2;
    static constexpr int WIN_HP_GOLD_PER_PERCENT = 2;
    static constexpr int DOUBLE_REWARD_MULTIPLIER = 2;
    static constexpr std::string_view REWARDED_VIDEO_PLACEMENT = "not-specified";

    // The gold of one result, as the breakdown shows it.
    struct Bonuses {
        int Win = 0;
        int Time = 0;
        int Third = 0;  // life left after a win, damage dealt after a loss
        int Total() const { return Win + Time + Third; }
    };

    // The reward rule. Every conversion to gold truncates toward zero; each bonus stays between 0
    // and that of the best match whatever the numbers (non-finite ones included), so a result pays
    // from 0 to 420 gold. Versus pays nothing.
    static Bonuses ComputeBonuses(bool versus, bool win, float time, float lifeLeft, float enemyLifeTaken);

    // Scene references.
    void SetTitleText(engine::Text* text) { titleText = text; }
    void SetDescriptionText(engine::Text* text) { descriptionText = text; }
    void SetRewardText(engine::Text* text) { rewardText = text; }
    void SetDoubleRewardText(engine::Text* text) { doubleRewardText = text; }
    void SetRewardButtonText(engine::Text* text) { rewardButtonText = text; }
    void SetDoubleRewardButton(engine::GameObject* button) { _doubleRewardButton = button; }

    // Fills the popup for a finished match: `time` in seconds since "FIGHT!", `lifeLeft` the
    // player's life percent, `enemyLifeTaken` the percent of the enemy's life taken. In versus
    // `win` means player 1 won.
    void Setup(bool win, float time, float lifeLeft, float enemyLifeTaken);
    // Pays `mult` times the reward, closes and returns to the menu. Only the first call after a
    // Setup pays; later ones (a second click, a late ad callback) do nothing. A negative `mult`
    // pays nothing.
    void Collect(int mult);
    // Asks for a rewarded video whose close pays twice the reward.
    void DoubleCollectRV();

    // Gold still to be paid for the shown result; 0 once paid.
    int Reward() const { return _reward; }

    // For the popup's animation. Raised once Setup has filled the texts: whether the result is a
    // celebration (a win, or any versus result: someone won) and the reward shown.
    engine::Event<bool, int> OnShown;
    // Raised once a pay-out of this much gold is made and the popup has closed.
    engine::Event<int> OnPaid;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Closing the game with a result still unpaid pays the single reward.
    void OnApplicationQuit() override;

private:
    // The one pay-out a result allows; false once it has been made.
    bool PayOut(int mult);
    void ShowResult(bool win, float time, float lifeLeft, float enemyLifeTaken);
    void ShowTexts(bool versus, bool win, const Bonuses& bonuses);
    bool VersusMode() const;

    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::Text> doubleRewardText;
    engine::Handle<engine::Text> rewardButtonText;
    engine::Handle<engine::GameObject> _doubleRewardButton;
    int _reward = 0;
    bool _payoutPending = false;  // set by Setup, cleared by the one pay-out it allows
    engine::Handle<GameManager> _matchSource;
};

}  // namespace game
