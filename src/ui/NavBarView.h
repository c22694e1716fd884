#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "ui/NavBarButton.h"
#include "ui/ScrollMenuType.h"

namespace ui {

// Keeps the bar's buttons in step with NavBarManager; opens the start screen before its first
// frame.
class NavBarView : public engine::Component {
public:
    // Set by the scene builder, in the bar's order.
    std::vector<engine::Handle<NavBarButton>> Buttons;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshStatus();
    void OnScrollFromTo(ScrollMenuType from, ScrollMenuType to);
};

}  // namespace ui
