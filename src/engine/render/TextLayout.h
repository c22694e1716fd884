#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/TextLine.h"
#include "engine/render/TextOverflow.h"

namespace engine {

class Font;

// Text broken into lines for one font, made by TextCache::Layout and drawn by
// Render2D::DrawText. Keep one per label and lay it out again only when the text, font or width
// changes: re-laying into the same object reuses its storage.
struct TextLayout {
    Font* TextFont = nullptr;  // null: nothing to draw (missing font or empty text)
    float LineHeight = 0.0f;
    float MaxWidth = 0.0f;  // 0: unbounded
    TextOverflow Overflow = TextOverflow::Clip;
    std::vector<TextLine> Lines;
    glm::vec2 Bounds{0.0f, 0.0f};  // widest line by the height of all lines

    bool IsEmpty() const { return TextFont == nullptr || Lines.empty(); }
};

}  // namespace engine
