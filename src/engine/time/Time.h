#pragma once

namespace engine {

// Frame timing, one instance per engine. Scaled time stops at time scale 0 and while paused;
// unscaled and real time go on (ads, the "FINISH!" freeze and a pause screen rely on it). The pause
// is a factor of its own beside the time scale, so a pause never overwrites a scale that another
// owner set and will restore (a freeze, an ad screen). Only the scaled delta is capped, at
// MAXIMUM_DELTA_TIME before scaling, so a stall is no giant physics step; the unscaled delta is the
// real time elapsed since the previous frame, in full (0 when the clock went backwards).
class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;
    static constexpr int TARGET_FRAME_RATE = 60;

    static Time& Current();

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return FIXED_DELTA_TIME; }
    float TimeSinceStart() const { return static_cast<float>(_time); }  // scaled
    double TimeSinceStartPrecise() const { return _time; }
    float UnscaledTime() const { return static_cast<float>(_unscaledTime); }      // sum of unscaled deltas
    float RealtimeSinceStartup() const { return static_cast<float>(_realtime); }  // raw clock
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    // Whether this frame's scaled time stands still for a pause, whatever the time scale. A change
    // takes effect with the next frame, so every frame is either wholly paused or not.
    bool Paused() const { return _paused; }
    void SetPaused(bool paused) { _pauseRequested = paused; }
    long FrameCount() const { return _frameCount; }

    explicit Time(double realNow) : _startReal(realNow), _lastReal(realNow) {}
    // Called by the engine at the start of a frame with the clock's reading.
    void BeginFrame(double realNow);

private:
    double _startReal;
    double _lastReal;
    double _realtime = 0.0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    bool _paused = false;
    bool _pauseRequested = false;
    long _frameCount = 0;
};

}  // namespace engine
