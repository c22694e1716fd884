#include "game/PopupEndgame.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "ads/KyAdsError.h"
#include "ads/KyAdsManager.h"
#include "analytics/Orvesh.h"
#include "engine/log/Log.h"
#include "engine/platform/HapticPreset.h"
#include "game/GameManager.h"
#include "game/HapticsManager.h"

namespace game {

namespace {

constexpr float FULL_PERCENT = 100.0f;

void SetText(const engine::Handle<engine::Text>& label, std::string_view text) {
    if (engine::Text* l = label.Get()) l->SetText(text);
}

// `value` held to 0 … `most`; NaN counts as nothing.
float Bounded(float value, float most) {
    return value > 0.0f ? std::min(value, most) : 0.0f;
}

// Whole gold pieces of an amount already held to a small range.
int GoldPieces(float amount) {
    return static_cast<int>(amount);
}

// `mult` times the reward, never negative and never past the int range.
int Multiplied(int mult, int reward) {
    const int64_t gold = int64_t{std::max(mult, 0)} * std::max(reward, 0);
    return static_cast<int>(std::min<int64_t>(gold, std::numeric_limits<int>::max()));
}

}  // namespace

void PopupEndgame::Awake() {
    Popup::Awake();
    RegisterInstance(*this);
}

void PopupEndgame::Start() {
    if (Instance() != this) return;  // a duplicate on its way out
    // Every manager has registered by now, whatever the creation order of the scene.
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    _matchSource = *manager;
    manager->OnMatchResult.Subscribe<&PopupEndgame::ShowResult>(this);
}

void PopupEndgame::OnDestroy() {
    if (GameManager* manager = _matchSource.Get())
        manager->OnMatchResult.Unsubscribe<&PopupEndgame::ShowResult>(this);
    Popup::OnDestroy();
}

void PopupEndgame::ShowResult(bool win, float time, float lifeLeft, float enemyLifeTaken) {
    Open(true);
    Setup(win, time, lifeLeft, enemyLifeTaken);
}

void PopupEndgame::Setup(bool win, float time, float lifeLeft, float enemyLifeTaken) {
    if (HapticsManager* haptics = HapticsManager::Instance())
        haptics->PlayHaptic(engine::HapticPreset::Success);
    const bool versus = VersusMode();
    const Bonuses bonuses = ComputeBonuses(versus, win, time, lifeLeft, enemyLifeTaken);
    _reward = bonuses.Total();
    _payoutPending = true;
    ShowTexts(versus, win, bonuses);
    OnShown.Raise(versus || win, _reward);
    if (versus)
        analytics::Orvesh::OnGameFinished(true, 0.0f, "Multiplayer");
    else
        analytics::Orvesh::OnGameFinished(win, static_cast<float>(_reward), "Singleplayer");
}

PopupEndgame::Bonuses PopupEndgame::ComputeBonuses(bool versus, bool win, float time, float lifeLeft,
                                                   float enemyLifeTaken) {
    Bonuses bonuses;
    if (versus) return bonuses;
    if (win) {
        bonuses.Win = WIN_BONUS;
        bonuses.Time = GoldPieces(Bounded(BONUS_SECONDS - time, BONUS_SECONDS) * WIN_TIME_GOLD_PER_SECOND);
        bonuses.Third = GoldPieces(Bounded(lifeLeft, FULL_PERCENT) * WIN_HP_GOLD_PER_PERCENT);
    } else {
        bonuses.Time = GoldPieces(Bounded(time, BONUS_SECONDS));
        bonuses.Third = GoldPieces(Bounded(enemyLifeTaken, FULL_PERCENT));
    }
    return bonuses;
}

void PopupEndgame::ShowTexts(bool versus, bool win, const Bonuses& bonuses) {
    if (versus)
        SetText(titleText, win ? "P1 WINS" : "P2 WINS");
    else
        SetText(titleText, win ? "VICTORY" : "FAILURE");
    const char* thirdLabel = versus || win ? "\nHP Bonus: " : "\nDMG Bonus: ";
    SetText(descriptionText, "Win Bonus: " + std::to_string(bonuses.Win) + "\nTime Bonus: " +
                                 std::to_string(bonuses.Time) + thirdLabel + std::to_string(bonuses.Third));
    SetText(rewardText, std::to_string(_reward));
    SetText(doubleRewardText, std::to_string(Multiplied(DOUBLE_REWARD_MULTIPLIER, _reward)));
    SetText(rewardButtonText, versus ? "Continue" : "Collect");
    if (engine::GameObject* button = _doubleRewardButton.Get()) button->SetActive(!versus);
}

bool PopupEndgame::VersusMode() const {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->VersusMode;
}

void PopupEndgame::Collect(int mult) {
    const int gold = Multiplied(mult, _reward);
    if (!PayOut(mult)) return;
    Open(false);
    if (GameManager* manager = GameManager::Instance()) manager->ReturnToMenu();
    OnPaid.Raise(gold);
}

// An ad screen up for the doubled reward gets the single one too: the video was not watched to
// its close, and its callback will never come.
void PopupEndgame::OnApplicationQuit() {
    PayOut(1);
}

bool PopupEndgame::PayOut(int mult) {
    if (!_payoutPending) return false;
    _payoutPending = false;
    // AddGold saves the store at once.
    if (GameManager* manager = GameManager::Instance()) manager->AddGold(Multiplied(mult, _reward));
    _reward = 0;
    return true;
}

void PopupEndgame::DoubleCollectRV() {
    if (!_payoutPending) return;  // nothing left to double
    // The close may come after a Collect or after this popup is gone: the handle and Collect's own
    // guard make a late close pay nothing.
    const engine::Handle<PopupEndgame> self(*this);
    try {
        ads::KyAdsManager::ShowRewardedVideo(
            [self] {
                if (PopupEndgame* popup = self.Get()) popup->Collect(DOUBLE_REWARD_MULTIPLIER);
            },
            std::string(REWARDED_VIDEO_PLACEMENT));
    } catch (const ads::KyAdsError& error) {
        // A broken ads setup costs the doubled reward only: the popup stays open and Collect pays.
        engine::Log::Error(error.what(), "PopupEndgame");
    }
}

}  // namespace game
