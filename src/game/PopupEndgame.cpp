#include "game/PopupEndgame.h"

#include <algorithm>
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

void SetText(const engine::Handle<engine::Text>& label, std::string_view text) {
    if (engine::Text* l = label.Get()) l->SetText(text);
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
    if (GameManager* manager = _matchSource.Get()) manager->OnMatchResult.Unsubscribe<&PopupEndgame::ShowResult>(this);
    Popup::OnDestroy();
}

void PopupEndgame::ShowResult(bool win, float time, float lifeLeft, float enemyLifeTaken) {
    Open(true);
    Setup(win, time, lifeLeft, enemyLifeTaken);
}

void PopupEndgame::Setup(bool win, float time, float lifeLeft, float enemyLifeTaken) {
    if (HapticsManager* haptics = HapticsManager::Instance()) haptics->PlayHaptic(engine::HapticPreset::Success);
    const bool versus = VersusMode();
    const Bonuses bonuses = ComputeBonuses(versus, win, time, lifeLeft, enemyLifeTaken);
    _reward = bonuses.Win + bonuses.Time + bonuses.Third;
    _payoutPending = true;
    ShowTexts(versus, win, bonuses);
    if (versus)
        Orvesh::OnGameFinished(true, 0.0f, "Multiplayer");
    else
        Orvesh::OnGameFinished(win, static_cast<float>(_reward), "Singleplayer");
}

// Every conversion to gold truncates toward zero. Versus pays nothing.
PopupEndgame::Bonuses PopupEndgame::ComputeBonuses(bool versus, bool win, float time, float lifeLeft,
                                                   float enemyLifeTaken) {
    Bonuses bonuses;
    if (versus) return bonuses;
    if (win) {
        bonuses.Win = WIN_BONUS;
        bonuses.Time = static_cast<int>(std::max(BONUS_SECONDS - time, 0.0f) * WIN_TIME_GOLD_PER_SECOND);
        bonuses.Third = static_cast<int>(lifeLeft * WIN_HP_GOLD_PER_PERCENT);
    } else {
        bonuses.Time = static_cast<int>(std::min(time, BONUS_SECONDS));
        bonuses.Third = static_cast<int>(enemyLifeTaken);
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
    SetText(doubleRewardText, std::to_string(DOUBLE_REWARD_MULTIPLIER * _reward));
    SetText(rewardButtonText, versus ? "Continue" : "Collect");
    if (engine::GameObject* button = _doubleRewardButton.Get()) button->SetActive(!versus);
}

bool PopupEndgame::VersusMode() const {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->VersusMode;
}

void PopupEndgame::Collect(int mult) {
    if (!_payoutPending) return;
    _payoutPending = false;
    GameManager* manager = GameManager::Instance();
    if (manager) manager->AddGold(mult * _reward);  // AddGold saves the store at once
    _reward = 0;
    Open(false);
    if (manager) manager->ReturnToMenu();
}

void PopupEndgame::DoubleCollectRV() {
    if (!_payoutPending) return;  // nothing left to double
    // The close may come after a Collect or after this popup is gone: the handle and Collect's own
    // guard make a late close pay nothing.
    const engine::Handle<PopupEndgame> self(*this);
    try {
        KyAdsManager::ShowRewardedVideo(
            [self] {
                if (PopupEndgame* popup = self.Get()) popup->Collect(DOUBLE_REWARD_MULTIPLIER);
            },
            std::string(REWARDED_VIDEO_PLACEMENT));
    } catch (const KyAdsError& error) {
        // A broken ads setup costs the doubled reward only: the popup stays open and Collect pays.
        engine::Log::Error(error.what(), "PopupEndgame");
    }
}

}  // namespace game
