/*
 * Decides whether an interstitial may open, from real-time stamps and the stored game count.
 * AreConditionsMet tests the gap after a rewarded video first, then either the first-ad delay or,
 * once an ad has been shown, the time and game limits. InterstitialDisplayed and RVDisplayed move
 * the baselines it compares against, so the caller must report each ad. Only the first-ad flag
 * goes to the prefs; the times and counts start over with each new object.
 */
#include "ads/KyFSDisplayConditions.h"

#include <string>

#include "ads/FloatText.h"
#include "analytics/AnalyticsStorageHelper.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"

namespace ads {

namespace {

float ClockNow() {
    return engine::Time::Current().RealtimeSinceStartup();
}

}  // namespace

// The defaults place the last rewarded video 5 seconds back, so its 5-second gap already counts as
// over.
KyFSDisplayConditions::KyFSDisplayConditions()
    : KyFSDisplayConditions(DEFAULT_DELAY_BEFORE_FIRST_INTERSTITIAL, DEFAULT_DELAY_BETWEEN_INTERSTITIAL,
                            DEFAULT_MAX_LEVELS_BETWEEN_INTERSTITIAL,
                            DEFAULT_DELAY_BETWEEN_RV_AND_INTERSTITIAL) {}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the ad rules' own constructor.
KyFSDisplayConditions::KyFSDisplayConditions(int delayBeforeFirstInterstitial, int delayBetweenInterstitial,
                                             int maxLevelsBetweenInterstitial,
                                             int delayBetweenRvAndInterstitial)
    : _hasFirstAdBeenDisplayed(engine::Prefs::Current().HasKey(PREFS_FIRST_APP_LAUNCH)),
      _delayBeforeFirstInterstitial(delayBeforeFirstInterstitial),
      _lastInterstitialTime(ClockNow()),
      _delayBetweenInterstitial(delayBetweenInterstitial),
      _levelsPlayedSinceLastInterstitial(analytics::AnalyticsStorageHelper::GetGameCount()),
      _maxLevelsPlayedBetweenInterstitial(maxLevelsBetweenInterstitial),
      // The argument as passed, before -1 becomes the default: -1 puts the last rewarded video one
      // second in the future, so the first interstitial waits the default gap plus one second.
      _lastRVTime(ClockNow() - static_cast<float>(delayBetweenRvAndInterstitial)),
      _delayBetweenRVAndInterstitial(delayBetweenRvAndInterstitial == -1
                                         ? DEFAULT_DELAY_BETWEEN_RV_AND_INTERSTITIAL
                                         : delayBetweenRvAndInterstitial) {}

bool KyFSDisplayConditions::AreConditionsMet() const {
    const float rvCheckTime = ClockNow();
    const float interstitialCheckTime = ClockNow();
    const int gameCount = analytics::AnalyticsStorageHelper::GetGameCount();

    // Tested before the first-ad rule, so it binds that ad too. With a gap of 5 and a rewarded
    // video at 100 seconds, interstitials are refused until 105.
    if (rvCheckTime < _lastRVTime + static_cast<float>(_delayBetweenRVAndInterstitial)) {
        engine::Log::Warning("! Ad not displayed ! -> delay after Rewarded Video not reached yet: " +
                             FloatText(ClockNow() - _lastRVTime) + "/" +
                             std::to_string(_delayBetweenRVAndInterstitial));
        return false;
    }

    // Counted from the application's start: until the installation's first ad, nothing else applies.
    if (!_hasFirstAdBeenDisplayed) {
        const float now = ClockNow();
        const bool allowed = now >= static_cast<float>(_delayBeforeFirstInterstitial);
        if (!allowed)
            engine::Log::Warning(
                "! Ad not displayed ! -> delay before first interstitial ad not reached yet: " +
                FloatText(now) + "/" + std::to_string(_delayBeforeFirstInterstitial));
        return allowed;
    }

    // Either limit is enough. With the defaults, an interstitial at 100 seconds and game count 7
    // allows the next at 130 seconds or at count 10, whichever comes first.
    if (interstitialCheckTime >= _lastInterstitialTime + static_cast<float>(_delayBetweenInterstitial) ||
        gameCount - _levelsPlayedSinceLastInterstitial >= _maxLevelsPlayedBetweenInterstitial)
        return true;

    engine::Log::Warning(
        "! Ad not displayed ! -> delay or number of level between interstitial ads not reached yet: "
        "DelayBetweenInterstitialAds = " +
        FloatText(ClockNow() - _lastInterstitialTime) + "/" + std::to_string(_delayBetweenInterstitial) +
        " || LevelsBetweenInterstitials = " +
        std::to_string(analytics::AnalyticsStorageHelper::GetGameCount() -
                       _levelsPlayedSinceLastInterstitial) +
        "/" + std::to_string(_maxLevelsPlayedBetweenInterstitial));
    return false;
}

void KyFSDisplayConditions::InterstitialDisplayed() {
    SetFirstAdDisplayedIfNotAlready();
    // Both baselines move together, so the time and the games are counted from the same ad.
    _levelsPlayedSinceLastInterstitial = analytics::AnalyticsStorageHelper::GetGameCount();
    _lastInterstitialTime = ClockNow();
}

void KyFSDisplayConditions::RVDisplayed() {
    SetFirstAdDisplayedIfNotAlready();
    // The interstitial baselines stay put. With the defaults, an interstitial at 100 and a
    // rewarded video at 128 allow the next interstitial at 133, since the 30 seconds ended at 130.
    _lastRVTime = ClockNow();
}

void KyFSDisplayConditions::SetFirstAdDisplayedIfNotAlready() {
    if (_hasFirstAdBeenDisplayed) return;
    _hasFirstAdBeenDisplayed = true;
    // The constructor tests only that the key exists. Both kinds of ad set it, so a rewarded video
    // also ends the first-ad delay, in later launches too.
    engine::Prefs::Current().SetInt(PREFS_FIRST_APP_LAUNCH, 1);
}

}  // namespace ads
