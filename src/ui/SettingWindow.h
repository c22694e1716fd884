#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The quick settings window; the scene lays out its content and what opens it.
class SettingWindow final : public UniquePopupWindow<SettingWindow> {
protected:
    // Starts hidden whatever state the scene left its groups in.
    void Start() override { Hide(true); }
};

}  // namespace ui
