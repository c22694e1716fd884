/*
 * Creates game objects and puts the engine's UI components on them, styled from Theme. Stretch and
 * Place make the rects. Panel, Picture and Label each add one component to a rect's object, and
 * Button and TextField combine them with child labels. ScrollView and GridScrollView both start
 * from ScrollFrame and then add the layout group that arranges the content; ScrollList wraps
 * ScrollView. The factory keeps no state: callers get a reference to the new component and set up
 * the rest through it.
 */
#include "app/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/GameSounds.h"
#include "ui/Theme.h"

namespace app {

using engine::GameObject;
using engine::RectTransform;
using ui::Theme;

// The canvas is created without a parent, so it is the root under which a screen's rects are
// built.
engine::Canvas& UiFactory::Canvas(const std::string& name, int sortOrder) {
    engine::Canvas& canvas = GameObject::Create(name).AddComponent<engine::Canvas>();
    canvas.SetSortOrder(sortOrder);
    canvas.SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    canvas.SetMaxAspect(Theme::MAX_ASPECT);
    return canvas;
}

// The centred pivot matters to the inset arithmetic: size and offset are both measured from the
// middle, so another pivot would shift the edges.
RectTransform& UiFactory::Stretch(engine::Transform& parent, const std::string& name, glm::vec2 min,
                                  glm::vec2 max, glm::vec4 inset) {
    RectTransform& rect = GameObject::Create(name, &parent).AddComponent<RectTransform>();
    rect.SetAnchors(min, max);
    rect.SetPivot(glm::vec2(0.5f));
    // With stretched anchors the size delta is the negative total inset; the offset centres it.
    rect.SetSizeDelta({-(inset.x + inset.z), -(inset.y + inset.w)});
    // With a left inset of 10 and a right inset of 30 the width delta is -40 and the x offset is
    // -10, which puts the left edge 10 inside the parent and the right edge 30 inside.
    rect.SetAnchoredPosition({(inset.x - inset.z) * 0.5f, (inset.y - inset.w) * 0.5f});
    return rect;
}

RectTransform& UiFactory::Full(engine::Transform& parent, const std::string& name, glm::vec4 inset) {
    return Stretch(parent, name, FULL_MIN, FULL_MAX, inset);
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): every builder passes these in this order.
RectTransform& UiFactory::Place(engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    // Both anchors are the same point, so the size delta is the rect's real size and does not
    // follow the parent's. With anchor and pivot at (0.5, 1), position (0, -20) and size (200,
    // 50), the top edge sits 20 below the middle of the parent's top edge.
    RectTransform& rect = GameObject::Create(name, &parent).AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Adds the image to the rect's own object, so call it once per rect. A radius of 0 leaves the
// corners square.
engine::Image& UiFactory::Panel(RectTransform& rect, const glm::vec4& color, float cornerRadius) {
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

engine::Sprite UiFactory::SpriteOrNone(engine::SpriteLibrary* sprites, std::string_view name) {
    return sprites ? sprites->Get(name) : engine::Sprite();
}

// No sprite is set here, so the caller assigns one. With raycasts off, a picture laid over a
// button does not take the button's taps.
engine::Image& UiFactory::Picture(RectTransform& rect) {
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// The text goes on the rect's own object, and text too long for the rect ends in an ellipsis.
// Button and TextField therefore pass a child rect, which leaves their own object to the
// background.
engine::Text& UiFactory::Label(RectTransform& rect, std::string_view text, int size, const glm::vec4& color,
                               engine::TextAlignment alignment, bool bold) {
    engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Regular);
    label.SetOverflow(engine::TextOverflow::Ellipsis);
    return label;
}

engine::Text& UiFactory::Caption(engine::Transform& parent, const std::string& name, glm::vec2 min,
                                 glm::vec2 max, std::string_view text, int size, const glm::vec4& color,
                                 bool bold, engine::TextAlignment alignment) {
    return Label(Stretch(parent, name, min, max), text, size, color, alignment, bold);
}

// The image comes first because the button needs it as its target graphic. Callers subscribe their
// own action to OnClick on the returned button.
engine::Button& UiFactory::Button(RectTransform& rect, std::string_view caption, const glm::vec4& color,
                                  int textSize) {
    engine::Image& face = Panel(rect, color, Theme::CORNER_RADIUS);
    engine::Button& button = rect.gameObject().AddComponent<engine::Button>();
    // Subscribed here so that buttons built by this method share the tap handler; callers need not
    // add it again.
    button.OnClick.Subscribe(&game::GameSounds::ButtonTap);
    button.SetTargetGraphic(&face);
    Label(Stretch(rect.transform(), "Caption", glm::vec2(0.0f), glm::vec2(1.0f)), caption, textSize,
          Theme::TEXT_DARK, engine::TextAlignment::MiddleCenter, true);
    return button;
}

// The input field needs two labels, one for the typed text and one for the placeholder, so both
// exist before it is added and linked to them.
engine::InputField& UiFactory::TextField(RectTransform& rect, std::string_view placeholder,
                                         int characterLimit) {
    Panel(rect, Theme::PANEL_LIGHT, Theme::CORNER_RADIUS * 0.6f);
    // Only the left and right edges move in. Both labels use this same inset and alignment, so
    // typed text starts exactly where the hint stood.
    const glm::vec4 inset{Theme::PADDING * 0.6f, 0.0f, Theme::PADDING * 0.6f, 0.0f};
    engine::Text& text = Label(Stretch(rect.transform(), "Text", glm::vec2(0.0f), glm::vec2(1.0f), inset), "",
                               Theme::BODY_SIZE, Theme::TEXT, engine::TextAlignment::MiddleLeft);
    engine::Text& hint =
        Label(Stretch(rect.transform(), "Placeholder", glm::vec2(0.0f), glm::vec2(1.0f), inset), placeholder,
              Theme::BODY_SIZE, Theme::TEXT_DIM, engine::TextAlignment::MiddleLeft);
    engine::InputField& field = rect.gameObject().AddComponent<engine::InputField>();
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint);
    field.SetCharacterLimit(characterLimit);
    return field;
}

// ScrollFrame builds the parts common to both list kinds; this adds the layout group that gives
// the content's size fitter something to measure.
engine::ScrollRect& UiFactory::ScrollView(RectTransform& holder, RectTransform& area, ScrollAxis axis,
                                          float spacing, glm::vec4 inset) {
    const bool vertical = axis == ScrollAxis::Vertical;
    engine::ScrollRect& scroll = ScrollFrame(holder, area, vertical, inset);
    RectTransform& content = *scroll.Content();
    // Items keep their own height; a vertical list gives them its width.
    engine::HorizontalOrVerticalLayoutGroup& layout =
        vertical ? static_cast<engine::HorizontalOrVerticalLayoutGroup&>(
                       content.gameObject().AddComponent<engine::VerticalLayoutGroup>())
                 : content.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(spacing);
    // In a horizontal list this is false as well, so items keep both their width and their height
    // and must be given a size by the caller.
    layout.SetChildControlWidth(vertical);
    layout.SetChildForceExpandWidth(vertical);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandHeight(false);
    return scroll;
}

// Always scrolls vertically. It returns the grid instead of the scroll rect; the grid sits on the
// content object, so items are parented to the grid's own transform.
engine::GridLayoutGroup& UiFactory::GridScrollView(RectTransform& holder, RectTransform& area,
                                                   glm::vec2 cellSize, float spacing, glm::vec4 inset) {
    RectTransform& content = *ScrollFrame(holder, area, true, inset).Content();
    auto& grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize(cellSize);
    grid.SetSpacing(glm::vec2(spacing));
    grid.SetChildAlignment(engine::TextAlignment::UpperCenter);
    return grid;
}

// Leaves the content without a layout group, so each caller must add one: the fitter takes its
// length from the preferred size that group reports. The scroll rect goes on `holder` while the
// viewport is a child of `area`, which lets the two be different objects.
engine::ScrollRect& UiFactory::ScrollFrame(RectTransform& holder, RectTransform& area, bool vertical,
                                           glm::vec4 inset) {
    RectTransform& viewport = Stretch(area.transform(), "Viewport", glm::vec2(0.0f), glm::vec2(1.0f), inset);
    // Clips the items to the viewport, since the content grows longer than it.
    viewport.gameObject().AddComponent<engine::RectMask2D>();
    // A see-through image so drags anywhere in the viewport reach the scroll view.
    Panel(viewport, glm::vec4(0.0f), 0.0f);
    RectTransform& content =
        GameObject::Create("Content", &viewport.transform()).AddComponent<RectTransform>();
    // The content starts at the list's top (or left) edge and grows along the axis.
    content.SetAnchors(vertical ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f),
                       vertical ? glm::vec2(1.0f) : glm::vec2(0.0f, 1.0f));
    // The pivot lies on the starting edge, top for vertical and left for horizontal, so as items
    // are added the content extends down or to the right while its start stays in place.
    content.SetPivot(vertical ? glm::vec2(0.5f, 1.0f) : glm::vec2(0.0f, 0.5f));
    // A zero delta makes the content exactly as wide as the viewport in a vertical list, or as
    // high in a horizontal one; the fitter sets the other dimension.
    content.SetSizeDelta({0.0f, 0.0f});
    auto& fitter = content.gameObject().AddComponent<engine::ContentSizeFitter>();
    // Fits the scrolling axis only. Fitting the other one too would override the size that the
    // stretched anchors take from the viewport.
    if (vertical)
        fitter.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    else
        fitter.SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = holder.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    scroll.SetHorizontal(!vertical);
    scroll.SetVertical(vertical);
    return scroll;
}

// `rect` is both holder and area, so the background panel and the scroll rect share one object,
// and the half-padding inset leaves a border of panel around the items.
RectTransform& UiFactory::ScrollList(RectTransform& rect, float spacing) {
    Panel(rect, Theme::PANEL, Theme::CORNER_RADIUS);
    return *ScrollView(rect, rect, ScrollAxis::Vertical, spacing, glm::vec4(Theme::PADDING * 0.5f)).Content();
}

}  // namespace app
