#pragma once
#include "engine/events/Event.h"
#include "ui/ScrollMenuType.h"

namespace ui {

// The navigation bar's announcements. Listeners add themselves when created or enabled and remove
// themselves when disabled or destroyed.
class NavBarEvents {
public:
    NavBarEvents() = delete;

    // The current screen changed from `from` (None for the first selection) to `to`.
    static inline engine::Event<ScrollMenuType, ScrollMenuType> OnScrollFromTo;
    // The locked or notified sets changed.
    static inline engine::Event<> OnNavBarStatus;
};

}  // namespace ui
