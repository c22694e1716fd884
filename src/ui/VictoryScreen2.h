#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The celebration after a streak of wins; the scene lays out its content and what opens it.
class VictoryScreen2 final : public UniquePopupWindow<VictoryScreen2> {
protected:
    void Start() override { HideAtStart(); }
};

}  // namespace ui
