/*
 * Defines the game's physics layers and switches off unwanted pairs, under call_once so that
 * repeated or concurrent calls do the work a single time.
 */
#include "game/GameLayers.h"

#include <mutex>

#include "engine/physics/Layers.h"

namespace game {

void GameLayers::Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        using engine::Layers;
        Layers::Define(TOUCH_PLANE, "TouchPlane");
        Layers::Define(SHIP, "Ship");
        Layers::Define(PROJECTILE, "Projectile");
        Layers::SetDefaultCollision(PROJECTILE, PROJECTILE, false);
        // Includes TOUCH_PLANE itself, so two touch pads do not pair either.
        for (int layer = 0; layer < Layers::COUNT; ++layer)
            Layers::SetDefaultCollision(TOUCH_PLANE, layer, false);
    });
}

}  // namespace game
