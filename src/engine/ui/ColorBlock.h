#pragma once
#include <glm/vec4.hpp>

namespace engine {

// The tints a selectable gives its target graphic in each state, times ColorMultiplier.
struct ColorBlock {
    glm::vec4 NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 HighlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 SelectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1.0f;

    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

}  // namespace engine
