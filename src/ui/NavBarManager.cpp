/*
 * Keeps the current screen and the two button sets, and raises an event after each change made
 * through its methods. InitMenu and OpenMenu write CurrentMenuType before raising, so listeners
 * already see the new screen. Only OpenMenu goes on to the shop view.
 */
#include "ui/NavBarManager.h"

#include "engine/core/GameObject.h"
#include "offers/ShopEvents.h"
#include "ui/NavBarEvents.h"

namespace ui {

namespace {

void SetMember(std::set<ScrollMenuType>& members, ScrollMenuType type, bool member) {
    if (member)
        members.insert(type);
    else
        members.erase(type);
    // Raised even when the set did not change, such as locking a button twice.
    NavBarEvents::OnNavBarStatus.RaiseIfListened();
}

}  // namespace

void NavBarManager::Awake() {
    _registered = RegisterInstance(*this);
    if (_registered && !transform().Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void NavBarManager::InitMenu() {
    const ScrollMenuType start = NextInitialIndex != ScrollMenuType::None ? NextInitialIndex : InitialIndex;
    NextInitialIndex = ScrollMenuType::None;
    CurrentMenuType = start;
    NavBarEvents::OnScrollFromTo.RaiseIfListened(ScrollMenuType::None, start);
}

void NavBarManager::OpenMenu(ScrollMenuType type) {
    const ScrollMenuType previous = CurrentMenuType;
    CurrentMenuType = type;
    NavBarEvents::OnScrollFromTo.RaiseIfListened(previous, type);
    // A listener may have opened another screen meanwhile: the shop view follows where we ended.
    const ScrollMenuType now = CurrentMenuType;
    // Settings to Shop raises true, Shop to MainMenu false, Shop to Shop true again. If a listener
    // turns Settings to Shop into MainMenu, the inner call raises false and this one nothing.
    if (previous == ScrollMenuType::Shop && now != ScrollMenuType::Shop)
        offers::ShopEvents::OnShopView.RaiseIfListened(false);
    else if (now == ScrollMenuType::Shop)
        offers::ShopEvents::OnShopView.RaiseIfListened(true);
}

void NavBarManager::SetLocked(ScrollMenuType type, bool locked) {
    SetMember(LockedButtons, type, locked);
}

void NavBarManager::SetNotification(ScrollMenuType type, bool enable) {
    SetMember(NotifiedButtons, type, enable);
}

}  // namespace ui
