/*
 * Builds the common frame of the popup windows. Build in the header makes the holder and adds the
 * window component, then Dress adds the backdrop, the panel and the close control and registers
 * both canvas groups with the window. Closing and opening go through HideOnClick and ShowOnClick,
 * which callers also use for their own buttons.
 */
#include "app/PopupShell.h"

#include "app/UiFactory.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace app {

namespace {

using engine::RectTransform;
using ui::Theme;

constexpr glm::vec4 BACKDROP{Theme::SPACE_TOP.x, Theme::SPACE_TOP.y, Theme::SPACE_TOP.z, 0.75f};
constexpr float CLOSE_SIZE = 110.0f;

// Not yet shown, and taking no tap: a start step's animated hide then fades from nothing to
// nothing while the screens under it already answer.
engine::CanvasGroup& HiddenGroup(RectTransform& rect) {
    auto& group = rect.gameObject().AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    rect.gameObject().SetActive(false);
    return group;
}

}  // namespace

// The callback holds a Handle rather than a reference, so a click after the window is destroyed
// finds null and does nothing.
void PopupShell::HideOnClick(engine::Button& button, ui::UniquePopupWindowBase& window) {
    const engine::Handle<ui::UniquePopupWindowBase> target(window);
    button.OnClick.Subscribe(&button, [target] {
        if (ui::UniquePopupWindowBase* popup = target.Get()) popup->Hide(false);
    });
}

void PopupShell::ShowOnClick(engine::Button& button, ui::UniquePopupWindowBase& window) {
    const engine::Handle<ui::UniquePopupWindowBase> target(window);
    button.OnClick.Subscribe(&button, [target] {
        if (ui::UniquePopupWindowBase* popup = target.Get()) popup->Show(false);
    });
}

RectTransform& PopupShell::Holder(engine::Transform& canvas, const std::string& name) {
    return UiFactory::Full(canvas, name);
}

// The backdrop is created before the panel, so the panel lies above it and a tap on the panel does
// not count as one on the backdrop.
RectTransform& PopupShell::Dress(RectTransform& holder, ui::UniquePopupWindowBase& window,
                                 glm::vec2 panelSize) {
    RectTransform& background = UiFactory::Full(holder.transform(), "Background");
    UiFactory::Panel(background, BACKDROP, 0.0f);
    HideOnClick(background.gameObject().AddComponent<engine::Button>(), window);
    window.SetBackground(HiddenGroup(background));

    RectTransform& panel =
        UiFactory::Place(holder.transform(), "Window", glm::vec2(0.5f), glm::vec2(0.0f), panelSize);
    UiFactory::Panel(panel, Theme::PANEL_SOLID, Theme::CORNER_RADIUS);

    // Anchor and pivot are both the panel's top right corner, so the 110-unit control keeps a
    // 30-unit margin there and reaches 140 units in from both edges.
    RectTransform& close = UiFactory::Place(panel.transform(), "Close", {1.0f, 1.0f}, {-30.0f, -30.0f},
                                            glm::vec2(CLOSE_SIZE), {1.0f, 1.0f});
    engine::Button& button = UiFactory::Button(close, "\u00D7", Theme::PANEL_LIGHT, Theme::HEADING_SIZE);
    // Relies on UiFactory::Button naming its label "Caption"; renaming it there would break this
    // lookup.
    close.transform().Find("Caption")->gameObject().GetComponent<engine::Text>()->SetColor(Theme::TEXT);
    HideOnClick(button, window);
    // Comes after the close control is built, so the panel is returned already inactive and
    // callers fill it in that state.
    window.SetWindows(HiddenGroup(panel));
    return panel;
}

}  // namespace app
