/*
 * Starts punch tweens, creates sequences and looks up the manager that tween creation depends on.
 * With none running, the lookup logs a warning and yields null, which each caller turns into an
 * inert handle.
 */
#include "engine/tween/Tweens.h"

#include "engine/log/Log.h"

namespace engine {

Tween Tweens::Punch(Object& target, const TweenProperty<glm::vec3>& property, const glm::vec3& punch,
                    float duration, int vibrato, float elasticity) {
    TweenManager* manager = Manager();
    if (!manager) return {};
    using Payload = detail::PunchPayload<detail::ObjectAccessor<glm::vec3>>;
    // The zero start is a placeholder: PunchPayload::Begin overwrites it with the property's value
    // at first play.
    const Payload payload{glm::vec3(0.0f),
                          punch,
                          elasticity,
                          PunchCurve::KeyframeCount(vibrato, duration),
                          {target.Id(), property}};
    return manager->CreateTween(payload, duration, 0, true);
}

engine::Sequence Tweens::Sequence() {
    TweenManager* manager = Manager();
    return manager ? manager->CreateSequence() : engine::Sequence();
}

TweenManager* Tweens::Manager() {
    if (TweenManager::HasCurrent()) return &TweenManager::Current();
    Log::Warning("no tween manager is running: tween ignored", "Tweens");
    return nullptr;
}

}  // namespace engine
