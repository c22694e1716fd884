/*
 * Assembles the ad screen's object tree in code and registers that recipe with the resources.
 * Register puts the sprite library into the template's data; Build receives that data with the
 * root object and passes the library on to the picture. Backdrop, picture and close button become
 * children of the root, and the displayer on the root is handed the last two.
 */
#include "ads/AdScreenTemplate.h"

#include <string>

#include "ads/KyAdDisplayer.h"
#include "ads/KyAdImageBehaviour.h"
#include "ads/KyEventSystemTemplate.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace ads {

namespace {

constexpr glm::vec4 BACKDROP{0.0f, 0.0f, 0.0f, 0.94f};
constexpr float CLOSE_SIZE = 132.0f;
constexpr float CLOSE_MARGIN = 48.0f;
constexpr float PICTURE_INSET = 24.0f;

// Makes a child stretched over its parent. With anchors at 0 and 1 the size delta is added to the
// parent's size, so an inset of 24 gives -48 per axis, 24 units free on each side.
engine::RectTransform& FullRect(engine::Transform& parent, const std::string& name, float inset) {
    engine::RectTransform& rect =
        engine::GameObject::Create(name, &parent).AddComponent<engine::RectTransform>();
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rect.SetPivot(glm::vec2(0.5f));
    rect.SetSizeDelta(glm::vec2(-2.0f * inset));
    rect.SetAnchoredPosition(glm::vec2(0.0f));
    return rect;
}

KyAdImageBehaviour& BuildPicture(engine::Transform& parent, engine::SpriteLibrary* sprites) {
    engine::RectTransform& rect = FullRect(parent, "AdImage", PICTURE_INSET);
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    // Seen only when there is no sprite library (or the picture failed to load).
    image.SetColor(ui::Theme::PANEL);
    image.SetCornerRadius(ui::Theme::CORNER_RADIUS);
    image.SetPreserveAspect(true);
    KyAdImageBehaviour& picture = rect.gameObject().AddComponent<KyAdImageBehaviour>();
    picture.SetSprites(sprites);
    return picture;
}

engine::Button& BuildCloseButton(engine::Transform& parent) {
    engine::RectTransform& rect =
        engine::GameObject::Create("CloseBtn", &parent).AddComponent<engine::RectTransform>();
    // Anchors and pivot share the (1, 1) corner, so the offset of -48 moves inwards and the
    // 132-unit square lies 48 to 180 units from both edges.
    rect.SetAnchors(glm::vec2(1.0f), glm::vec2(1.0f));
    rect.SetPivot(glm::vec2(1.0f));
    rect.SetSizeDelta(glm::vec2(CLOSE_SIZE));
    rect.SetAnchoredPosition(glm::vec2(-CLOSE_MARGIN));
    engine::Image& face = rect.gameObject().AddComponent<engine::Image>();
    face.SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
    // Half the side, 66 units, rounds the square into a circle.
    face.SetCornerRadius(CLOSE_SIZE * 0.5f);
    engine::Button& button = rect.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);

    // Left without text: the displayer finds this label under the button and writes the countdown,
    // then the closing mark.
    engine::Text& label = FullRect(rect.transform(), "Text", 0.0f).gameObject().AddComponent<engine::Text>();
    label.SetFontSize(ui::Theme::HEADING_SIZE);
    label.SetColor(ui::Theme::TEXT);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
    label.SetStyle(engine::FontStyle::Bold);
    return button;
}

}  // namespace

void AdScreenTemplate::Register(engine::Resources& resources, engine::SpriteLibrary* sprites) {
    engine::TemplateRoot root;
    root.Name = "KyAdDisplayer";
    resources.Add(
        PATH, engine::Template<AdScreenTemplate>(AdScreenTemplate{sprites}, &AdScreenTemplate::Build, root));
    root.Name = "KyEventSystem";
    // Goes into the folder the displayer searches by type when it was given no event-system
    // prefab.
    resources.Add(KyEventSystemTemplate::PATH,
                  engine::Template<KyEventSystemTemplate>({}, &KyEventSystemTemplate::Build, root));
}

void AdScreenTemplate::Build(const AdScreenTemplate& data, engine::GameObject& root) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortOrder(SORT_ORDER);
    // The whole window, however wide, so the backdrop covers the game.
    canvas.SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    // Its Awake subscribes to the close button, so it must run after the two setters below; with
    // an empty handle the click would never be hooked up.
    KyAdDisplayer& displayer = root.AddComponent<KyAdDisplayer>();

    // Takes every press outside the picture, so nothing under the ad reacts.
    FullRect(root.transform(), "Backdrop", 0.0f)
        .gameObject()
        .AddComponent<engine::Image>()
        .SetColor(BACKDROP);
    displayer.SetAdImage(BuildPicture(root.transform(), data.sprites));
    displayer.SetCloseBtn(BuildCloseButton(root.transform()));
}

}  // namespace ads
