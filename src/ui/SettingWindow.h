#pragma once
#include "ui/UniquePopupWindow.h"

namespace ui {

// The quick settings window; the scene lays out its content and what opens it.
class SettingWindow final : public UniquePopupWindow<SettingWindow> {
protected:
    void Start() override { HideAtStart(); }
};

}  // namespace ui
