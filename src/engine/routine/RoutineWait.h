#pragma once

namespace engine {

// What a suspended routine waits for, as the scheduler stores it. Condition waits point at their
// awaiter, which lives in the suspended coroutine frame, so checking one never allocates.
class RoutineWait {
public:
    enum class Kind { NextFrame, ScaledSeconds, RealtimeSeconds, Condition };
    using Check = bool (*)(void* context);

    static RoutineWait NextFrame() { return RoutineWait(Kind::NextFrame, 0.0f, nullptr, nullptr); }
    static RoutineWait ScaledSeconds(float seconds) {
        return RoutineWait(Kind::ScaledSeconds, seconds, nullptr, nullptr);
    }
    static RoutineWait RealtimeSeconds(float seconds) {
        return RoutineWait(Kind::RealtimeSeconds, seconds, nullptr, nullptr);
    }
    static RoutineWait Condition(Check check, void* context) {
        return RoutineWait(Kind::Condition, 0.0f, check, context);
    }

    RoutineWait() = default;

    Kind WaitKind() const { return _kind; }
    float Seconds() const { return _seconds; }
    bool IsMet() const { return _check(_context); }

private:
    RoutineWait(Kind kind, float seconds, Check check, void* context)
        : _kind(kind), _seconds(seconds), _check(check), _context(context) {}

    Kind _kind = Kind::NextFrame;
    float _seconds = 0.0f;
    Check _check = nullptr;
    void* _context = nullptr;
};

}  // namespace engine
