/*
 * Plays the end-of-match popup's show from two events of the PopupEndgame on the same object. The
 * shown event sets the colours and starts two tweens, the card's pop and the reward count; the
 * paid event runs both to their end and then sends coins to the gold counter. The tweens are kept
 * as members so that a repeated show, the pay-out or destruction can stop them. The coin callbacks
 * may run after this component has gone, so they reach it through a handle.
 */
#include "game/ResultPopupAnimator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/GameSounds.h"
#include "game/PopupEndgame.h"
#include "offers/GenericRewardAnimator.h"

namespace game {

namespace {

constexpr glm::vec2 COIN_SIZE{72.0f, 72.0f};
constexpr float COIN_SPREAD = 120.0f;

}  // namespace

int ResultPopupAnimator::CoinsFor(int gold) {
    if (gold <= 0) return 0;
    // 60 gold divides to 2 and is raised to 3 coins, 130 gives 5, and 1000 gives 40, cut to 10.
    return std::clamp(gold / GOLD_PER_COIN, MIN_COINS, MAX_COINS);
}

void ResultPopupAnimator::Awake() {
    PopupEndgame* popup = gameObject().GetComponent<PopupEndgame>();
    if (!popup) return;
    // Kept as a handle so OnDestroy can tell whether the popup still exists before unsubscribing
    // from it.
    _popup = *popup;
    popup->OnShown.Subscribe<&ResultPopupAnimator::OnShown>(this);
    popup->OnPaid.Subscribe<&ResultPopupAnimator::OnPaid>(this);
}

void ResultPopupAnimator::OnDestroy() {
    // The count's callbacks capture a bare `this`, so that tween must not outlive the component.
    _pop.Kill(false);
    _count.Kill(false);
    if (PopupEndgame* popup = _popup.Get()) {
        popup->OnShown.Unsubscribe<&ResultPopupAnimator::OnShown>(this);
        popup->OnPaid.Unsubscribe<&ResultPopupAnimator::OnPaid>(this);
    }
}

void ResultPopupAnimator::OnShown(bool celebrate, int reward) {
    ShowLook(celebrate);
    if (engine::RectTransform* card = Card.Get()) {
        _pop.Kill(false);
        card->transform().SetLocalScale(glm::vec3(POP_START_SCALE, POP_START_SCALE, 1.0f));
        _pop = engine::Tweens::Scale(card->transform(), glm::vec3(1.0f), POP_SECONDS)
                   .SetEase(engine::Ease::OutBack)
                   .SetUpdate(true);
    }
    _count.Kill(false);
    _countTarget = std::max(reward, 0);
    // No count is negative, so -1 makes the next call write its "0" even if the last show also
    // ended on 0. That call also resets _countShare, the value the tween starts from.
    _countShown = -1;
    ShowCount(0.0f);
    _count = engine::Tweens::To([this] { return _countShare; }, [this](float share) { ShowCount(share); },
                                1.0f, COUNT_SECONDS)
                 .SetDelay(COUNT_DELAY)
                 .SetEase(engine::Ease::OutQuad)
                 .SetUpdate(true);
    if (engine::UIParticleBurst* confetti = Confetti.Get(); confetti && celebrate) confetti->Play();
}

void ResultPopupAnimator::ShowLook(bool celebrate) const {
    if (engine::Text* title = Title.Get()) title->SetColor(celebrate ? WIN_TITLE : LOSS_TITLE);
    if (engine::Image* panel = CardPanel.Get()) panel->SetColor(celebrate ? WIN_CARD : LOSS_CARD);
}

void ResultPopupAnimator::ShowCount(float share) {
    _countShare = share;
    const int shown = static_cast<int>(std::lround(static_cast<double>(_countTarget) * share));
    // Only a changed number is new text: each string renders once.
    if (shown == _countShown) return;
    _countShown = shown;
    // An int needs at most 11 characters, sign included, so the conversion cannot run out of room.
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), shown).ptr;
    if (engine::Text* reward = Reward.Get())
        reward->SetText(std::string_view(digits.data(), static_cast<size_t>(end - digits.data())));
}

void ResultPopupAnimator::OnPaid(int gold) {
    // The popup has closed: whatever was still counting ends where it was going.
    _pop.Kill(true);
    _count.Kill(true);
    offers::GenericRewardAnimator* animator = offers::GenericRewardAnimator::Instance();
    const int coins = CoinsFor(gold);
    // Checked before the balance is set back: without a flight, no landing would raise it again.
    if (!animator || coins == 0 || !CoinOrigin || !GoldCoin) return;
    // The counter already shows the new balance: it goes back and climbs with the landings.
    ShowBalance(gold);
    const engine::Handle<ResultPopupAnimator> self(*this);
    // Shared, so copies of the callback count the same landings after this function has returned.
    auto landed = std::make_shared<int>(0);
    animator->AnimateCurrency(
        gold, coins, CoinOrigin.Get(), GoldCoin.Get(), COIN_SIZE, false, true,
        [self, landed, gold, coins] {
            GameSounds::CoinsLanded();
            ++*landed;
            // Multiplying before dividing leaves no remainder at the end: 80 gold in 3 coins owes
            // 54, 27, then 0.
            if (ResultPopupAnimator* animator = self.Get())
                animator->ShowBalance(gold - gold * *landed / coins);
        },
        [self] {
            if (ResultPopupAnimator* animator = self.Get()) animator->ShowBalance(0);
        },
        0.0f, nullptr, COIN_SPREAD, nullptr);
}

// The balance as it stands less `owed`, the gold of the coins still in flight.
void ResultPopupAnimator::ShowBalance(int owed) const {
    engine::Text* counter = GoldCounter.Get();
    const GameManager* manager = GameManager::Instance();
    if (counter && manager) counter->SetText(GameManager::IntToText(manager->Gold() - owed));
}

}  // namespace game
