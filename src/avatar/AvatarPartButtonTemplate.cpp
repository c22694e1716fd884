/*
 * Registers two templates that share one build function and differ in root name and picture inset.
 * Building one puts the tile, button and equip component on the root, hangs the picture and the
 * padlock overlay beneath it, and hands both to the equip component, which receives the clicks. No
 * part is assigned here, so the result is an empty tile until other code gives it one.
 */
#include "avatar/AvatarPartButtonTemplate.h"

#include <string>

#include <glm/glm.hpp>

#include "avatar/AvatarPartEquipButton.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/Theme.h"

namespace avatar {

namespace {

// On the 200-unit tile these leave a 172-unit square for a portrait and 188 for a frame.
constexpr float PORTRAIT_INSET = 14.0f;
constexpr float FRAME_INSET = 6.0f;
constexpr glm::vec4 LOCK_SHADE{0.02f, 0.03f, 0.10f, 0.62f};
constexpr glm::vec4 PADLOCK{0.97f, 0.98f, 1.00f, 0.95f};

// A child stretched over its parent, `inset` in from each edge.
engine::RectTransform& Stretched(engine::Transform& parent, const std::string& name, float inset) {
    engine::RectTransform& rect = engine::RectTransform::Of(engine::GameObject::Create(name, &parent));
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    // With the anchors on the parent's corners the size delta is relative to the parent's size, so
    // the inset counts twice: 14 gives -28, and 200 becomes 172.
    rect.SetSizeDelta(glm::vec2(-2.0f * inset));
    return rect;
}

// A child of a fixed size centred at `offset` from the parent's centre.
engine::Image& Centred(engine::Transform& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                       const glm::vec4& color, float radius) {
    engine::RectTransform& rect = engine::RectTransform::Of(engine::GameObject::Create(name, &parent));
    rect.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    return image;
}

// A dark veil with a padlock: the shackle is a light ring (a shade-filled hole in a light rounded
// rectangle) above the body.
engine::GameObject& BuildLock(engine::Transform& parent) {
    engine::RectTransform& veil = Stretched(parent, "LockIcon", 0.0f);
    engine::Image& shade = veil.gameObject().AddComponent<engine::Image>();
    shade.SetColor(LOCK_SHADE);
    shade.SetCornerRadius(ui::Theme::CORNER_RADIUS * 0.5f);
    // The radius is half the width, which makes the ends fully round; the hole's 15 on 30 does the
    // same.
    Centred(veil.transform(), "Shackle", {56.0f, 64.0f}, {0.0f, 22.0f}, PADLOCK, 28.0f);
    // Same centre as the shackle, so the ring is (56 - 30) / 2 = 13 units thick at the sides and
    // (64 - 44) / 2 = 10 at the top and bottom.
    Centred(veil.transform(), "ShackleHole", {30.0f, 44.0f}, {0.0f, 22.0f},
            glm::vec4(0.1f, 0.12f, 0.25f, 1.0f), 15.0f);
    // The body spans -50 to 10 vertically and the shackle -10 to 54, so they overlap by 20 units
    // and the ring's lower edge falls within the body. Moving either one means checking this
    // overlap again.
    Centred(veil.transform(), "Body", {80.0f, 60.0f}, {0.0f, -20.0f}, PADLOCK, 10.0f);
    return veil.gameObject();
}

}  // namespace

void AvatarPartButtonTemplate::Register(engine::Resources& resources) {
    engine::TemplateRoot root;
    root.Name = "PortraitPart";
    resources.Add(PORTRAIT_PATH,
                  engine::Template<AvatarPartButtonTemplate>(AvatarPartButtonTemplate{PORTRAIT_INSET},
                                                             &AvatarPartButtonTemplate::Build, root));
    root.Name = "FramePart";
    resources.Add(FRAME_PATH,
                  engine::Template<AvatarPartButtonTemplate>(AvatarPartButtonTemplate{FRAME_INSET},
                                                             &AvatarPartButtonTemplate::Build, root));
}

void AvatarPartButtonTemplate::Build(const AvatarPartButtonTemplate& data, engine::GameObject& root) {
    engine::RectTransform& rect = engine::RectTransform::Of(root);
    rect.SetSizeDelta(glm::vec2(SIZE));
    engine::Image& tile = root.AddComponent<engine::Image>();
    tile.SetColor(ui::Theme::PANEL_LIGHT);
    tile.SetCornerRadius(ui::Theme::CORNER_RADIUS * 0.5f);
    engine::Button& button = root.AddComponent<engine::Button>();
    // The tile is the button's graphic, so the picture and the lock are left out of its press
    // feedback.
    button.SetTargetGraphic(&tile);

    engine::Image& visual =
        Stretched(root.transform(), "Visual", data.PictureInset).gameObject().AddComponent<engine::Image>();
    // The picture area is square; a picture of another shape keeps its proportions instead of
    // being stretched.
    visual.SetPreserveAspect(true);
    AvatarPartEquipButton& equip = root.AddComponent<AvatarPartEquipButton>();
    equip.Visual = visual;
    equip.LockIcon = BuildLock(root.transform());
    // The subscriber is a plain pointer to a component on the same object as the button, so the
    // two belong to one root.
    button.OnClick.Subscribe<&AvatarPartEquipButton::OnClicked>(&equip);
}

}  // namespace avatar
