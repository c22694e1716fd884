#pragma once

namespace game {

// The authored behaviour of one kind of shot, read from its ProjectileTemplate file; every projectile
// of that kind carries a copy.
struct ProjectileStats {
    float Speed = 5.0f;
    float Cooldown = 0.5f;
    float Damage = 10.0f;
    float lifetime = 5.0f;
    float rotationSpeed = 0.0f;
    float waveAmplitude = 0.0f;
    float waveFrequency = 1.0f;
    float homingPower = 0.0f;
    float homingDistance = 0.0f;
    float gravityPower = 0.0f;
    float gravityDistance = 0.0f;
    float maxScaleTime = -1.0f;
};

}  // namespace game
