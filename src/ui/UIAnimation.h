#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui/AnimatedProperties.h"

namespace ui {

// Plays its authored steps as one sequence every time its object is enabled: each step sets its
// start values at once, then the steps run one after another, Duration seconds each, after Delay.
// Disabling freezes the element where the animation left it. For appearing panels, tooltips and
// badges: nothing calls it, the screens enable and disable the objects that carry it.
//
// Wiring: fill the fields before the object is first enabled (build it inactive, or inside a
// scene's builder, whose objects wake only once it returns), then enable and disable the object.
// OnStart and OnComplete take the listeners a screen wants to hear from. OnComplete fires once,
// Delay + Duration seconds of game time after the start: the first step's end however many steps,
// loops or intervals follow, and never while the game's time scale is 0.
class UIAnimation : public engine::Component {
public:
    float Delay = 0.0f;
    float Duration = 1.0f;
    // The sequence runs on real time, so it keeps playing while the game is frozen.
    bool IgnoreTimeScale = false;
    std::vector<AnimatedProperties> Animations;
    engine::Event<> OnStart;
    engine::Event<> OnComplete;

    // What disabling does, without disabling the object.
    void ForceDisable();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Routine WaitAndTrigger(UIAnimation* self, float seconds);
    void AddStep(const AnimatedProperties& step);
    // Sets the step's start value and returns its tween; inert when the step has nothing to move.
    engine::Tween StartStep(const AnimatedProperties& step) const;
    engine::Tween StartMove(const AnimatedProperties& step) const;
    engine::Tween StartFade(const AnimatedProperties& step) const;

    engine::Handle<engine::RectTransform> _rect;  // empty on a non-UI object
    engine::Sequence _sequence;
    engine::RoutineHandle _waitAndTrigger;
};

}  // namespace ui
