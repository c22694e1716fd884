/*
 * One process-wide table of layer names and default collision masks, created on first use and
 * shared by all functions here.
 */
#include "engine/physics/Layers.h"

namespace engine {

Layers::Settings& Layers::Project() {
    static Settings settings = [] {
        Settings s;
        s.Names[DEFAULT] = "Default";
        // All 32 bits set in each row: every pair meets until told otherwise.
        s.Masks.fill(~0u);
        return s;
    }();
    return settings;
}

bool Layers::Define(int layer, std::string_view name) {
    if (!InRange(layer) || name.empty()) return false;
    const int named = NameToLayer(name);
    std::string& slot = Project().Names[layer];
    // Tested before the occupied-slot check, so repeating a definition succeeds.
    if (named == layer) return true;
    if (named >= 0 || !slot.empty()) return false;
    slot = name;
    return true;
}

void Layers::SetDefaultCollision(int layerA, int layerB, bool collide) {
    if (!InRange(layerA) || !InRange(layerB)) return;
    auto& masks = Project().Masks;
    // Written in both rows, keeping the matrix symmetric.
    auto set = [&](int row, int column) {
        if (collide)
            masks[row] |= Bit(column);
        else
            masks[row] &= ~Bit(column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

std::array<uint32_t, Layers::COUNT> Layers::DefaultCollisionMasks() {
    return Project().Masks;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match one.
    if (name.empty()) return -1;
    const auto& names = Project().Names;
    for (int i = 0; i < COUNT; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Static, because callers get a reference.
    static const std::string none;
    return InRange(layer) ? Project().Names[layer] : none;
}

}  // namespace engine
