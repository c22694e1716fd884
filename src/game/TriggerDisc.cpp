/*
 * Adds a circle collider of the given radius to an object, makes it a trigger and returns it for
 * the caller to keep.
 */
#include "game/TriggerDisc.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider.h"

namespace game {

engine::CircleCollider& TriggerDisc::Add(engine::GameObject& object, float radius) {
    auto& collider = object.AddComponent<engine::CircleCollider>();
    collider.SetRadius(radius);
    collider.SetIsTrigger(true);
    return collider;
}

}  // namespace game
