#include "analytics/AnalyticsStorageHelper.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

namespace analytics {

int AnalyticsStorageHelper::GetGameCount() {
    return engine::Engine::Current().GetPrefs().GetInt(GAME_COUNT_KEY, INITIAL_GAME_COUNT);
}

void AnalyticsStorageHelper::SetGameCount(int gameCount) {
    engine::Engine::Current().GetPrefs().SetInt(GAME_COUNT_KEY, gameCount);
}

}  // namespace analytics
