#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class AssetReader;
class GameObject;
template <class TData>
class Template;
}  // namespace engine

namespace game {

// A one-shot burst of particles left where a ship blew up.
// File: Ships/Effects/Explosion.json, {"type": "ExplosionTemplate", "burst": 60, ...}.
struct ExplosionTemplate {
    static constexpr std::string_view KIND = "ExplosionTemplate";

    int burst = 60;
    glm::vec2 startSpeed{1.0f, 4.0f};
    glm::vec2 startLifetime{0.4f, 1.2f};
    glm::vec2 startSize{0.08f, 0.25f};
    glm::vec4 startColor{1.0f, 0.8f, 0.3f, 1.0f};
    glm::vec4 endColor{1.0f, 0.2f, 0.0f, 0.0f};

    static bool Read(engine::AssetReader& reader, ExplosionTemplate& out);
    static void Build(const ExplosionTemplate& data, engine::GameObject& root);
    // A burst of `kind` at a world position, playing: a recycled one reset to a new one's state
    // (its own random seed drawn again), or a new copy.
    static engine::GameObject& Spawn(const engine::Template<ExplosionTemplate>& kind,
                                     const glm::vec3& position);
};

}  // namespace game
