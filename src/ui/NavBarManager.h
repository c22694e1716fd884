#pragma once
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "ui/ScrollMenuType.h"

namespace ui {

// Holds the menu's current screen and the locked and notified buttons, and announces every change
// through NavBarEvents. Tells the shop view when the shop screen is entered or left. At the root of
// its scene it survives scene loads; a later duplicate removes its own object.
class NavBarManager : public engine::Component, public engine::Singleton<NavBarManager> {
public:
    ScrollMenuType InitialIndex = ScrollMenuType::MainMenu;
    // One-shot override of InitialIndex, consumed by the next InitMenu.
    ScrollMenuType NextInitialIndex = ScrollMenuType::None;
    ScrollMenuType CurrentMenuType = ScrollMenuType::None;
    std::set<ScrollMenuType> LockedButtons;
    std::set<ScrollMenuType> NotifiedButtons;

    // Selects the start screen without touching the shop view.
    void InitMenu();
    // Opening the current screen again still announces it.
    void OpenMenu(ScrollMenuType type);
    void SetLocked(ScrollMenuType type, bool locked);
    void SetNotification(ScrollMenuType type, bool enable);

protected:
    void Awake() override;

private:
    bool _registered = false;  // false for a duplicate, which is on its way out
};

}  // namespace ui
