#pragma once
#include <array>
#include <cstddef>

#include "engine/core/GameObject.h"

namespace engine {

// Delivers UI events to the components that implement a handler interface. Only active and
// enabled components receive them.
class ExecuteEvents {
public:
    static constexpr size_t MAX_HANDLERS_PER_OBJECT = 8;

    template <class Handler>
    static bool HasHandler(const GameObject& object) {
        for (const auto& component : object.Components())
            if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) return true;
        return false;
    }

    // The nearest object at or above `start` with a handler, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent())
            if (HasHandler<Handler>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }

    // Calls `call(handler)` for each handler on `target`; returns whether there was one. The
    // handlers are gathered first, so one that adds components does not upset the loop.
    template <class Handler, class Call>
    static bool Execute(GameObject* target, Call&& call) {
        if (!target) return false;
        std::array<Handler*, MAX_HANDLERS_PER_OBJECT> handlers{};
        size_t count = 0;
        for (const auto& component : target->Components()) {
            Handler* handler = dynamic_cast<Handler*>(component.get());
            if (handler && component->IsActiveAndEnabled() && count < handlers.size())
                handlers[count++] = handler;
        }
        for (size_t i = 0; i < count; ++i) call(*handlers[i]);
        return count > 0;
    }

    // Executes on the nearest object with a handler at or above `start`; returns that object.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* start, Call&& call) {
        GameObject* target = GetEventHandler<Handler>(start);
        Execute<Handler>(target, call);
        return target;
    }
};

}  // namespace engine
