#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The window that offers an extra life; the scene lays out its content and what opens it.
class ExtraLifePopup final : public UniquePopupWindow<ExtraLifePopup> {
protected:
    void Start() override { HideAtStart(); }
};

}  // namespace ui
