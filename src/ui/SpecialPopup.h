#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The special offer window; the scene lays out its content and what opens it.
class SpecialPopup final : public UniquePopupWindow<SpecialPopup> {
protected:
    // Starts hidden whatever state the scene left its groups in.
    void Start() override { Hide(true); }
};

}  // namespace ui
