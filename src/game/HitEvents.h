#pragma once
#include <glm/vec3.hpp>

#include "engine/events/Event.h"

namespace game {

// What the match's feedback (sparks, shake) hears of ships being hurt; raised by the ships.
struct HitEvents {
    // A ship took damage at `position` (the ship's own); `playerShip` when it was the player's.
    static inline engine::Event<glm::vec3, bool> OnShipHit;
    // A ship blew up at `position`.
    static inline engine::Event<glm::vec3> OnShipExploded;
};

}  // namespace game
