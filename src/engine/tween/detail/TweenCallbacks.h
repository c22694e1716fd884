#pragma once
#include "engine/tween/InlineCallback.h"
#include "engine/tween/detail/TweenEvent.h"

namespace engine::detail {

// The callbacks of one tween or sequence, pooled apart so that tweens without any cost nothing.
struct TweenCallbacks {
    InlineCallback OnUpdate;
    InlineCallback OnStepComplete;
    InlineCallback OnComplete;

    InlineCallback& For(TweenEvent event) {
        switch (event) {
            case TweenEvent::Update:
                return OnUpdate;
            case TweenEvent::StepComplete:
                return OnStepComplete;
            case TweenEvent::Complete:
                return OnComplete;
        }
        return OnComplete;
    }
    void Reset() {
        OnUpdate.Reset();
        OnStepComplete.Reset();
        OnComplete.Reset();
    }
};

}  // namespace engine::detail
