#include "ui/NavBarManager.h"

#include "engine/core/GameObject.h"
#include "offers/ShopEvents.h"
#include "ui/NavBarEvents.h"

namespace ui {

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
    if (previous == ScrollMenuType::Shop && now != ScrollMenuType::Shop)
        offers::ShopEvents::OnShopView.RaiseIfListened(false);
    else if (now == ScrollMenuType::Shop)
        offers::ShopEvents::OnShopView.RaiseIfListened(true);
}

void NavBarManager::SetLocked(ScrollMenuType type, bool locked) {
    if (locked)
        LockedButtons.insert(type);
    else
        LockedButtons.erase(type);
    NavBarEvents::OnNavBarStatus.RaiseIfListened();
}

void NavBarManager::SetNotification(ScrollMenuType type, bool enable) {
    if (enable)
        NotifiedButtons.insert(type);
    else
        NotifiedButtons.erase(type);
    NavBarEvents::OnNavBarStatus.RaiseIfListened();
}

}  // namespace ui
