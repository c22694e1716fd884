#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The winter greeting; the scene lays out its content and what opens it.
class WinterPopup final : public UniquePopupWindow<WinterPopup> {
protected:
    void Start() override { HideAtStart(); }
};

}  // namespace ui
