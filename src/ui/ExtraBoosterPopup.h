#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The window that offers an extra booster before a match; the scene lays out its content and what opens it.
class ExtraBoosterPopup final : public UniquePopupWindow<ExtraBoosterPopup> {
protected:
    void Start() override { HideAtStart(); }
};

}  // namespace ui
