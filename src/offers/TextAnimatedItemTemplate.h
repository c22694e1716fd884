#pragma once
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/resources/Template.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace offers {

// The reward fly-in's amount text template, assembled in code: an inactive rect with a bold,
// centred, unwrapped label that takes no touches, carrying its TextAnimatedItem.
struct TextAnimatedItemTemplate {
    static constexpr std::string_view KIND = "TextAnimatedItem";
    static constexpr const char* PATH = "Prefabs/Rewards/TextAnimatedItem";

    int FontSize = 64;
    glm::vec4 Color{1.00f, 0.80f, 0.22f, 1.0f};

    // Adds the template under PATH; the animator's references point at what it returns.
    static const engine::Template<TextAnimatedItemTemplate>& Register(engine::Resources& resources);
    static void Build(const TextAnimatedItemTemplate& data, engine::GameObject& root);
};

}  // namespace offers
