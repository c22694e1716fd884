#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The winter greeting; the scene lays out its content and what opens it.
class WinterPopup final : public UniquePopupWindow<WinterPopup> {
protected:
    // Starts hidden whatever state the scene left its groups in; a duplicate on its way out
    // leaves them alone.
    void Start() override {
        if (Instance() == this) Hide(true);
    }
};

}  // namespace ui
