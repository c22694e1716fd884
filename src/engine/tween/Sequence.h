#pragma once
#include <utility>

#include "engine/tween/InlineCallback.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/detail/TweenEvent.h"

namespace engine {

namespace detail {
struct SequenceRecord;
}  // namespace detail

// Handle to a timeline of tweens and callbacks, built right after Tweens::Sequence() and locked
// once it first plays (later additions are refused with a warning). Timing rules:
// - a tween inserted at t starts at t plus its own delay and ends after its duration x loops;
// - the sequence lasts until its latest element ends; Append inserts at that end, AppendInterval
//   only moves it, and InsertCallback past it moves it too;
// - a nested tween reads its start value when the playhead first reaches it, so two appended
//   moves of the same object chain;
// - the sequence's own timeline is linear; its delay runs once, before the first loop; each
//   Restart loop first puts every nested tween back to its start value.
// Nested tweens follow the sequence's clock and update mode, whatever theirs were.
class Sequence : public TweenHandle {
public:
    Sequence() = default;

    Sequence Insert(float time, const Tween& tween) const;
    Sequence Append(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    template <class F>
    Sequence InsertCallback(float time, F&& callback) const {
        AddCallback(time, false, InlineCallback(std::forward<F>(callback)));
        return *this;
    }
    template <class F>
    Sequence AppendCallback(F&& callback) const {
        AddCallback(0.0f, true, InlineCallback(std::forward<F>(callback)));
        return *this;
    }

    Sequence SetDelay(float seconds) const;
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Sequence SetUpdate(bool ignoreTimeScale) const;

    template <class F>
    Sequence OnUpdate(F&& callback) const {
        SetCallback(detail::TweenEvent::Update, InlineCallback(std::forward<F>(callback)));
        return *this;
    }
    template <class F>
    Sequence OnStepComplete(F&& callback) const {
        SetCallback(detail::TweenEvent::StepComplete, InlineCallback(std::forward<F>(callback)));
        return *this;
    }
    template <class F>
    Sequence OnComplete(F&& callback) const {
        SetCallback(detail::TweenEvent::Complete, InlineCallback(std::forward<F>(callback)));
        return *this;
    }

    // Length of one loop as built so far; 0 on an inert handle.
    float Duration() const;

private:
    friend class TweenManager;
    explicit Sequence(const Address& address) : TweenHandle(address, true) {}

    detail::SequenceRecord* Record() const;  // null once inert
    void AddCallback(float time, bool append, InlineCallback&& callback) const;
    void SetCallback(detail::TweenEvent event, InlineCallback&& callback) const;
};

}  // namespace engine
