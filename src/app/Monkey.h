#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/random/Random.h"

namespace avatar {
struct AvatarPartData;
}

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

namespace app {

// Plays the whole game headless with random input: taps (mostly on live buttons, so every screen
// is reached), drags, double taps, typing, the debug gold key and focus changes, and now and then
// two shortcuts a player reaches only with time or money (a currency windfall standing in for a
// purchase, a match won at once, so streaks happen); it checks the
// game's invariants after every frame: gold, popups, ad screens and time scale, the currencies
// (balances never below zero, spent totals never above it, a once-only offer granted at most once)
// and the player's holdings (an owned item or a taken once-only offer stays so, every selection of
// both profiles names an owned item, the file already holds every change). At the end a relaunch on the same
// file must read the same holdings without repairing any. A violation keeps the run's files and prints a
// command that replays the run from the same start.
class Monkey {
public:
    struct Options {
        long Frames = 10000;
        uint32_t Seed = 1;
        // Empty: a new private folder in the temp folder, removed when the run passes.
        std::filesystem::path Prefs;
        // Where each save's values are recorded before and after it happens (crash tests).
        std::filesystem::path SaveLog;
        // Test hook: runs after each frame, before its checks, so a test can break an invariant.
        std::function<void(long frame, engine::Prefs& prefs)> AfterFrame;
    };

    explicit Monkey(const Options& options);
    ~Monkey();

    // 0 when every frame kept the invariants, 1 on the first violation or when the run cannot
    // start; the summary goes to `out`, the violation and its replay command to `err`.
    int Run(std::ostream& out, std::ostream& err);

private:
    // Every catalogue item's ownership marker and both profiles' selections, by preference key.
    using Holdings = std::map<std::string, std::string>;

    // How a run ended: empty `Broken` when every frame kept the invariants.
    struct Outcome {
        std::string Broken;
        long Frame = 0;
        std::string Summary;
        std::string StartValues;  // the preference values the run started from
    };

    // What the shop saw: detail popups opened, items bought and selections made.
    struct ShopTally {
        long PopupsOpened = 0;
        long Purchases = 0;
        long Selections = 0;
    };

    // What the currency shop saw: deals granted by offer ID, frames with the full shop up.
    struct CurrencyTally {
        std::map<std::string, int> Deals;
        long FullShopFrames = 0;
    };

    // What the avatar editor and the popup windows saw: frames with the editor up, equips, unlocks
    // and renames, and the windows (by object name) that were ever shown.
    struct AvatarTally {
        long EditorFrames = 0;
        long Equips = 0;
        long Unlocks = 0;
        long Renames = 0;
        std::set<std::string> WindowsShown;
    };

    // A once-only offer by its ID and the key of its bought flag.
    struct OnceOnlyOffer {
        std::string ID;
        std::string Key;
    };

    Outcome Play(const std::filesystem::path& prefs);
    void StartGame(engine::Engine& engine);
    std::string SummaryLine(const long (&screenFrames)[3], long matchFrames) const;
    void ReportBroken(const Outcome& outcome, const std::filesystem::path& prefs, std::ostream& err) const;
    void Act();
    void TapButton();
    void Tap(glm::vec2 position);
    void Drag();
    void Type();
    void Windfall();
    void WinAtOnce();
    glm::vec2 RandomPoint();
    // Empty when every invariant holds, else the broken one.
    std::string CheckInvariants() const;
    std::string CheckCurrencies() const;
    std::string CheckAvatar() const;
    std::string CheckPopupWindows() const;
    std::string CheckHoldings();
    std::string CheckSelections(const Holdings& holdings) const;
    std::string CheckRelaunch(const std::filesystem::path& prefs);
    Holdings ReadHoldings(const engine::Prefs& prefs) const;
    void CountShopPopups();
    void CountDeal(const std::string& id);
    void CountFullShop();
    void CountPopupWindows();
    void CountEquip() { ++_avatar.Equips; }
    void CountUnlock(const avatar::AvatarPartData&) { ++_avatar.Unlocks; }
    void CountRename(const std::string&) { ++_avatar.Renames; }
    static void RecordSave(void* self, const engine::Prefs& prefs, bool finished);

    static constexpr int WINDFALL_SOFT = 1500;
    static constexpr int WINDFALL_HARD = 30;

    Options _options;
    engine::Random _random;
    engine::ScriptedInput _input;
    int _saveLog = -1;
    int _pendingUps = 0;  // frames until a held press is released
    glm::vec2 _held{0.0f};
    // Display names of the catalogue, read once the game runs.
    std::vector<std::string> _ships;
    std::vector<std::string> _weapons;
    std::vector<OnceOnlyOffer> _onceOnly;
    Holdings _holdings;  // as last checked; empty until the first check after first play
    bool _shopPopupOpen = false;
    ShopTally _shop;
    CurrencyTally _currency;
    AvatarTally _avatar;
};

}  // namespace app
