#pragma once
#include <string_view>

#include "engine/core/GameObject.h"

namespace ads {

// The event-system template the ad screen falls back on when its scene has no event system.
struct KyEventSystemTemplate {
    static constexpr std::string_view KIND = "KyEventSystem";
    static constexpr const char* PATH = "Prefabs/KyEventSystem";

    static void Build(const KyEventSystemTemplate& data, engine::GameObject& root);
};

}  // namespace ads
