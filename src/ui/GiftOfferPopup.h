#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The special offer window; the scene lays out its content and what opens it.
class SpecialPopup final : public UniquePopupWindow<SpecialPopup> {
protected:
    void Start() override { HideAtStart(); }
};

}  // namespace ui
