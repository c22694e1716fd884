#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

namespace engine {
class SpriteLibrary;
}  // namespace engine

namespace ads {

// The ad screen's template, assembled in code: a full-screen canvas on top of everything with the
// fake ad's picture and a close button holding its label. Its data is only the sprite library the
// picture draws from (none in headless runs: the picture stays a plain panel).
struct AdScreenTemplate {
    static constexpr std::string_view KIND = "KyAdDisplayer";
    static constexpr const char* PATH = "Prefabs/KyAdDisplayer";
    static constexpr int SORT_ORDER = 30000;

    engine::SpriteLibrary* sprites = nullptr;

    // Adds the ad screen and the event-system template under "Prefabs". Call once per resources,
    // before the scene holding the KyAdsManager loads.
    static void Register(engine::Resources& resources, engine::SpriteLibrary* sprites = nullptr);
    static void Build(const AdScreenTemplate& data, engine::GameObject& root);
};

}  // namespace ads
