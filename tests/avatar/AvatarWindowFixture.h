/*
 * Builds a live avatar window in code and steps it through time. The constructor registers the
 * part templates with the engine's resources; MakeWindow later loads them by path, puts the object
 * tree together while it is inactive, hands the pieces to the window and only then wakes it. It
 * also leaves pointers to each panel's objects in portraitPanel and framePanel, so a test can read
 * tabs, buttons and active flags straight from the scene.
 */
#pragma once
#include <vector>

#include "AvatarFixture.h"
#include "avatar/AvatarPanelButton.h"
#include "avatar/AvatarPartButtonTemplate.h"
#include "avatar/AvatarWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

// An avatar window laid out as a scene would: background and window groups, one panel per
// category asked for (a grid inside a panel root) with its tab, the part templates registered in
// code. Build the catalogue (Start) first or in the same frame.
class AvatarWindowFixture : public AvatarFixture {
protected:
    static constexpr float STEP = 0.01f;

    // Raw pointers to objects the scene owns, good until the window's object is destroyed.
    struct Panel {
        engine::Transform* Parent = nullptr;
        engine::Transform* Content = nullptr;
        avatar::AvatarPanelButton* Tab = nullptr;
    };

    AvatarWindowFixture() { avatar::AvatarPartButtonTemplate::Register(engine.GetResources()); }

    avatar::AvatarWindow& MakeWindow(bool withFramePanel = true, bool withFramePrefab = true) {
        engine::GameObject& root = engine::GameObject::Create("AvatarWindow");
        // Kept inactive during assembly, so the window does not wake before its groups, panels,
        // label and templates are set.
        root.SetActive(false);
        avatar::AvatarWindow& window = root.AddComponent<avatar::AvatarWindow>();
        window.SetBackground(Group(root, "Background"));
        engine::CanvasGroup& windows = Group(root, "Window");
        window.SetWindows(windows);
        std::vector<avatar::AvatarWindow::PanelData> panels;
        portraitPanel = AddPanel(windows, avatar::AvatarPart::Portrait, panels);
        // When skipped, framePanel keeps its previous value (null pointers at first), so such a
        // test must not read it.
        if (withFramePanel) framePanel = AddPanel(windows, avatar::AvatarPart::Frame, panels);
        window.SetPanels(std::move(panels));
        window.SetPlayerNameText(
            engine::GameObject::Create("Name", &windows.transform()).AddComponent<engine::Text>());
        window.SetPortraitPartPrefab(Template(avatar::AvatarPartButtonTemplate::PORTRAIT_PATH));
        if (withFramePrefab)
            window.SetFramePartPrefab(Template(avatar::AvatarPartButtonTemplate::FRAME_PATH));
        root.SetActive(true);
        return window;
    }

    // Adding 0.5 rounds to the nearest whole frame: 0.35 s is 35 frames even if the float division
    // lands just below 35, where a bare cast would give 34.
    void Run(float seconds) { Frames(static_cast<int>(seconds / STEP + 0.5f), STEP); }

    Panel portraitPanel;
    Panel framePanel;

private:
    static engine::CanvasGroup& Group(engine::GameObject& root, const char* name) {
        engine::GameObject& object = engine::GameObject::Create(name, &root.transform());
        engine::RectTransform::Of(object);
        return object.AddComponent<engine::CanvasGroup>();
    }

    // The tab is a sibling of the panel root, not a child, so switching the panel off leaves its
    // tab on screen to reopen it.
    static Panel AddPanel(engine::CanvasGroup& windows, avatar::AvatarPart part,
                          std::vector<avatar::AvatarWindow::PanelData>& panels) {
        Panel panel;
        engine::GameObject& parent = engine::GameObject::Create("Panel", &windows.transform());
        engine::RectTransform::Of(parent);
        engine::GameObject& content = engine::GameObject::Create("Content", &parent.transform());
        engine::RectTransform::Of(content);
        content.AddComponent<engine::GridLayoutGroup>();
        engine::GameObject& tab = engine::GameObject::Create("Tab", &windows.transform());
        engine::RectTransform::Of(tab);
        panel.Tab = &tab.AddComponent<avatar::AvatarPanelButton>();
        panel.Tab->Button = tab.AddComponent<engine::Button>();
        panel.Tab->ButtonVisual = tab.AddComponent<engine::Image>();
        panel.Parent = &parent.transform();
        panel.Content = &content.transform();
        panels.push_back({part, *panel.Tab, parent.transform(), content.transform()});
        return panel;
    }

    static const avatar::AvatarWindow::PartTemplate* Template(const char* path) {
        return engine::Resources::Current().Load<avatar::AvatarWindow::PartTemplate>(path);
    }
};

}  // namespace testing_support
