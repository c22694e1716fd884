#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ParticleShape.h"

namespace engine {

// How a particle system emits and how its particles live. Ranges are (min, max), drawn uniformly
// per particle; "over life" pairs run from birth to death.
struct ParticleSettings {
    int MaxParticles = 200;
    float Duration = 1.0f;  // seconds one play lasts
    bool Looping = false;
    bool PlayOnAwake = true;
    int Burst = 30;              // particles emitted when a play starts
    float RatePerSecond = 0.0f;  // emitted continuously while playing
    glm::vec2 StartSpeed{1.0f, 3.0f};
    glm::vec2 StartLifetime{0.5f, 1.0f};
    glm::vec2 StartSize{0.1f, 0.2f};
    glm::vec2 SizeOverLife{1.0f, 0.0f};  // factors of the start size
    glm::vec4 StartColor{1.0f};
    glm::vec4 EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    float GravityModifier = 0.0f;  // times 9.81 downwards (-y)
    ParticleShape Shape = ParticleShape::Sphere;
    float ShapeRadius = 0.0f;  // particles start this far from the centre at most
};

}  // namespace engine
