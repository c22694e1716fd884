#include "ui/UIAnimation.h"

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace ui {

void UIAnimation::ForceDisable() {
    _sequence.Kill(false);
    StopRoutine(_waitAndTrigger);
    _waitAndTrigger.Reset();
}

void UIAnimation::OnEnable() {
    // A restart: the old run stops where it is, and its OnComplete never fires.
    _sequence.Kill(false);
    OnStart.Raise();
    if (!_rect) _rect = gameObject().GetComponent<engine::RectTransform>();
    StopRoutine(_waitAndTrigger);
    _waitAndTrigger = StartRoutine(WaitAndTrigger(this, Delay + Duration));
    _sequence = engine::Tweens::Sequence().SetUpdate(IgnoreTimeScale);
    for (const AnimatedProperties& step : Animations) AddStep(step);
    _sequence.SetDelay(Delay);
}

void UIAnimation::OnDisable() {
    ForceDisable();
}

engine::Routine UIAnimation::WaitAndTrigger(UIAnimation* self, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared first: a listener that restarts the animation stores its own wait.
    self->_waitAndTrigger.Reset();
    self->OnComplete.Raise();
}

void UIAnimation::AddStep(const AnimatedProperties& step) {
    if (const engine::Tween tween = StartStep(step); tween.IsActive())
        _sequence.Append(tween.SetEase(step.EaseType));
    _sequence.AppendInterval(step.LoopDelay);
    // The loops repeat the whole sequence, so the last step's setting is the one that counts.
    _sequence.SetLoops(step.LoopCount, step.LoopType);
}

engine::Tween UIAnimation::StartStep(const AnimatedProperties& step) const {
    engine::Transform& target = transform();
    switch (step.AnimationType) {
        case AnimationType::Scale:
            target.SetLocalScale(step.ScaleStart);
            return engine::Tweens::Scale(target, step.ScaleEnd, Duration);
        case AnimationType::Position:
            return StartMove(step);
        case AnimationType::Fade:
            return StartFade(step);
        case AnimationType::Rotate:
            target.SetEulerAngles(step.StartRotation);
            return engine::Tweens::Rotate(
                target, step.EndRotation, Duration,
                step.UseShortestRotation ? engine::RotateMode::Shortest : engine::RotateMode::Full);
        case AnimationType::PunchScale:
            target.SetLocalScale(step.PunchScaleStart);
            return engine::Tweens::PunchScale(target, step.PunchScaleEnd, Duration, step.PunchScaleVibration,
                                              step.PunchScaleElasticity);
        case AnimationType::PunchRotation:
            target.SetEulerAngles(step.PunchRotationStart);
            return engine::Tweens::PunchRotation(target, step.PunchRotationEnd, Duration,
                                                 step.PunchRotationVibration, step.PunchRotationElasticity);
        case AnimationType::PunchPosition:
            target.SetLocalPosition(step.PunchPositionStart);
            return engine::Tweens::PunchPosition(target, step.PunchPositionEnd, Duration,
                                                 step.PunchPositionVibration, step.PunchPositionElasticity);
    }
    return {};  // a value no scene should hold: the step only pauses
}

// A UI element moves its anchored position in its plane; any other object its local position.
engine::Tween UIAnimation::StartMove(const AnimatedProperties& step) const {
    if (engine::RectTransform* rect = _rect.Get()) {
        rect->SetAnchoredPosition(glm::vec2(step.PositionStart));
        return engine::UiTweens::AnchorPos(*rect, glm::vec2(step.PositionEnd), Duration);
    }
    transform().SetLocalPosition(step.PositionStart);
    return engine::Tweens::LocalMove(transform(), step.PositionEnd, Duration);
}

// With both an image and a canvas group, the group's fade is the step; the image's runs on its
// own from now, outside the sequence.
engine::Tween UIAnimation::StartFade(const AnimatedProperties& step) const {
    engine::Tween fade;
    if (engine::Image* image = gameObject().GetComponent<engine::Image>()) {
        image->SetAlpha(step.FadeStart);
        fade = engine::UiTweens::Fade(*image, step.FadeEnd, Duration);
    }
    if (engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(step.FadeStart);
        fade = engine::UiTweens::Fade(*group, step.FadeEnd, Duration);
    }
    return fade;
}

}  // namespace ui
