#pragma once

namespace engine {

// Directions particles start in: any way in 3D, or in the x-y plane of the playfield.
enum class ParticleShape { Sphere, Circle };

}  // namespace engine
