/*
 * Builds the avatar screens: the profile window with its portrait and frame tabs, the rename
 * popup, the unlock popup, and the icon that layers a portrait and a frame. The code here creates
 * objects and wires them: texts, images and panels are handed to the avatar components, and button
 * presses are subscribed to those components' methods. The manager is built apart from the
 * windows, on an object of its own that receives the loaded parts and the sprite library. The same
 * icon builder serves the window's preview and the tappable icon, which looks the window up when
 * pressed instead of holding a reference.
 */
#include "app/AvatarBuilder.h"

#include <string>
#include <vector>

#include "app/CurrencyShopBuilder.h"
#include "app/PopupShell.h"
#include "app/UiFactory.h"
#include "avatar/AvatarIcon.h"
#include "avatar/AvatarManager.h"
#include "avatar/AvatarPanelButton.h"
#include "avatar/AvatarPartButtonTemplate.h"
#include "avatar/AvatarPartData.h"
#include "avatar/AvatarWindow.h"
#include "avatar/ChangeNamePopup.h"
#include "avatar/UnlockPartPopup.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/VectorImage.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace app {

namespace {

using avatar::AvatarPart;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using ui::Theme;

constexpr glm::vec2 WINDOW_SIZE{1000.0f, 1560.0f};
constexpr glm::vec2 NAME_POPUP_SIZE{900.0f, 640.0f};
constexpr glm::vec2 UNLOCK_POPUP_SIZE{800.0f, 620.0f};
// Taken from the part button's own size, so a change to the template also resizes the grid cells.
constexpr float CELL = avatar::AvatarPartButtonTemplate::SIZE;
constexpr float CELL_SPACING = 24.0f;
// The portrait sits inside the frame's ring.
constexpr float PORTRAIT_SCALE = 0.8f;
constexpr glm::ivec2 TAB_PIXELS{220, 64};
// Twice the radius must stay below both sides of TAB_PIXELS, or the slices leave no middle to
// stretch: 220 - 48 leaves 172 across and 64 - 48 leaves 16 down.
constexpr float TAB_RADIUS = 24.0f;

// A tab's face: a rounded bar in `color`, sliced so it stretches to any tab.
engine::Sprite TabSprite(engine::SpriteLibrary* sprites, const std::string& name, const glm::vec4& color) {
    // Without a sprite library the tab gets an empty sprite; its button and caption are still
    // built.
    if (!sprites) return {};
    engine::VectorImage image{glm::vec2(TAB_PIXELS)};
    image.AddRoundedRect({0.0f, 0.0f, float(TAB_PIXELS.x), float(TAB_PIXELS.y)}, TAB_RADIUS,
                         engine::VectorPaint::Solid(color));
    // The border equals the corner radius, and the drawing is as large in units as in pixels, so
    // each slice line falls exactly where a rounded corner ends.
    return sprites->FromVector(name, image, TAB_PIXELS, {TAB_RADIUS, TAB_RADIUS, TAB_RADIUS, TAB_RADIUS});
}

// A tab: pressable (dim) while its panel is closed, lit while it is open.
avatar::AvatarPanelButton& Tab(Transform& panel, const std::string& name, glm::vec2 min, glm::vec2 max,
                               std::string_view caption, engine::SpriteLibrary* sprites) {
    RectTransform& rect = UiFactory::Stretch(panel, name, min, max);
    engine::Button& button = UiFactory::Button(rect, caption, glm::vec4(1.0f), Theme::BODY_SIZE);
    // Relies on UiFactory::Button having put an Image on this same object; the result is
    // dereferenced without a check.
    engine::Image& face = *rect.gameObject().GetComponent<engine::Image>();
    // In a panel of 1000 by 1560, a tab spanning 0.44 by 0.06 is 440 by about 94, larger than the
    // 220 by 64 picture, so plain stretching would distort its corners.
    face.SetType(engine::Image::Type::Sliced);
    // The open tab is not pressable, yet must read as the lit one.
    engine::ColorBlock colors = button.Colors();
    colors.DisabledColor = glm::vec4(1.0f);
    // The colours were changed in a local copy, so they must be set back to reach the button.
    button.SetColors(colors);
    auto& tab = rect.gameObject().AddComponent<avatar::AvatarPanelButton>();
    tab.Button = button;
    tab.ButtonVisual = face;
    // Both tabs ask for the same two sprite names with the same colours, so each name stands for a
    // single picture.
    tab.SelectedSprite = TabSprite(sprites, "Avatar/TabClosed", Theme::PANEL_LIGHT);
    tab.UnselectedSprite = TabSprite(sprites, "Avatar/TabOpen", Theme::PRIMARY);
    // The tab starts with the closed picture, before any panel has been opened.
    face.SetSprite(tab.SelectedSprite);
    return tab;
}

// A panel of part buttons: a scrolling grid over `area`, shown only while its tab is open.
avatar::AvatarWindow::PanelData Panel(RectTransform& area, const std::string& name, AvatarPart part,
                                      avatar::AvatarPanelButton& tab) {
    // Each panel fills the whole shared area, so the portrait and frame panels lie on top of each
    // other and only one may be shown at a time.
    RectTransform& parent = UiFactory::Full(area.transform(), name);
    engine::GridLayoutGroup& grid =
        UiFactory::GridScrollView(parent, parent, glm::vec2(CELL), CELL_SPACING, glm::vec4(0.0f));
    grid.SetPadding({0.0f, 0.0f, CELL_SPACING, CELL_SPACING});
    return {part, tab, parent.transform(), grid.transform()};
}

void BuildHeader(RectTransform& panel, avatar::AvatarWindow& window) {
    UiFactory::Caption(panel.transform(), "Title", {0.0f, 0.92f}, {1.0f, 0.98f}, "PILOT PROFILE",
                       Theme::HEADING_SIZE, Theme::GOLD, true);
    AvatarBuilder::Icon(
        UiFactory::Place(panel.transform(), "Preview", {0.0f, 1.0f}, {190.0f, -290.0f}, glm::vec2(240.0f)));
    // The caption starts empty; the window is given the text object so that it can fill in the
    // name.
    window.SetPlayerNameText(UiFactory::Caption(panel.transform(), "PlayerName", {0.35f, 0.79f},
                                                {0.95f, 0.86f}, "", Theme::HEADING_SIZE, Theme::TEXT, true,
                                                engine::TextAlignment::MiddleLeft));
    RectTransform& rename = UiFactory::Stretch(panel.transform(), "Rename", {0.35f, 0.73f}, {0.72f, 0.78f});
    UiFactory::Button(rename, "RENAME", Theme::SECONDARY, Theme::SMALL_SIZE)
        .OnClick.Subscribe<&avatar::AvatarWindow::OpenPlayerInputPopup>(&window);
}

// The tabs are made before the panels because each panel record refers to its tab. Tabs span
// heights 0.64 to 0.70 and the panels end at 0.62, so moving one means checking the other.
void BuildEditor(Transform& canvas, engine::SpriteLibrary* sprites) {
    const auto [window, panel] = PopupShell::Build<avatar::AvatarWindow>(canvas, "AvatarWindow", WINDOW_SIZE);
    BuildHeader(panel, window);
    avatar::AvatarPanelButton& portraits =
        Tab(panel.transform(), "PortraitsTab", {0.05f, 0.64f}, {0.49f, 0.70f}, "PORTRAITS", sprites);
    avatar::AvatarPanelButton& frames =
        Tab(panel.transform(), "FramesTab", {0.51f, 0.64f}, {0.95f, 0.70f}, "FRAMES", sprites);
    portraits.Button->OnClick.Subscribe<&avatar::AvatarWindow::OpenPortraitPanel>(&window);
    frames.Button->OnClick.Subscribe<&avatar::AvatarWindow::OpenFramePanel>(&window);
    RectTransform& area = UiFactory::Stretch(panel.transform(), "Panels", {0.0f, 0.02f}, {1.0f, 0.62f},
                                             {Theme::PADDING, 0.0f, Theme::PADDING, 0.0f});
    window.SetPanels({Panel(area, "Portraits", AvatarPart::Portrait, portraits),
                      Panel(area, "Frames", AvatarPart::Frame, frames)});
    engine::Resources& resources = engine::Resources::Current();
    // The part buttons themselves are not built here: the window gets one template per part kind,
    // loaded from the current engine's resources.
    window.SetPortraitPartPrefab(
        resources.Load<avatar::AvatarWindow::PartTemplate>(avatar::AvatarPartButtonTemplate::PORTRAIT_PATH));
    window.SetFramePartPrefab(
        resources.Load<avatar::AvatarWindow::PartTemplate>(avatar::AvatarPartButtonTemplate::FRAME_PATH));
}

void BuildNamePopup(Transform& canvas) {
    const auto [popup, panel] =
        PopupShell::Build<avatar::ChangeNamePopup>(canvas, "ChangeNamePopup", NAME_POPUP_SIZE);
    UiFactory::Caption(panel.transform(), "Title", {0.0f, 0.76f}, {1.0f, 0.92f}, "PILOT NAME",
                       Theme::HEADING_SIZE, Theme::TEXT, true);
    // The field is inset by twice the theme padding at the left and right only; its height comes
    // from the anchors.
    RectTransform& field = UiFactory::Stretch(panel.transform(), "NameField", {0.0f, 0.44f}, {1.0f, 0.64f},
                                              {Theme::PADDING * 2.0f, 0.0f, Theme::PADDING * 2.0f, 0.0f});
    popup.SetNameInput(UiFactory::TextField(field, "Your name", AvatarBuilder::NAME_LIMIT));
    RectTransform& confirm = UiFactory::Stretch(panel.transform(), "Confirm", {0.22f, 0.1f}, {0.78f, 0.3f});
    UiFactory::Button(confirm, "OK", Theme::PRIMARY, Theme::BODY_SIZE)
        .OnClick.Subscribe<&avatar::ChangeNamePopup::ValidateNameChangeAndClose>(&popup);
}

// Returns the whole object, not its image. Both currency icons are placed at the same spot, so the
// popup has to show one and hide the other.
GameObject& CurrencyIcon(RectTransform& row, const char* name, std::string_view sprite,
                         engine::SpriteLibrary* sprites) {
    RectTransform& rect =
        UiFactory::Place(row.transform(), name, {0.5f, 0.5f}, {-120.0f, 0.0f}, glm::vec2(90.0f));
    UiFactory::Picture(rect).SetSprite(UiFactory::SpriteOrNone(sprites, sprite));
    return rect.gameObject();
}

void BuildUnlockPopup(Transform& canvas, engine::SpriteLibrary* sprites) {
    const auto [popup, panel] =
        PopupShell::Build<avatar::UnlockPartPopup>(canvas, "UnlockPartPopup", UNLOCK_POPUP_SIZE);
    UiFactory::Caption(panel.transform(), "Title", {0.0f, 0.74f}, {1.0f, 0.9f}, "LOCKED", Theme::HEADING_SIZE,
                       Theme::TEXT, true);
    UiFactory::Caption(panel.transform(), "Question", {0.0f, 0.6f}, {1.0f, 0.72f}, "Unlock this part for",
                       Theme::BODY_SIZE, Theme::TEXT_DIM);
    RectTransform& price = UiFactory::Stretch(panel.transform(), "Price", {0.0f, 0.4f}, {1.0f, 0.58f});
    GameObject& soft = CurrencyIcon(price, "SoftIcon", CurrencyShopBuilder::SOFT_ICON, sprites);
    GameObject& hard = CurrencyIcon(price, "HardIcon", CurrencyShopBuilder::HARD_ICON, sprites);
    popup.SetCurrencyIcons(soft, hard);
    RectTransform& amount =
        UiFactory::Place(price.transform(), "Amount", {0.5f, 0.5f}, {100.0f, 0.0f}, {300.0f, 100.0f});
    // Left empty here, since the price depends on the part being unlocked.
    popup.SetPriceText(UiFactory::Label(amount, "", Theme::HEADING_SIZE, Theme::GOLD,
                                        engine::TextAlignment::MiddleLeft, true));
    RectTransform& confirm = UiFactory::Stretch(panel.transform(), "Confirm", {0.2f, 0.1f}, {0.8f, 0.3f});
    UiFactory::Button(confirm, "UNLOCK", Theme::SUCCESS, Theme::BODY_SIZE)
        .OnClick.Subscribe<&avatar::UnlockPartPopup::Confirm>(&popup);
}

// Looks the window up on each press, so an icon may be built before the windows; with no window,
// the press does nothing.
void OpenEditor() {
    if (avatar::AvatarWindow* window = avatar::AvatarWindow::Instance()) window->Show(false);
}

}  // namespace

