#pragma once
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/resources/Template.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace offers {

// The reward fly-in's icon template, assembled in code: an inactive rect with a round image that
// takes no touches, carrying its ImageAnimationItem. Without a sprite the image is a gold coin.
struct ImageAnimationItemTemplate {
    static constexpr std::string_view KIND = "ImageAnimationItem";
    static constexpr const char* PATH = "Prefabs/Rewards/ImageAnimationItem";

    glm::vec2 Size{90.0f, 90.0f};
    glm::vec4 Color{1.00f, 0.80f, 0.22f, 1.0f};

    // Adds the template under PATH; the animator's references point at what it returns.
    static const engine::Template<ImageAnimationItemTemplate>& Register(engine::Resources& resources);
    static void Build(const ImageAnimationItemTemplate& data, engine::GameObject& root);
};

}  // namespace offers
