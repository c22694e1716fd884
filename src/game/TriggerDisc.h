#pragma once

namespace engine {
class CircleCollider;
class GameObject;
}  // namespace engine

namespace game {

// The round trigger collider that ships, shots and dodge zones sense each other with.
struct TriggerDisc {
    static engine::CircleCollider& Add(engine::GameObject& object, float radius);
};

}  // namespace game
