#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Object;

// Slot table behind every weak handle: index -> (object, generation). Slots are recycled through a
// free list; releasing a slot bumps its generation so every outstanding id to it reads as empty.
class ObjectRegistry {
public:
    static ObjectRegistry& Get();

    ObjectId Acquire(Object* object);
    void Release(ObjectId id);
    Object* Resolve(ObjectId id) const {
        if (id.Index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[id.Index];
        return slot.Generation == id.Generation ? slot.Target : nullptr;
    }
    size_t LiveCount() const { return _slots.size() - _free.size(); }

private:
    struct Slot {
        Object* Target = nullptr;
        uint32_t Generation = 1;
    };
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
};

}  // namespace engine
