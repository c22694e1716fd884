#pragma once
#include <array>
#include <string_view>

#include "analytics/AnalyticsHelper.h"
#include "data/SavedBool.h"
#include "data/SavedInt.h"
#include "data/SavedString.h"
#include "engine/events/Event.h"

namespace data {

// The offer currencies (soft and hard), their spending totals, two progress levels, a display
// pseudo and three sound and haptics switches, each under a fixed preference key and written at
// once on every assignment. Every currency movement goes through AddSoft/AddHard, which keep a
// balance between 0 and the largest int and report the movement to analytics.
//
// The wrappers are made on first use, and made afresh for each new engine (engine::PerEngine), so
// an engine never reads values an earlier engine cached; the events keep their listeners, which
// remove themselves. The gold that buys ships and weapons is the player profile's, not kept here.
class DataManager {
public:
    using TransactionType = analytics::AnalyticsHelper::CurrencyTransactionType;

    static constexpr const char* SOFT_KEY = "ZQ_Cur_Soft";
    static constexpr const char* HARD_KEY = "ZQ_Cur_Hard";
    static constexpr const char* SPENT_SOFT_KEY = "ZQ_SpentSoft";
    static constexpr const char* SPENT_HARD_KEY = "ZQ_SpentHard";
    static constexpr const char* GAMEPLAY_LEVEL_KEY = "ZQ_GameplayLevel";
    static constexpr const char* PLAYER_LEVEL_KEY = "ZQ_PlayerLevel";
    static constexpr const char* PSEUDO_KEY = "ZQ_PlayerPseudo";
    static constexpr const char* ENABLE_MUSIC_KEY = "ZQ_EnableMusic";
    static constexpr const char* ENABLE_SFX_KEY = "ZQ_EnableSFX";
    static constexpr const char* ENABLE_HAPTIC_KEY = "ZQ_EnableHaptic";
    static constexpr std::array<std::string_view, 10> KEYS = {
        SOFT_KEY,         HARD_KEY,   SPENT_SOFT_KEY,   SPENT_HARD_KEY, GAMEPLAY_LEVEL_KEY,
        PLAYER_LEVEL_KEY, PSEUDO_KEY, ENABLE_MUSIC_KEY, ENABLE_SFX_KEY, ENABLE_HAPTIC_KEY};

    // The pseudo's default: this prefix and a number drawn from [PSEUDO_MIN, PSEUDO_MAX_EXCLUSIVE)
    // at every start of the store.
    static constexpr const char* PSEUDO_PREFIX = "Player#";
    static constexpr int PSEUDO_MIN = 10;
    static constexpr int PSEUDO_MAX_EXCLUSIVE = 9999;

    static inline engine::Event<> OnSoftChanged;
    static inline engine::Event<> OnHardChanged;
    // Zero or negative: the sum of every spending.
    static SavedInt& SpentSoft();
    static SavedInt& SpentHard();
    static inline engine::Event<> OnGameplayLevelChanged;
    static SavedInt& GameplayLevel();
    static inline engine::Event<> OnPlayerLevelChanged;
    static SavedInt& PlayerLevel();
    static SavedString& Pseudo();
    static inline engine::Event<> OnEnableMusicChanged;
    static SavedBool& EnableMusic();
    static inline engine::Event<> OnEnableSFXChanged;
    static SavedBool& EnableSFX();
    static inline engine::Event<> OnEnableHapticChanged;
    static SavedBool& EnableHaptic();

    static int Soft();
    static int Hard();

    // `amount` earns when positive and spends when negative. A spend beyond the balance is cut to
    // the balance, an earning beyond the largest int is cut to fit; the movement actually made is
    // added to the spending total when negative and reported with `source` as the placement.
    static void AddSoft(int amount, std::string_view source, TransactionType type);
    static void AddHard(int amount, std::string_view source, TransactionType type);

private:
    struct Store;
    static Store& CurrentStore();
    static int Move(SavedInt& balance, SavedInt& spent, int amount);
};

}  // namespace data
