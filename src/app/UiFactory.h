#pragma once
#include <string>
#include <string_view>
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/TextAlignment.h"

namespace engine {
class Button;
class Canvas;
class GridLayoutGroup;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class SpriteLibrary;
class Text;
class Transform;
}  // namespace engine

namespace app {

// Builds the widgets of authored screens in the game's style, so scene code reads as a layout.
// Every element is anchored by its rect: `min`/`max` anchors in the parent (0..1), then an offset
// rect in canvas units (stretch: offsets from the anchored edges; point anchors: position+size).
class UiFactory {
public:
    // The anchors of a rect over the whole parent.
    static constexpr glm::vec2 FULL_MIN{0.0f, 0.0f};
    static constexpr glm::vec2 FULL_MAX{1.0f, 1.0f};

    static engine::Canvas& Canvas(const std::string& name, int sortOrder = 0);
    // A rect transform on a new child object, stretched over `min`..`max` of the parent with the
    // edges moved in by `inset` (left, bottom, right, top).
    static engine::RectTransform& Stretch(engine::Transform& parent, const std::string& name, glm::vec2 min,
                                          glm::vec2 max, glm::vec4 inset = glm::vec4(0.0f));
    // Stretch over the whole parent.
    static engine::RectTransform& Full(engine::Transform& parent, const std::string& name,
                                       glm::vec4 inset = glm::vec4(0.0f));
    // A rect of `size` placed with its pivot at `position` from the anchor point.
    static engine::RectTransform& Place(engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                                        glm::vec2 position, glm::vec2 size,
                                        glm::vec2 pivot = glm::vec2(0.5f));

    static engine::Image& Panel(engine::RectTransform& rect, const glm::vec4& color, float cornerRadius);
    // The library's sprite of that name; none without a library (a scene built for a test).
    static engine::Sprite SpriteOrNone(engine::SpriteLibrary* sprites, std::string_view name);
    // A picture that keeps its aspect and never takes a tap itself.
    static engine::Image& Picture(engine::RectTransform& rect);
    static engine::Text& Label(engine::RectTransform& rect, std::string_view text, int size,
                               const glm::vec4& color,
                               engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter,
                               bool bold = false);
    // A label on a new child stretched over `min`..`max` of the parent.
    static engine::Text& Caption(engine::Transform& parent, const std::string& name, glm::vec2 min,
                                 glm::vec2 max, std::string_view text, int size, const glm::vec4& color,
                                 bool bold = false,
                                 engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
    // A rounded button with a centred bold caption; the caption is the button object's child.
    static engine::Button& Button(engine::RectTransform& rect, std::string_view caption,
                                  const glm::vec4& color, int textSize);
    static engine::InputField& TextField(engine::RectTransform& rect, std::string_view placeholder,
                                         int characterLimit);
    enum class ScrollAxis { Vertical, Horizontal };
    // A scroll view on `holder` whose list shows in a masked viewport over `area` (the holder or one
    // of its children) moved in by `inset`: controls beside the list show and hide with the view.
    // Its content lays out its children along `axis`, `spacing` apart, and grows with them.
    static engine::ScrollRect& ScrollView(engine::RectTransform& holder, engine::RectTransform& area,
                                          ScrollAxis axis, float spacing, glm::vec4 inset = glm::vec4(0.0f));
    // A vertical scroll view like ScrollView whose content lays out its children in a grid of
    // `cellSize` cells, as many columns as fit, the rows centred.
    static engine::GridLayoutGroup& GridScrollView(engine::RectTransform& holder, engine::RectTransform& area,
                                                   glm::vec2 cellSize, float spacing,
                                                   glm::vec4 inset = glm::vec4(0.0f));
    // A vertical scroll view filling `rect` on a panel; returns the content that list items go
    // into.
    static engine::RectTransform& ScrollList(engine::RectTransform& rect, float spacing);

private:
    // The masked viewport, the content that grows along the axis and the scroll rect on `holder`.
    static engine::ScrollRect& ScrollFrame(engine::RectTransform& holder, engine::RectTransform& area,
                                           bool vertical, glm::vec4 inset);
};

}  // namespace app
