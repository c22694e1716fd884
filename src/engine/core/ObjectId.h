#pragma once
#include <cstdint>

namespace engine {

// Identity of a live engine object. The generation changes every time a slot is reused, so an id
// taken from a destroyed object never resolves to whatever now lives in its slot.
struct ObjectId {
    uint32_t Index = 0;
    uint32_t Generation = 0;  // 0 is never issued: a default id is always empty

    bool IsEmpty() const { return Generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace engine
