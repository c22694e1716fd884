#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The named physics layers: 32 slots, a scene object's Layer() is an index into them. Which layers
// touch which is Physics' collision matrix; ray casts filter by a mask of layer bits.
class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int ALL = -1;  // mask with every layer

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    template <class... Names>
    static int GetMask(const Names&... names) {
        uint32_t mask = 0;
        ((mask |= Bit(NameToLayer(names))), ...);
        return static_cast<int>(mask);
    }

private:
    static uint32_t Bit(int layer) { return layer >= 0 ? 1u << layer : 0u; }
    static const std::array<std::string, COUNT>& Names();
};

}  // namespace engine
