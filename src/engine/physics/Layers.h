#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The physics layers: 32 slots, a scene object's Layer() is an index into them. Only "Default" (0)
// is the engine's; a game names the others once per process, and says which pairs of layers never
// meet. Every physics world starts from that collision matrix (Physics::IgnoreLayerCollision then
// changes one world); ray casts filter by a mask of layer bits.
class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int ALL = -1;  // mask with every layer

    // Names a layer for the whole process. False when the index is out of range, the name is empty
    // or names another layer, or the layer already has another name; naming it again the same is
    // fine.
    static bool Define(int layer, std::string_view name);
    // Whether shapes on the two layers meet in worlds created from now on (every pair does unless
    // told otherwise). Out-of-range layers are ignored.
    static void SetDefaultCollision(int layerA, int layerB, bool collide);
    // Row by row, the layers each layer meets, as bits.
    static std::array<uint32_t, COUNT> DefaultCollisionMasks();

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
    // Mask of one layer by index; nothing for an out-of-range one.
    static constexpr int MaskOf(int layer) { return static_cast<int>(Bit(layer)); }

private:
    struct Settings {
        std::array<std::string, COUNT> Names;
        std::array<uint32_t, COUNT> Masks;
    };
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < COUNT ? 1u << layer : 0u; }
    static bool InRange(int layer) { return layer >= 0 && layer < COUNT; }
    static Settings& Project();
};

}  // namespace engine
