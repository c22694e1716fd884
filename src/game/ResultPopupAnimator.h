#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleBurst.h"

namespace game {

class PopupEndgame;

// The result popup's show: the card pops in with an overshoot, the reward counts up from 0, a win
// looks like one (gold title, green-tinted card, confetti) and a loss like one (red title, grey
// card); on the pay-out, coins fly from the reward to the gold counter, which counts up as each
// lands with the coins' sound. Everything runs on real time (the match may have left the game
// slowed). Wiring: on the result popup's object, next to its PopupEndgame, with the references set
// before it wakes.
class ResultPopupAnimator final : public engine::Component {
public:
    static constexpr float POP_START_SCALE = 0.6f;
    static constexpr float POP_SECONDS = 0.35f;
    static constexpr float COUNT_DELAY = 0.15f;
    static constexpr float COUNT_SECONDS = 0.6f;
    static constexpr int MIN_COINS = 3;
    static constexpr int MAX_COINS = 10;
    static constexpr int GOLD_PER_COIN = 25;

    static constexpr glm::vec4 WIN_TITLE{1.00f, 0.80f, 0.22f, 1.0f};
    static constexpr glm::vec4 LOSS_TITLE{1.00f, 0.30f, 0.28f, 1.0f};
    static constexpr glm::vec4 WIN_CARD{0.12f, 0.30f, 0.30f, 0.95f};
    static constexpr glm::vec4 LOSS_CARD{0.20f, 0.20f, 0.25f, 0.95f};

    engine::Handle<engine::RectTransform> Card;
    engine::Handle<engine::Image> CardPanel;
    engine::Handle<engine::Text> Title;
    engine::Handle<engine::Text> Reward;
    engine::Handle<engine::UIParticleBurst> Confetti;
    // The coins fly from CoinOrigin to GoldCoin; GoldCounter shows the balance they bring.
    engine::Handle<engine::RectTransform> CoinOrigin;
    engine::Handle<engine::RectTransform> GoldCoin;
    engine::Handle<engine::Text> GoldCounter;

    // Coins flown for a pay-out of `gold`.
    static int CoinsFor(int gold);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnShown(bool celebrate, int reward);
    void OnPaid(int gold);
    void ShowLook(bool celebrate) const;
    void ShowCount(float share);
    void ShowBalance(int gold) const;

    engine::Handle<PopupEndgame> _popup;
    engine::Tween _pop;
    engine::Tween _count;
    int _countTarget = 0;
    int _countShown = -1;
    float _countShare = 0.0f;
};

}  // namespace game
