/*
 * Turns ship hits and explosions into spark bursts and a fading jitter of its own object's
 * position. The event handlers emit the sparks and load a shake's amplitude and timer; LateUpdate
 * then runs the timer down and writes the position. Subscriptions last from OnEnable to OnDisable,
 * and each write starts from the rest taken in Awake.
 */
#include "game/HitFeedback.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/HitEvents.h"

namespace game {

void HitFeedback::Awake() {
    _rest = transform().LocalPosition();
}

void HitFeedback::OnEnable() {
    HitEvents::OnShipHit.Subscribe<&HitFeedback::OnShipHit>(this);
    HitEvents::OnShipExploded.Subscribe<&HitFeedback::OnShipExploded>(this);
}

void HitFeedback::OnDisable() {
    HitEvents::OnShipHit.Unsubscribe<&HitFeedback::OnShipHit>(this);
    HitEvents::OnShipExploded.Unsubscribe<&HitFeedback::OnShipExploded>(this);
    // Disabling can cut a shake short, so the timer and offset are cleared and the rest position
    // is put back here.
    _left = 0.0f;
    _offset = glm::vec3(0.0f);
    transform().SetLocalPosition(_rest);
}

void HitFeedback::OnShipHit(glm::vec3 position, bool playerShip) {
    Spark(position, SPARKS_PER_HIT);
    StartShake(playerShip ? PLAYER_HIT : ENEMY_HIT);
}

void HitFeedback::OnShipExploded(glm::vec3 position) {
    Spark(position, SPARKS_PER_HIT * 2);
    StartShake(EXPLOSION);
}

void HitFeedback::Spark(const glm::vec3& position, int count) const {
    engine::ParticleSystem* sparks = Sparks.Get();
    if (!sparks) return;
    sparks->transform().SetPosition(position);
    sparks->Emit(count);
}

void HitFeedback::StartShake(const Shake& shake) {
    const float now = _left > 0.0f ? _amplitude * _left / _seconds : 0.0f;
    if (now > shake.Amplitude) return;
    _amplitude = shake.Amplitude;
    _seconds = shake.Seconds;
    _left = shake.Seconds;
}

// Late, so the shake goes on top of wherever the frame left the camera's rest.
void HitFeedback::LateUpdate() {
    if (_left <= 0.0f) return;
    // Real time: the end-of-match freeze must not hold the camera off its rest.
    _left -= engine::Time::Current().UnscaledDeltaTime();
    if (_left <= 0.0f) {
        _left = 0.0f;
        _offset = glm::vec3(0.0f);
    } else {
        // The fade is squared: halfway through an explosion's 0.35 s the strength is 0.25 * 0.5 *
        // 0.5 = 0.0625. It stays in the xy plane.
        const float strength = _amplitude * (_left / _seconds) * (_left / _seconds);
        const glm::vec2 direction = _random.InsideUnitCircle();
        _offset = glm::vec3(direction * strength, 0.0f);
    }
    transform().SetLocalPosition(_rest + _offset);
}

}  // namespace game
