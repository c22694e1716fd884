#include "engine/physics/Layers.h"

namespace engine {

const std::array<std::string, Layers::COUNT>& Layers::Names() {
    static const std::array<std::string, COUNT> names = {"Default", "UI", "TouchPlane", "Ship", "Projectile"};
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < COUNT; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < COUNT ? Names()[layer] : none;
}

}  // namespace engine
