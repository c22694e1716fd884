/*
 * Turns an object every frame by a vector drawn once in Start. The vector is not normalised, so
 * its length sets the speed too: a component of 0.5 contributes 100 degrees per second.
 */
#include "game/Asteroid.h"

#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"

namespace game {

void Asteroid::Start() {
    engine::Random& random = engine::Random::Shared();
    axis.x = random.Range(-1.0f, 1.0f);
    axis.y = random.Range(-1.0f, 1.0f);
    axis.z = random.Range(-1.0f, 1.0f);
}

void Asteroid::Update() {
    transform().Rotate(axis * engine::Time::Current().DeltaTime() * SPIN_DEGREES_PER_SECOND);
}

}  // namespace game
