#pragma once
#include "engine/core/Component.h"
#include "ui/ScrollMenuType.h"

namespace ui {

// Put on a screen's root object: shows the screen while the bar is on it. The object is active in
// the authored scene and hides itself when created; it keeps listening while inactive.
//
// The field ScrollMenuType hides the type's name inside the class, hence ui::ScrollMenuType.
class PlaceholderNavBarScreen : public engine::Component {
public:
    // Set by the scene builder.
    ui::ScrollMenuType ScrollMenuType = ui::ScrollMenuType::None;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnScrollFromTo(ui::ScrollMenuType from, ui::ScrollMenuType to);
};

}  // namespace ui
