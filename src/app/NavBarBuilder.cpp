#include "app/NavBarBuilder.h"

#include <string>

#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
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

namespace app {

using engine::GameObject;
using engine::RectTransform;
using ui::Theme;

namespace {

struct ButtonLook {
    const char* Caption;
    ui::ScrollMenuType Type;
    glm::vec4 IconColor;
};

// In bar order, left to right.
constexpr ButtonLook BUTTONS[] = {
    {"Settings", ui::ScrollMenuType::Settings, Theme::TEXT_DIM},
    {"Play", ui::ScrollMenuType::MainMenu, Theme::PRIMARY},
    {"Shop", ui::ScrollMenuType::Shop, Theme::GOLD},
};

ui::NavBarButton& BuildButton(engine::Transform& bar, const ButtonLook& look) {
    RectTransform& slot = GameObject::Create(look.Caption, &bar).AddComponent<RectTransform>();
    auto& layout = slot.gameObject().AddComponent<engine::LayoutElement>();
    layout.SetFlexibleWidth(NavBarBuilder::REST_LAYOUT_WEIGHT);
    UiFactory::Panel(slot, glm::vec4(0.0f), 0.0f);  // the whole slot takes the tap
    auto& button = slot.gameObject().AddComponent<engine::Button>();
    button.OnClick.Subscribe(&game::GameSounds::ButtonTap);

    GameObject& available = UiFactory::Full(slot.transform(), "Available").gameObject();
    GameObject& selected = UiFactory::Full(slot.transform(), "Selected").gameObject();
    UiFactory::Panel(RectTransform::Of(selected), Theme::PANEL_LIGHT, Theme::CORNER_RADIUS);
    selected.SetActive(false);
    GameObject& locked = UiFactory::Full(slot.transform(), "Locked").gameObject();
    locked.SetActive(false);

    RectTransform& icon =
        UiFactory::Place(slot.transform(), "Icon", {0.5f, 0.5f}, {0.0f, 22.0f}, {84.0f, 84.0f});
    engine::Image& iconImage = UiFactory::Panel(icon, look.IconColor, 42.0f);
    engine::Text& title = UiFactory::Caption(slot.transform(), "Title", {0.0f, 0.0f}, {1.0f, 0.35f},
                                             look.Caption, Theme::SMALL_SIZE, Theme::TEXT, true);
    RectTransform& badge =
        UiFactory::Place(slot.transform(), "Notification", {0.5f, 0.5f}, {40.0f, 60.0f}, {30.0f, 30.0f});
    UiFactory::Panel(badge, Theme::DANGER, 15.0f);
    badge.gameObject().SetActive(false);
    RectTransform& tooltip =
        UiFactory::Place(slot.transform(), "LockedTooltip", {0.5f, 1.0f}, {0.0f, 70.0f}, {300.0f, 90.0f});
    UiFactory::Panel(tooltip, Theme::PANEL_LIGHT, 30.0f);
    UiFactory::Caption(tooltip.transform(), "Text", UiFactory::FULL_MIN, UiFactory::FULL_MAX, "SOON",
                       Theme::SMALL_SIZE, Theme::TEXT);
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
    button.OnClick.Subscribe<&ui::NavBarButton::OnClick>(&nav);
    return nav;
}

}  // namespace

ui::NavBarManager& NavBarBuilder::BuildManager() {
    return GameObject::Create("NavBarManager").AddComponent<ui::NavBarManager>();
}

ui::NavBarView& NavBarBuilder::BuildBar(engine::Transform& canvas) {
    RectTransform& bar =
        UiFactory::Stretch(canvas, "NavBar", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, -200.0f});
    UiFactory::Panel(bar, Theme::PANEL, 0.0f);
    auto& layout = bar.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    layout.SetChildForceExpandWidth(false);
    layout.SetPadding({Theme::SPACING, Theme::SPACING, 12.0f, 12.0f});
    auto& view = bar.gameObject().AddComponent<ui::NavBarView>();
    for (const ButtonLook& look : BUTTONS) view.Buttons.emplace_back(BuildButton(bar.transform(), look));
    return view;
}

void NavBarBuilder::AddScreen(GameObject& screen, ui::ScrollMenuType type) {
    screen.AddComponent<ui::PlaceholderNavBarScreen>().ScrollMenuType = type;
}

}  // namespace app
