#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectPool.h"
#include "engine/resources/Template.h"

namespace game {

// Copies of a template made through the running engine's pool for it: a destroyed copy is taken
// back and reset when one is parked, otherwise a new copy is made and adopted by the pool.
struct PooledTemplate {
    // `reset(GameObject&)` puts what the components keep of their own back to a new copy's state; it
    // runs before the copy is placed and woken, as a builder's values are set before.
    template <class TData, class Reset>
    static engine::GameObject& Instantiate(const engine::Template<TData>& kind, const glm::vec3& position,
                                           const glm::quat& rotation, Reset reset) {
        engine::ObjectPool& pool = engine::ObjectPool::For(&kind);
        engine::GameObject* copy = pool.Take();
        if (!copy) {
            engine::GameObject& made = kind.Instantiate(position, rotation);
            pool.Adopt(made);
            return made;
        }
        reset(*copy);
        copy->transform().SetPositionAndRotation(position, rotation);
        if (kind.Root().Active) copy->SetActive(true);
        return *copy;
    }

    // Claims `count` copies in the pool and makes those it lacks, parked straight away and never
    // woken: taking them later costs no allocation in the middle of a fight. Give the claim back
    // with Release when its user goes, so the next user finds the copies already made.
    template <class TData>
    static void Reserve(const engine::Template<TData>& kind, int count) {
        engine::ObjectPool& pool = engine::ObjectPool::For(&kind);
        const size_t missing = pool.Claim(static_cast<size_t>(count));
        engine::Lifecycle& lifecycle = engine::Lifecycle::Current();
        const bool held = lifecycle.ActivationHeld();
        lifecycle.HoldActivation(true);
        for (size_t i = 0; i < missing; ++i) pool.AdoptParked(kind.Instantiate());
        lifecycle.HoldActivation(held);
    }
    template <class TData>
    static void Release(const engine::Template<TData>& kind, int count) {
        engine::ObjectPool::For(&kind).Unclaim(static_cast<size_t>(count));
    }
};

}  // namespace game
