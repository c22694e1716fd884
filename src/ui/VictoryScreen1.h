#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The celebration after the player's first win; the scene lays out its content and what opens it.
class VictoryScreen1 final : public UniquePopupWindow<VictoryScreen1> {
protected:
    void Start() override { HideAtStart(); }
};

}  // namespace ui
