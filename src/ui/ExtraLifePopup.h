#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The window that offers an extra life; the scene lays out its content and what opens it.
class ExtraLifePopup final : public UniquePopupWindow<ExtraLifePopup> {
protected:
    // Starts hidden whatever state the scene left its groups in; a duplicate on its way out
    // leaves them alone.
    void Start() override {
        if (Instance() == this) Hide(true);
    }
};

}  // namespace ui
