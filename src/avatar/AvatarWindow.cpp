/*
 * Fills the avatar editor with part buttons and switches between its category panels. A tab press
 * only records the wanted panel and updates the tabs; the UpdatePanelState routine, running while
 * the window is enabled, notices the difference and plays the closing and opening animations in
 * turn. Both panel pointers refer into _data, so the panel list must not be replaced once a panel
 * has been requested. The routine idles until Start has set _isInitialized.
 */
#include "avatar/AvatarWindow.h"

#include <string>

#include "avatar/AvatarManager.h"
#include "avatar/AvatarPartEquipButton.h"
#include "avatar/ChangeNamePopup.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/WaitForTween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace avatar {

namespace {

constexpr glm::vec3 FULL{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 NONE{0.0f, 0.0f, 0.0f};

void SetActive(const engine::Handle<engine::Transform>& transform, bool active) {
    if (engine::Transform* target = transform.Get()) target->gameObject().SetActive(active);
}

}  // namespace

void AvatarWindow::OpenPortraitPanel() {
    RequestPanel(AvatarPart::Portrait);
}

void AvatarWindow::OpenFramePanel() {
    RequestPanel(AvatarPart::Frame);
}

void AvatarWindow::OpenPlayerInputPopup() {
    if (ChangeNamePopup* popup = ChangeNamePopup::Instance()) popup->Show(false);
}

// The buttons are built before the first request, so the opening animation finds them as children.
// OpenPortraitPanel only records the request here; the routine opens the panel once the flag is
// set.
void AvatarWindow::Start() {
    // A duplicate window removes its component at the end of the frame: it builds nothing.
    if (Instance() != this) return;
    BuildPartButtons();
    _currentOpenPanel = nullptr;
    ResetPanels();
    OpenPortraitPanel();
    _isInitialized = true;
    Hide(false);
}

void AvatarWindow::OnEnable() {
    _updatePanelRoutine = StartRoutine(UpdatePanelState());
    AvatarManager::OnPlayerNameChanged.Subscribe<&AvatarWindow::OnPlayerNameChanged>(this);
    // The name is read again on each enabling, because changes made while the window was disabled
    // were not heard.
    if (const AvatarManager* manager = AvatarManager::Instance()) ShowPlayerName(manager->GetPlayerName());
}

void AvatarWindow::OnDisable() {
    StopRoutine(_updatePanelRoutine);
    _updatePanelRoutine.Reset();
    AvatarManager::OnPlayerNameChanged.Unsubscribe<&AvatarWindow::OnPlayerNameChanged>(this);
}

// Parts that are not selectable get no button. A part whose category lacks a content parent or a
// template logs an error and is skipped, and the rest are still built.
void AvatarWindow::BuildPartButtons() {
    const AvatarManager* manager = AvatarManager::Instance();
    if (!manager) return;
    const std::string context = "AvatarWindow '" + gameObject().Name() + "'";
    for (const AvatarPartData* part : manager->AvatarPartList()) {
        if (!part->IsSelectable) continue;
        const PanelData* panel = GetPanelData(part->PartCategory);
        engine::Transform* content = panel ? panel->PanelContent.Get() : nullptr;
        if (!content) {
            engine::Log::Error(
                "Missing parent container for '" + ToString(part->PartCategory) + "' avatar parts", context);
            continue;
        }
        const PartTemplate* prefab = PrefabFor(part->PartCategory);
        if (!prefab) {
            engine::Log::Error("Missing prefab for Part '" + ToString(part->PartCategory) + "'", context);
            continue;
        }
        engine::GameObject& button = prefab->Instantiate(*content);
        if (auto* equip = button.GetComponent<AvatarPartEquipButton>()) equip->Initialize(part);
    }
}

// Each panel starts closed, its grid scrolled back to the top.
void AvatarWindow::ResetPanels() {
    for (const PanelData& panel : _data) {
        SetActive(panel.PanelParent, false);
        engine::Transform* content = panel.PanelContent.Get();
        if (!content) continue;
        auto* rect = content->gameObject().GetComponent<engine::RectTransform>();
        const auto* grid = content->gameObject().GetComponent<engine::GridLayoutGroup>();
        // With a top padding of 20 the grid rests at y = -20; x is left as it is.
        if (rect && grid) rect->SetAnchoredPosition({rect->AnchoredPosition().x, -grid->Padding().Top});
    }
}

const AvatarWindow::PanelData* AvatarWindow::GetPanelData(AvatarPart category) const {
    for (const PanelData& panel : _data)
        if (panel.Part == category) return &panel;
    return nullptr;
}

const AvatarWindow::PartTemplate* AvatarWindow::PrefabFor(AvatarPart category) const {
    switch (category) {
        case AvatarPart::Portrait:
            return _portraitPartPrefab;
        case AvatarPart::Frame:
            return _framePartPrefab;
    }
    return nullptr;
}

// A category without a panel gives null: every tab is activated, and the routine closes the open
// panel without opening another.
void AvatarWindow::RequestPanel(AvatarPart category) {
    _nextRequestedPanel = GetPanelData(category);
    SetPanelButtonState(_nextRequestedPanel);
}

void AvatarWindow::SetPanelButtonState(const PanelData* activePanel) {
    for (const PanelData& panel : _data) {
        AvatarPanelButton* tab = panel.PanelButton.Get();
        if (!tab) continue;
        if (&panel == activePanel)
            tab->Deactivate();
        else
            tab->Activate();
    }
}

// Each pass compares the open panel with the requested one. Only the latest request counts: if
// Portrait is pressed again while it is closing for Frame, the request is Portrait once the
// closing ends, and Portrait reopens.
engine::Routine AvatarWindow::UpdatePanelState() {
    while (true) {
        if (!_isInitialized) {
            co_await engine::NextFrame();
            continue;
        }
        if (_currentOpenPanel && _currentOpenPanel != _nextRequestedPanel) {
            co_await ClosePanel();
            // Deactivated only after the shrink, which would otherwise not be seen.
            SetActive(_currentOpenPanel->PanelParent, false);
            _currentOpenPanel = nullptr;
        }
        if (!_currentOpenPanel && _nextRequestedPanel) {
            _currentOpenPanel = _nextRequestedPanel;
            SetActive(_currentOpenPanel->PanelParent, true);
            co_await OpenPanel();
        }
        co_await engine::NextFrame();
    }
}

engine::Routine AvatarWindow::ClosePanel() {
    co_await AnimatePanelContent(_currentOpenPanel, FULL, NONE, PartDisappearDuration, PartDisappearDelay,
                                 PartDisappearEase);
}

engine::Routine AvatarWindow::OpenPanel() {
    co_await AnimatePanelContent(_currentOpenPanel, NONE, FULL, PartAppearDuration, PartAppearDelay,
                                 PartAppearEase);
}

// Buttons start one after another. With the default opening values and 10 buttons, the last one
// waits 9 x 0.05 = 0.45 s and ends at 0.95 s.
engine::Routine AvatarWindow::AnimatePanelContent(const PanelData* panel, glm::vec3 from, glm::vec3 to,
                                                  float duration, float delay, engine::Ease ease) {
    engine::Transform* content = panel->PanelContent.Get();
    if (!content) co_return;
    engine::Tween last;
    for (int i = 0; i < content->ChildCount(); ++i) {
        engine::Transform& child = content->GetChild(i);
        child.SetLocalScale(from);
        last = engine::Tweens::Scale(child, to, duration).SetDelay(delay * float(i)).SetEase(ease);
    }
    // With a delay of 0 or more, the last child's tween ends no earlier than the others, so
    // waiting for it covers them all. Empty content has no tween to wait for.
    if (last.IsActive()) co_await engine::WaitForTween(last);
}

void AvatarWindow::OnPlayerNameChanged(const std::string& name) {
    ShowPlayerName(name);
}

void AvatarWindow::ShowPlayerName(const std::string& name) const {
    if (engine::Text* label = _playerNameText.Get()) label->SetText(name);
}

}  // namespace avatar
