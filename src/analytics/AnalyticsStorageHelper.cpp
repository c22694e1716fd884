/*
 * Reads and writes the game count in the current preference store, with INITIAL_GAME_COUNT as the
 * default for reading.
 */
#include "analytics/AnalyticsStorageHelper.h"

#include "engine/prefs/Prefs.h"

namespace analytics {

int AnalyticsStorageHelper::GetGameCount() {
    return engine::Prefs::Current().GetInt(GAME_COUNT_KEY, INITIAL_GAME_COUNT);
}

void AnalyticsStorageHelper::SetGameCount(int gameCount) {
    engine::Prefs::Current().SetInt(GAME_COUNT_KEY, gameCount);
}

}  // namespace analytics