avatar::AvatarManager& AvatarBuilder::BuildManager(engine::SpriteLibrary* sprites) {
    // The parts and sprites are set after the component is added, so nothing it does while being
    // added can rely on them.
    auto& manager = GameObject::Create("AvatarManager").AddComponent<avatar::AvatarManager>();
    manager.AllAvatarParts = avatar::AvatarPartData::LoadAll();
    manager.SetSprites(sprites);
    return manager;
}

// The three windows share the canvas, but none is handed a reference to another here. The name
// popup takes no sprite library because it shows no pictures from it.
void AvatarBuilder::BuildWindows(Transform& canvas, engine::SpriteLibrary* sprites) {
    BuildEditor(canvas, sprites);
    BuildNamePopup(canvas);
    BuildUnlockPopup(canvas, sprites);
}

avatar::AvatarIcon& AvatarBuilder::Icon(RectTransform& rect) {
    auto& icon = rect.gameObject().AddComponent<avatar::AvatarIcon>();
    // The portrait's size is worked out once, so `rect` must already have its final size: the 240
    // preview gives a portrait of 192. The frame is laid over the full rect instead.
    RectTransform& portrait = UiFactory::Place(rect.transform(), "Portrait", glm::vec2(0.5f), glm::vec2(0.0f),
                                               rect.Size() * PORTRAIT_SCALE);
    icon.PortraitImage = UiFactory::Picture(portrait);
    icon.FrameImage = UiFactory::Picture(UiFactory::Full(rect.transform(), "Frame"));
    return icon;
}

// Puts the face and the button on the same object as the icon, so `rect` should not already carry
// a button of its own.
avatar::AvatarIcon& AvatarBuilder::EditorIcon(RectTransform& rect) {
    avatar::AvatarIcon& icon = Icon(rect);
    // A see-through face so the whole icon takes the tap.
    UiFactory::Panel(rect, glm::vec4(0.0f), 0.0f);
    engine::Button& button = rect.gameObject().AddComponent<engine::Button>();
    button.OnClick.Subscribe(&OpenEditor);
    return icon;
}

}  // namespace app
