#include "ui/PlaceholderNavBarScreen.h"

#include "engine/core/GameObject.h"
#include "ui/NavBarEvents.h"

namespace game {

void PlaceholderNavBarScreen::Awake() {
    NavBarEvents::OnScrollFromTo.Subscribe<&PlaceholderNavBarScreen::OnScrollFromTo>(this);
    gameObject().SetActive(false);
}

void PlaceholderNavBarScreen::OnDestroy() {
    NavBarEvents::OnScrollFromTo.Unsubscribe<&PlaceholderNavBarScreen::OnScrollFromTo>(this);
}

void PlaceholderNavBarScreen::OnScrollFromTo(game::ScrollMenuType from, game::ScrollMenuType to) {
    if (to == ScrollMenuType || from == ScrollMenuType) gameObject().SetActive(to == ScrollMenuType);
}

}  // namespace game
