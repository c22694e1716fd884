#pragma once
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/InlineCallback.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/detail/TweenEvent.h"

namespace engine {

namespace detail {
struct TweenCore;
struct TweenExtra;
}  // namespace detail

// Handle to one tween, with the fluent setters used right after creating it:
//   Tweens::LocalMoveY(label, -100, 0.15f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(cb);
// Set the options before the tween first plays (the same frame it is created), and before
// inserting it into a sequence: a sequence reads the delay, duration and loops when the tween
// joins it. Each setter returns the handle so calls chain; on an inert handle they do nothing.
// Setting a callback again replaces it (never from inside that same callback).
class Tween : public TweenHandle {
public:
    Tween() = default;

    Tween SetEase(Ease ease) const;  // punches keep their own curve
    Tween SetDelay(float seconds) const;
    // `loops` plays in all, -1 = forever. Inside a sequence, forever counts as once.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // True: advanced by unscaled (real) time, so it keeps running at time scale 0.
    Tween SetUpdate(bool ignoreTimeScale) const;
    // The end value is an offset added to the start value read when the tween first plays.
    Tween SetRelative(bool relative = true) const;
    // Turns the tween around now: the target jumps to the given value (the current value plus it,
    // after SetRelative) and the tween runs from there to the value the target has now.
    Tween From() const;

    // Called after every frame's value is written.
    template <class F>
    Tween OnUpdate(F&& callback) const {
        SetCallback(detail::TweenEvent::Update, InlineCallback(std::forward<F>(callback)));
        return *this;
    }
    // Called each time a loop ends, once per loop even when one frame ends several.
    template <class F>
    Tween OnStepComplete(F&& callback) const {
        SetCallback(detail::TweenEvent::StepComplete, InlineCallback(std::forward<F>(callback)));
        return *this;
    }
    // Called once the last loop ends, or on Kill(true). The handle already reads inactive then.
    template <class F>
    Tween OnComplete(F&& callback) const {
        SetCallback(detail::TweenEvent::Complete, InlineCallback(std::forward<F>(callback)));
        return *this;
    }

private:
    friend class TweenManager;
    explicit Tween(const Address& address) : TweenHandle(address, false) {}

    // The records behind a live handle: Core() is null once inert; Extra() needs a live one.
    detail::TweenCore* Core() const;
    detail::TweenExtra& Extra() const;
    void SetCallback(detail::TweenEvent event, InlineCallback&& callback) const;
};

}  // namespace engine
