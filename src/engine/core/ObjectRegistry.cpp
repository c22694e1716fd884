/*
 * Maps ids to live objects through reusable slots, with a generation count that exposes stale ids.
 */
#include "engine/core/ObjectRegistry.h"

namespace engine {

ObjectRegistry& ObjectRegistry::Get() {
    static ObjectRegistry registry;
    return registry;
}

ObjectId ObjectRegistry::Acquire(Object* object) {
    uint32_t index;
    if (!_free.empty()) {
        // The slot freed last is reused first, under the generation Release already advanced.
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.push_back({});
    }
    _slots[index].Target = object;
    return {index, _slots[index].Generation};
}

void ObjectRegistry::Release(ObjectId id) {
    // A stale or repeated release stops here, so no slot enters the free list twice.
    if (id.Index >= _slots.size() || _slots[id.Index].Generation != id.Generation) return;
    Slot& slot = _slots[id.Index];
    slot.Target = nullptr;
    // Skip 0 on wrap-around: generation 0 marks an empty id.
    if (++slot.Generation == 0) slot.Generation = 1;
    _free.push_back(id.Index);
}

}  // namespace engine
