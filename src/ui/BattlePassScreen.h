#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The season pass window; the scene lays out its content and what opens it.
class BattlePassScreen final : public UniquePopupWindow<BattlePassScreen> {
protected:
    void Start() override { HideAtStart(); }
};

}  // namespace ui
