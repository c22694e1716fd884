#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "avatar/AvatarPanelButton.h"
#include "avatar/AvatarPart.h"
#include "avatar/AvatarPartButtonTemplate.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/resources/Template.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "ui/UniquePopupWindow.h"

namespace avatar {

// The avatar editor: one panel of part buttons per category with a tab each, and the player's
// name with a control that opens the name popup. Switching panels shrinks the open panel's
// buttons one after another, then grows the new panel's in the same way.
//
// Wiring, before the window wakes: the base's groups; SetPlayerNameText; SetPanels; the two part
// templates (AvatarPartButtonTemplate's paths); the tabs' OnClick bound to OpenPortraitPanel and
// OpenFramePanel, the name control's to OpenPlayerInputPopup. Build the base's groups inactive (or
// at alpha 0): the start step ends with an animated Hide, which then shows nothing. Its start step
// reads the catalogue, so the AvatarManager must have started (it starts first by itself).
class AvatarWindow final : public ui::UniquePopupWindow<AvatarWindow> {
public:
    using PartTemplate = engine::Template<AvatarPartButtonTemplate>;

    struct PanelData {
        AvatarPart Part{};
        engine::Handle<AvatarPanelButton> PanelButton;
        engine::Handle<engine::Transform> PanelParent;
        engine::Handle<engine::Transform> PanelContent;
    };

    float PartAppearDuration = 0.5f;
    float PartAppearDelay = 0.05f;
    engine::Ease PartAppearEase = engine::Ease::OutBack;
    float PartDisappearDuration = 0.25f;
    float PartDisappearDelay = 0.05f;
    engine::Ease PartDisappearEase = engine::Ease::InBack;

    void SetPlayerNameText(engine::Text& text) { _playerNameText = text; }
    void SetPanels(std::vector<PanelData> panels) { _data = std::move(panels); }
    void SetPortraitPartPrefab(const PartTemplate* prefab) { _portraitPartPrefab = prefab; }
    void SetFramePartPrefab(const PartTemplate* prefab) { _framePartPrefab = prefab; }

    void OpenPortraitPanel();
    void OpenFramePanel();
    void OpenPlayerInputPopup();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildPartButtons();
    void ResetPanels();
    const PanelData* GetPanelData(AvatarPart category) const;
    const PartTemplate* PrefabFor(AvatarPart category) const;
    void RequestPanel(AvatarPart category);
    void SetPanelButtonState(const PanelData* activePanel);
    engine::Routine UpdatePanelState();
    engine::Routine OpenPanel();
    engine::Routine ClosePanel();
    static engine::Routine AnimatePanelContent(const PanelData* panel, glm::vec3 from, glm::vec3 to,
                                               float duration, float delay, engine::Ease ease);
    void OnPlayerNameChanged(const std::string& name);
    void ShowPlayerName(const std::string& name) const;

    engine::Handle<engine::Text> _playerNameText;
    std::vector<PanelData> _data;
    const PartTemplate* _portraitPartPrefab = nullptr;
    const PartTemplate* _framePartPrefab = nullptr;
    bool _isInitialized = false;
    engine::RoutineHandle _updatePanelRoutine;
    const PanelData* _currentOpenPanel = nullptr;
    const PanelData* _nextRequestedPanel = nullptr;
};

}  // namespace avatar
