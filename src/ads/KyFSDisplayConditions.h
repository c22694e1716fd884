#pragma once

namespace ads {

// Whether an interstitial may be shown now: a delay from the application's start before the
// installation's first full-screen ad, a minimum time or number of games between interstitials,
// and a minimum time after a rewarded video. Times are real time, unaffected by the time scale.
class KyFSDisplayConditions {
public:
    static constexpr const char* PREFS_FIRST_APP_LAUNCH = "Orvesh.Interstitial.FirstAppLaunch";
    static constexpr int DEFAULT_DELAY_BEFORE_FIRST_INTERSTITIAL = 30;
    static constexpr int DEFAULT_DELAY_BETWEEN_INTERSTITIAL = 30;
    static constexpr int DEFAULT_MAX_LEVELS_BETWEEN_INTERSTITIAL = 3;
    static constexpr int DEFAULT_DELAY_BETWEEN_RV_AND_INTERSTITIAL = 5;

    KyFSDisplayConditions();
    // A delayBetweenRvAndInterstitial of -1 stands for the default gap.
    KyFSDisplayConditions(int delayBeforeFirstInterstitial, int delayBetweenInterstitial,
                          int maxLevelsBetweenInterstitial, int delayBetweenRvAndInterstitial);

    bool AreConditionsMet() const;
    void InterstitialDisplayed();
    void RVDisplayed();

private:
    void SetFirstAdDisplayedIfNotAlready();

    bool _hasFirstAdBeenDisplayed;
    int _delayBeforeFirstInterstitial;
    float _lastInterstitialTime;
    int _delayBetweenInterstitial;
    int _levelsPlayedSinceLastInterstitial;
    int _maxLevelsPlayedBetweenInterstitial;
    float _lastRVTime;
    int _delayBetweenRVAndInterstitial;
};

}  // namespace ads
