/*
 * Listens from Awake to OnDestroy, so hiding the object does not end the subscription that shows
 * it again.
 */
#include "ui/PlaceholderNavBarScreen.h"

#include "engine/core/GameObject.h"
#include "ui/NavBarEvents.h"

namespace ui {

void PlaceholderNavBarScreen::Awake() {
    NavBarEvents::OnScrollFromTo.Subscribe<&PlaceholderNavBarScreen::OnScrollFromTo>(this);
    gameObject().SetActive(false);
}

void PlaceholderNavBarScreen::OnDestroy() {
    NavBarEvents::OnScrollFromTo.Unsubscribe<&PlaceholderNavBarScreen::OnScrollFromTo>(this);
}

void PlaceholderNavBarScreen::OnScrollFromTo(ui::ScrollMenuType from, ui::ScrollMenuType to) {
    // Reopening the same screen passes equal values and leaves it active.
    if (to == ScrollMenuType || from == ScrollMenuType) gameObject().SetActive(to == ScrollMenuType);
}

}  // namespace ui
