/*
 * Counts wins in a row and picks a celebration window, which waits until the navigation bar
 * returns to the main menu. OnMatchResult sets `_pending` and OnScrollFromTo shows and clears it.
 */
#include "app/VictoryCelebration.h"

#include "engine/prefs/Prefs.h"
#include "game/GameManager.h"
#include "ui/NavBarEvents.h"

namespace app {

std::string VictoryCelebration::StreakText(int wins) {
    return std::to_string(wins) + " wins in a row! Nobody out there can stop you now.";
}

void VictoryCelebration::Start() {
    // Subscribed before the early return, so OnDestroy can unsubscribe it unconditionally.
    ui::NavBarEvents::OnScrollFromTo.Subscribe<&VictoryCelebration::OnScrollFromTo>(this);
    game::GameManager* manager = game::GameManager::Instance();
    if (!manager || manager->VersusMode) return;
    _matchSource = *manager;
    manager->OnMatchResult.Subscribe<&VictoryCelebration::OnMatchResult>(this);
}

void VictoryCelebration::OnDestroy() {
    ui::NavBarEvents::OnScrollFromTo.Unsubscribe<&VictoryCelebration::OnScrollFromTo>(this);
    if (game::GameManager* manager = _matchSource.Get())
        manager->OnMatchResult.Unsubscribe<&VictoryCelebration::OnMatchResult>(this);
}

void VictoryCelebration::OnMatchResult(bool win, float /*time*/, float /*lifeLeft*/,
                                       float /*enemyLifeTaken*/) {
    const game::GameManager* manager = _matchSource.Get();
    // Tested again for each result, so a versus match neither extends nor breaks the streak.
    if (!manager || manager->VersusMode) return;
    if (!win) {
        _wins = 0;
        return;
    }
    ++_wins;
    engine::Prefs& prefs = engine::Prefs::Current();
    // The stored flag makes this a one-time window across sessions. It takes precedence over a
    // streak window, though the win still counts towards the streak.
    if (prefs.GetInt(FIRST_WIN_KEY) != 1) {
        prefs.SetInt(FIRST_WIN_KEY, 1);
        _pending = _firstWin;
    } else if (_wins % STREAK_WINS == 0) {
        if (engine::Text* text = _streakText.Get()) text->SetText(StreakText(_wins));
        _pending = _streak;
    }
}

// The menu comes back through the navigation bar once the result has been collected.
void VictoryCelebration::OnScrollFromTo(ui::ScrollMenuType /*from*/, ui::ScrollMenuType to) {
    if (to != ui::ScrollMenuType::MainMenu) return;
    ui::UniquePopupWindowBase* window = _pending.Get();
    // Cleared before showing, so each queued window appears once.
    _pending.Reset();
    if (window) window->Show(false);
}

}  // namespace app
