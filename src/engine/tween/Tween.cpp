/*
 * Fluent setters that write into the two records behind a tween handle, the core and its extra
 * data. Each finds the core by generation first, and that check is also what makes the later use
 * of Extra valid. A setter that changes how a tween advances must refresh its Run pointer, or the
 * frame loop would keep calling the old advancer.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/Loops.h"

namespace engine {

using detail::TweenCore;

Tween Tween::SetEase(Ease ease) const {
    if (TweenCore* core = Core(); core && !Extra().FixedEase) core->EaseType = ease;
    return *this;
}

// The delay only counts before the first update has seen the tween.
Tween Tween::SetDelay(float seconds) const {
    if (TweenCore* core = Core(); core && !(core->Flags & TweenCore::ADVANCED)) {
        Extra().Delay = std::max(seconds, 0.0f);
        // A delay of 0.1 puts the position at -0.1, and the tween first plays when it reaches 0.
        // Extra keeps the delay too, because a sequence adds it to the element's start.
        core->Position = -Extra().Delay;
    }
    return *this;
}

// A nested tween's length is fixed when it joins its sequence.
Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenCore* core = Core(); core && core->State != detail::TweenState::Nested) {
        core->Loops = detail::NormalisedLoops(loops);
        core->Loop = type;
        core->Flags = type == LoopType::Incremental ? (core->Flags | TweenCore::INCREMENTAL)
                                                    : (core->Flags & ~TweenCore::INCREMENTAL);
        Manager()->RefreshRun(_index);
    }
    return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
    if (TweenCore* core = Core()) {
        core->Flags =
            ignoreTimeScale ? (core->Flags | TweenCore::UNSCALED) : (core->Flags & ~TweenCore::UNSCALED);
        Manager()->RefreshRun(_index);  // a playing tween changes advancer
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // The options are handed over when Begin or Reverse runs, so this has to come before From.
    if (Core()) {
        uint8_t& options = Extra().Options;
        options = relative ? (options | detail::TweenOps::RELATIVE) : (options & ~detail::TweenOps::RELATIVE);
    }
    return *this;
}

Tween Tween::From() const {
    if (TweenManager* manager = Manager()) manager->ReverseTween(_index, _generation);
    return *this;
}

TweenCore* Tween::Core() const {
    TweenManager* manager = Manager();
    return manager ? manager->FindTween(_index, _generation) : nullptr;
}

detail::TweenExtra& Tween::Extra() const {
    return Manager()->ExtraOf(_index);
}

void Tween::SetCallback(detail::TweenEvent event, InlineCallback&& callback) const {
    TweenCore* core = Core();
    if (!core) return;
    Manager()->SetCallback(Extra().Callbacks, event, std::move(callback));
    if (event == detail::TweenEvent::Update) {
        // The flag goes first, because the refresh chooses the advancer from the flags.
        core->Flags |= TweenCore::NOTIFIES_UPDATE;
        Manager()->RefreshRun(_index);
    }
}

}  // namespace engine
