#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The celebration after the player's first win; the scene lays out its content and what opens it.
class VictoryScreen1 final : public UniquePopupWindow<VictoryScreen1> {
protected:
    // Starts hidden whatever state the scene left its groups in; a duplicate on its way out
    // leaves them alone.
    void Start() override {
        if (Instance() == this) Hide(true);
    }
};

}  // namespace ui
