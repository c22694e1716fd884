/*
 * Passes the manager's state on to the buttons, by event while the view lives and once directly in
 * Start. Awake subscribes before Start calls InitMenu, so the buttons hear the first selection.
 */
#include "ui/NavBarView.h"

#include "ui/NavBarEvents.h"
#include "ui/NavBarManager.h"

namespace ui {

void NavBarView::Awake() {
    for (size_t i = 0; i < Buttons.size(); ++i)
        if (NavBarButton* button = Buttons[i].Get()) button->Init();
    NavBarEvents::OnNavBarStatus.Subscribe<&NavBarView::RefreshStatus>(this);
    NavBarEvents::OnScrollFromTo.Subscribe<&NavBarView::OnScrollFromTo>(this);
}

void NavBarView::Start() {
    NavBarManager* manager = NavBarManager::Instance();
    if (!manager) return;
    manager->InitMenu();
    // InitMenu raises only OnScrollFromTo, so locks and notifications set before this view
    // subscribed are fetched here.
    RefreshStatus();
}

void NavBarView::OnDestroy() {
    // Both subscriptions are bound to this object and must end with it.
    NavBarEvents::OnNavBarStatus.Unsubscribe<&NavBarView::RefreshStatus>(this);
    NavBarEvents::OnScrollFromTo.Unsubscribe<&NavBarView::OnScrollFromTo>(this);
}

void NavBarView::RefreshStatus() {
    const NavBarManager* manager = NavBarManager::Instance();
    if (!manager) return;
    for (const engine::Handle<NavBarButton>& handle : Buttons) {
        NavBarButton* button = handle.Get();
        // An empty handle is skipped and the remaining buttons still update.
        if (!button) continue;
        button->SetLocked(manager->LockedButtons.contains(button->ScrollMenuType));
        button->SetNotification(manager->NotifiedButtons.contains(button->ScrollMenuType));
    }
}

void NavBarView::OnScrollFromTo(ScrollMenuType from, ScrollMenuType to) {
    for (const engine::Handle<NavBarButton>& handle : Buttons)
        if (NavBarButton* button = handle.Get()) button->ScrollFromTo(from, to);
}

}  // namespace ui
