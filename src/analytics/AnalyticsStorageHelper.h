#pragma once

namespace analytics {

// The game count: how many games the service has seen start, kept in the preference store. It
// starts at 1 on a fresh install, so the first match makes it 2; the ad frequency rules count on it.
class AnalyticsStorageHelper {
public:
    static constexpr const char* GAME_COUNT_KEY = "Nimbrel_GameCount";
    static constexpr int INITIAL_GAME_COUNT = 1;

    static int GetGameCount();
    // Saved with the store's normal saving (focus loss, quit).
    static void SetGameCount(int gameCount);
};

}  // namespace analytics
