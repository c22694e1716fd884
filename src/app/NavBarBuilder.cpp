/*
 * Builds the bottom navigation bar and prepares the screens it switches between. BuildBar lays out
 * the panel and turns each row of BUTTONS into a slot through BuildButton, which creates the
 * slot's children, hands them to a NavBarButton and subscribes that component to the slot's click.
 * AddScreen tags a screen with the same ScrollMenuType a button carries, which is what pairs the
 * two. The badge's beat, the tooltip's pop and the screen's fade all go through Animate, so they
 * share its unscaled clock.
 */
#include "app/NavBarBuilder.h"

#include <string>

#include "app/JuiceBuilder.h"
#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameSounds.h"
#include "ui/NavBarButton.h"
#include "ui/NavBarManager.h"
#include "ui/NavBarView.h"
#include "ui/PlaceholderNavBarScreen.h"
#include "ui/Theme.h"
#include "ui/UIAnimation.h"

namespace app {

using engine::GameObject;
using engine::RectTransform;
using ui::Theme;

namespace {

// One row of the bar. Caption serves both as the slot's object name and as its visible title, so
// changing the text also renames the object.
struct ButtonLook {
    const char* Caption;
    ui::ScrollMenuType Type;
    glm::vec4 IconColor;
    const char* Icon;  // a white vector image, tinted with IconColor
};

// In bar order, left to right.
constexpr ButtonLook BUTTONS[] = {
    {"Settings", ui::ScrollMenuType::Settings, Theme::TEXT_DIM, "NavBar/Gear"},
    {"Play", ui::ScrollMenuType::MainMenu, Theme::PRIMARY, "NavBar/Play"},
    {"Shop", ui::ScrollMenuType::Shop, Theme::GOLD, "NavBar/Cart"},
};

// At 84 units, half of it gives the fallback dot a corner radius of 42, which makes the square a
// circle.
constexpr float ICON_SIZE = 84.0f;
constexpr float SCREEN_FADE_SECONDS = 0.2f;

// Real time throughout: the bar works while a popup or an ad holds the game's time.
ui::UIAnimation& Animate(engine::GameObject& object, float duration, const ui::AnimatedProperties& step) {
    // Each call adds another UIAnimation, so a second call on the same object would run two
    // animations side by side.
    auto& animation = object.AddComponent<ui::UIAnimation>();
    animation.Duration = duration;
    animation.IgnoreTimeScale = true;
    animation.Animations.push_back(step);
    return animation;
}

// The badge beats gently for as long as it shows.
void Pulse(engine::GameObject& badge) {
    Animate(badge, 0.5f, JuiceBuilder::Swell(1.25f));
}

// The tooltip springs out of the button each time it is shown.
void PopIn(engine::GameObject& tooltip) {
    ui::AnimatedProperties pop;
    pop.AnimationType = ui::AnimationType::Scale;
    // OutBack overshoots its end value before settling: the scale climbs from 0.4 past 1.0 and
    // comes back, which makes the spring. The z scale stays at 1 throughout.
    pop.EaseType = engine::Ease::OutBack;
    pop.ScaleStart = glm::vec3(0.4f, 0.4f, 1.0f);
    pop.ScaleEnd = glm::vec3(1.0f);
    Animate(tooltip, 0.25f, pop);
}

// The picture on the button, or a plain dot where there is no renderer to draw pictures.
engine::Image& BuildIcon(RectTransform& icon, const ButtonLook& look, engine::SpriteLibrary* sprites) {
    if (!sprites) return UiFactory::Panel(icon, look.IconColor, ICON_SIZE * 0.5f);
    engine::Image& image = UiFactory::Picture(icon);
    // The sprite is requested at 84 * 1.5 = 126 pixels a side, more than the 105 units a selected
    // icon reaches at SELECTED_ICON_SCALE, so it has detail to spare when it grows.
    image.SetSprite(sprites->Get(look.Icon, glm::ivec2(static_cast<int>(ICON_SIZE * 1.5f))));
    image.SetColor(look.IconColor);
    return image;
}

// Builds one slot from back to front: state panels, icon, title, badge, tooltip. The NavBarButton
// comes last because it needs references to all of them.
ui::NavBarButton& BuildButton(engine::Transform& bar, const ButtonLook& look,
                              engine::SpriteLibrary* sprites) {
    RectTransform& slot = GameObject::Create(look.Caption, &bar).AddComponent<RectTransform>();
    auto& layout = slot.gameObject().AddComponent<engine::LayoutElement>();
    // Width is shared by weight. Three resting slots get a third each; with one at the selected
    // weight of 1.6 the total is 3.6, so that slot takes about 44% and the other two about 28%
    // each.
    layout.SetFlexibleWidth(NavBarBuilder::REST_LAYOUT_WEIGHT);
    UiFactory::Panel(slot, glm::vec4(0.0f), 0.0f);  // the whole slot takes the tap
    auto& button = slot.gameObject().AddComponent<engine::Button>();
    button.OnClick.Subscribe(&game::GameSounds::ButtonTap);

    // The three state panels are created before the icon and the title, so they lie beneath them.
    // Only Selected is given a visible face here; a new slot starts in the available state with
    // the other two panels off.
    GameObject& available = UiFactory::Full(slot.transform(), "Available").gameObject();
    GameObject& selected = UiFactory::Full(slot.transform(), "Selected").gameObject();
    UiFactory::Panel(RectTransform::Of(selected), Theme::PANEL_LIGHT, Theme::CORNER_RADIUS);
    selected.SetActive(false);
    GameObject& locked = UiFactory::Full(slot.transform(), "Locked").gameObject();
    locked.SetActive(false);

    // Raised 22 units above the slot's centre to leave room for the title, which fills the bottom
    // 35%.
    RectTransform& icon =
        UiFactory::Place(slot.transform(), "Icon", {0.5f, 0.5f}, {0.0f, 22.0f}, glm::vec2(ICON_SIZE));
    engine::Image& iconImage = BuildIcon(icon, look, sprites);
    engine::Text& title = UiFactory::Caption(slot.transform(), "Title", {0.0f, 0.0f}, {1.0f, 0.35f},
                                             look.Caption, Theme::SMALL_SIZE, Theme::TEXT, true);
    // Sits on the icon's top right corner: the icon's centre is 22 up and its half side is 42, so
    // that corner is at (42, 64), next to the badge's centre at (40, 60).
    RectTransform& badge =
        UiFactory::Place(slot.transform(), "Notification", {0.5f, 0.5f}, {40.0f, 60.0f}, {30.0f, 30.0f});
    UiFactory::Panel(badge, Theme::DANGER, 15.0f);
    Pulse(badge.gameObject());
    badge.gameObject().SetActive(false);
    // Anchored to the slot's top edge with its centre 70 above it. Being 90 high, it spans 25 to
    // 115 units above the slot and so clears the button.
    RectTransform& tooltip =
        UiFactory::Place(slot.transform(), "LockedTooltip", {0.5f, 1.0f}, {0.0f, 70.0f}, {300.0f, 90.0f});
    UiFactory::Panel(tooltip, Theme::PANEL_LIGHT, 30.0f);
    UiFactory::Caption(tooltip.transform(), "Text", UiFactory::FULL_MIN, UiFactory::FULL_MAX, "SOON",
                       Theme::SMALL_SIZE, Theme::TEXT);
    PopIn(tooltip.gameObject());
    tooltip.gameObject().SetActive(false);

    auto& nav = slot.gameObject().AddComponent<ui::NavBarButton>();
    nav.ScrollMenuType = look.Type;
    nav.SelectedIconHeight = NavBarBuilder::SELECTED_ICON_HEIGHT;
    nav.SelectedIconScaleMultiply = NavBarBuilder::SELECTED_ICON_SCALE;
    nav.SelectedLayoutWeight = NavBarBuilder::SELECTED_LAYOUT_WEIGHT;
    nav.Layout = layout;
    nav.SelectedPanel = selected;
    nav.LockedPanel = locked;
    nav.AvailablePanel = available;
    nav.Icon = iconImage;
    nav.Notification = badge.gameObject();
    nav.LockedTooltipPanel = tooltip.gameObject();
    nav.Title = title;
    // Subscribed only after the fields are filled, so no click can reach a half-wired component.
    // The handler is bound to nav's address; nav and the button sit on the same object.
    button.OnClick.Subscribe<&ui::NavBarButton::OnClick>(&nav);
    return nav;
}

}  // namespace

ui::NavBarManager& NavBarBuilder::BuildManager() {
    return GameObject::Create("NavBarManager").AddComponent<ui::NavBarManager>();
}

ui::NavBarView& NavBarBuilder::BuildBar(engine::Transform& canvas, engine::SpriteLibrary* sprites) {
    // Both vertical anchors lie on the canvas's bottom edge, so the rect has no height of its own;
    // the -200 inset pushes its top up and makes the bar 200 units high.
    RectTransform& bar =
        UiFactory::Stretch(canvas, "NavBar", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, -200.0f});
    UiFactory::Panel(bar, Theme::PANEL, 0.0f);
    auto& layout = bar.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    // With forced expansion off, the flexible weights on the slots decide how the width is
    // divided, which lets a selected slot widen.
    layout.SetChildForceExpandWidth(false);
    layout.SetPadding({Theme::SPACING, Theme::SPACING, 12.0f, 12.0f});
    auto& view = bar.gameObject().AddComponent<ui::NavBarView>();
    for (const ButtonLook& look : BUTTONS)
        view.Buttons.emplace_back(BuildButton(bar.transform(), look, sprites));
    return view;
}

// Call it once per screen: it adds a new screen component and a new fade each time. Only the
// CanvasGroup is reused when the screen already has one.
void NavBarBuilder::AddScreen(GameObject& screen, ui::ScrollMenuType type) {
    screen.AddComponent<ui::PlaceholderNavBarScreen>().ScrollMenuType = type;
    // A tab change fades the new screen in rather than cutting to it.
    if (!screen.GetComponent<engine::CanvasGroup>()) screen.AddComponent<engine::CanvasGroup>();
    // The fade runs the alpha from 0 to 1 and needs the CanvasGroup ensured above to act on.
    // OutQuad starts fast and slows down, so the screen is readable early in the 0.2 seconds.
    ui::AnimatedProperties fade;
    fade.AnimationType = ui::AnimationType::Fade;
    fade.EaseType = engine::Ease::OutQuad;
    fade.FadeStart = 0.0f;
    fade.FadeEnd = 1.0f;
    Animate(screen, SCREEN_FADE_SECONDS, fade);
}

}  // namespace app
