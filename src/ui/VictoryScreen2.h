#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The celebration after a streak of wins; the scene lays out its content and what opens it.
class VictoryScreen2 final : public UniquePopupWindow<VictoryScreen2> {
protected:
    // Starts hidden whatever state the scene left its groups in; a duplicate on its way out
    // leaves them alone.
    void Start() override {
        if (Instance() == this) Hide(true);
    }
};

}  // namespace ui
