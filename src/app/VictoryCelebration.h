#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "ui/ScrollMenuType.h"
#include "ui/UniquePopupWindowBase.h"

namespace game {
class GameManager;
}  // namespace game

namespace app {

// Celebrates wins against the computer once the player is back on the main menu: the first win
// ever with one window, every STREAK_WINS-th win in a row with another. The first win is
// remembered in the preference store; the streak lives in memory and starts again with each run.
// A loss ends the streak; versus matches leave both alone.
//
// Wiring: set both windows (and the streak's text) before its first frame; it finds the game
// manager then.
class VictoryCelebration final : public engine::Component {
public:
    static constexpr int STREAK_WINS = 3;
    static constexpr std::string_view FIRST_WIN_KEY = "FirstWinCelebrated";

    void SetFirstWinWindow(ui::UniquePopupWindowBase& window) { _firstWin = window; }
    void SetStreakWindow(ui::UniquePopupWindowBase& window, engine::Text& streakText) {
        _streak = window;
        _streakText = streakText;
    }

    // What the streak window says after `wins` wins in a row.
    static std::string StreakText(int wins);

    int Streak() const { return _wins; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnMatchResult(bool win, float time, float lifeLeft, float enemyLifeTaken);
    void OnScrollFromTo(ui::ScrollMenuType from, ui::ScrollMenuType to);

    engine::Handle<ui::UniquePopupWindowBase> _firstWin;
    engine::Handle<ui::UniquePopupWindowBase> _streak;
    engine::Handle<engine::Text> _streakText;
    engine::Handle<game::GameManager> _matchSource;
    engine::Handle<ui::UniquePopupWindowBase> _pending;  // shown on the next return to the menu
    int _wins = 0;
};

}  // namespace app
