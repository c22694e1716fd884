#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "ui/ScrollMenuType.h"

namespace ui {

// One button of the navigation bar: animates its own selection (the icon rises and grows, the
// button widens), shows a locked state with a tooltip, and a notification badge. Bind the scene's
// Button.OnClick to OnClick.
//
// The field ScrollMenuType hides the type's name inside the class, so the type is always written
// ui::ScrollMenuType here.
class NavBarButton : public engine::Component {
public:
    static constexpr float SELECTION_DURATION = 0.25f;
    static constexpr float LOCKED_TOOLTIP_SECONDS = 3.0f;

    // Scene references and tuning, set by the scene builder.
    ui::ScrollMenuType ScrollMenuType = ui::ScrollMenuType::None;
    bool CanBeClickedWhenSelected = false;
    std::string LockedText = "SOON";
    bool LockedByDefault = false;
    float SelectedIconHeight = 0.0f;
    float SelectedIconScaleMultiply = 1.0f;
    float SelectedLayoutWeight = 5.0f;
    engine::Handle<engine::LayoutElement> Layout;
    engine::Handle<engine::GameObject> SelectedPanel;
    engine::Handle<engine::GameObject> LockedPanel;
    engine::Handle<engine::GameObject> AvailablePanel;
    engine::Handle<engine::Image> Icon;
    engine::Handle<engine::GameObject> Notification;
    engine::Handle<engine::GameObject> LockedTooltipPanel;
    engine::Handle<engine::Text> Title;

    // Captures the resting title, icon scale, icon height and layout weight.
    void Init();
    void ScrollFromTo(ui::ScrollMenuType from, ui::ScrollMenuType to);
    void SetSelection(bool selected, bool animated);
    void OnClick();
    void SetLocked(bool locked);
    void SetNotification(bool enable) const;

    bool IsLocked() const { return _isLocked; }

private:
    void ShowLockedTooltip();
    void AnimateTo(float iconHeight, const glm::vec3& iconScale, float layoutWeight);
    void SnapTo(float iconHeight, const glm::vec3& iconScale, float layoutWeight) const;

    std::string _defaultText;
    glm::vec3 _defaultIconIconScale{1.0f};
    float _defaultIconHeight = 0.0f;
    float _defaultLayoutWeight = 0.0f;
    bool _isLocked = false;
    engine::Sequence _sequence;
    engine::Tween _lockedTween;
};

}  // namespace ui
