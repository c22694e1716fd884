#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The special offer window; the scene lays out its content and what opens it.
class SpecialPopup final : public UniquePopupWindow<SpecialPopup> {
protected:
    // Starts hidden whatever state the scene left its groups in; a duplicate on its way out
    // leaves them alone.
    void Start() override {
        if (Instance() == this) Hide(true);
    }
};

}  // namespace ui
