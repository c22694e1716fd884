/*
 * Drives one navigation button's selected, locked and notification states. Init records the
 * resting look, which the other methods use as the state to return to, so it has to run before
 * selection or locking changes the button. Selection changes end in AnimateTo or SnapTo with the
 * same three targets, while a click is passed to the manager rather than selecting the button
 * here.
 */
#include "ui/NavBarButton.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "ui/NavBarManager.h"

namespace ui {

namespace {

// Lets the scene leave out a panel: an empty handle is skipped.
void SetActiveIfAny(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void NavBarButton::Init() {
    if (Title) _defaultText = Title->GetText();
    if (Icon) {
        _defaultIconIconScale = Icon->transform().LocalScale();
        _defaultIconHeight = Icon->rectTransform().AnchoredPosition().y;
    }
    if (Layout) _defaultLayoutWeight = Layout->FlexibleWidth();
    SetActiveIfAny(LockedTooltipPanel, false);
}

// Buttons that are neither the old nor the new menu do nothing.
void NavBarButton::ScrollFromTo(ui::ScrollMenuType from, ui::ScrollMenuType to) {
    // The first selection after start is instant; every later change animates.
    if (to == ScrollMenuType)
        SetSelection(true, from != ui::ScrollMenuType::None);
    else if (from == ScrollMenuType)
        SetSelection(false, true);
}

void NavBarButton::SetSelection(bool selected, bool animated) {
    // Without completion: the new animation starts from wherever the old one left things.
    if (_sequence.IsActive()) _sequence.Kill(false);
    SetActiveIfAny(SelectedPanel, selected);
    // Targets are worked out from the resting values, not the current ones, so an interrupted
    // animation cannot add up: with a multiplier of 1.2 a resting scale of 1 always goes to 1.2,
    // never 1.44.
    const float height = selected ? SelectedIconHeight : _defaultIconHeight;
    const glm::vec3 scale =
        selected ? _defaultIconIconScale * SelectedIconScaleMultiply : _defaultIconIconScale;
    const float weight = selected ? SelectedLayoutWeight : _defaultLayoutWeight;
    if (animated)
        AnimateTo(height, scale, weight);
    else
        SnapTo(height, scale, weight);
}

void NavBarButton::OnClick() {
    // The lock is tested first, so a locked button answers with its tooltip and never reaches the
    // manager.
    if (_isLocked) {
        ShowLockedTooltip();
        return;
    }
    NavBarManager* manager = NavBarManager::Instance();
    if (!manager) return;
    if (!CanBeClickedWhenSelected && manager->CurrentMenuType == ScrollMenuType) return;
    manager->OpenMenu(ScrollMenuType);
}

void NavBarButton::SetLocked(bool locked) {
    // LockedByDefault wins: SetLocked(false) leaves such a button locked.
    _isLocked = LockedByDefault || locked;
    SetActiveIfAny(LockedPanel, _isLocked);
    SetActiveIfAny(AvailablePanel, !_isLocked);
    if (Title) Title->SetText(_isLocked ? LockedText : _defaultText);
}

void NavBarButton::SetNotification(bool enable) const {
    SetActiveIfAny(Notification, enable);
}

void NavBarButton::ShowLockedTooltip() {
    // Without this, a second click 2 seconds after the first would have its tooltip hidden by the
    // first timer 1 second later.
    if (_lockedTween.IsActive()) _lockedTween.Kill(false);
    if (!LockedTooltipPanel) return;
    // Off and on again, so whatever plays when the tooltip is enabled starts over.
    LockedTooltipPanel->SetActive(false);
    LockedTooltipPanel->SetActive(true);
    // The callback holds its own copy of the handle and does not use this button.
    const engine::Handle<engine::GameObject> panel = LockedTooltipPanel;
    _lockedTween = engine::Tweens::DelayedCall(
        LOCKED_TOOLTIP_SECONDS, [panel] { SetActiveIfAny(panel, false); }, true);
}

void NavBarButton::AnimateTo(float iconHeight, const glm::vec3& iconScale, float layoutWeight) {
    // Everything is inserted at time 0, so the icon's rise, its growth and the widening run side
    // by side.
    _sequence = engine::Tweens::Sequence();
    if (Icon) {
        _sequence.Insert(0.0f,
                         engine::UiTweens::AnchorPosY(Icon->rectTransform(), iconHeight, SELECTION_DURATION)
                             .SetEase(engine::Ease::OutQuad));
        _sequence.Insert(0.0f, engine::Tweens::Scale(Icon->transform(), iconScale, SELECTION_DURATION)
                                   .SetEase(engine::Ease::OutQuad));
    }
    if (Layout) {
        _sequence.Insert(
            0.0f, engine::UiTweens::FlexibleSize(*Layout, glm::vec2(layoutWeight, 1.0f), SELECTION_DURATION)
                      .SetEase(engine::Ease::OutQuad));
    }
}

void NavBarButton::SnapTo(float iconHeight, const glm::vec3& iconScale, float layoutWeight) const {
    if (Icon) {
        engine::RectTransform& rect = Icon->rectTransform();
        // Keeps the icon's horizontal position; selection moves it vertically.
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, iconHeight});
        Icon->transform().SetLocalScale(iconScale);
    }
    if (Layout) Layout->SetFlexibleWidth(layoutWeight);
}

}  // namespace ui
