#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "offers/ShopEvents.h"
#include "support/EngineFixture.h"
#include "ui/NavBarButton.h"
#include "ui/NavBarEvents.h"
#include "ui/NavBarManager.h"
#include "ui/NavBarView.h"
#include "ui/PlaceholderNavBarScreen.h"
#include "ui/ScrollMenuType.h"

namespace ui_test {

// Counts the enablings of the object it sits on.
class EnableCounter : public engine::Component {
public:
    int Count = 0;

protected:
    void OnEnable() override { ++Count; }
};

// Writes every navigation and shop-view event as one line, in the order heard.
class NavBarRecorder {
public:
    std::vector<std::string> Lines;

    NavBarRecorder() {
        ui::NavBarEvents::OnScrollFromTo.Subscribe<&NavBarRecorder::Scroll>(this);
        offers::ShopEvents::OnShopView.Subscribe<&NavBarRecorder::ShopView>(this);
    }
    ~NavBarRecorder() {
        ui::NavBarEvents::OnScrollFromTo.Unsubscribe<&NavBarRecorder::Scroll>(this);
        offers::ShopEvents::OnShopView.Unsubscribe<&NavBarRecorder::ShopView>(this);
    }
    NavBarRecorder(const NavBarRecorder&) = delete;
    NavBarRecorder& operator=(const NavBarRecorder&) = delete;

    static std::string ScrollLine(ui::ScrollMenuType from, ui::ScrollMenuType to) {
        return "scroll " + std::to_string(static_cast<int>(from)) + "->" +
               std::to_string(static_cast<int>(to));
    }
    static std::string ShopLine(bool shown) { return shown ? "shop shown" : "shop left"; }

private:
    void Scroll(ui::ScrollMenuType from, ui::ScrollMenuType to) { Lines.push_back(ScrollLine(from, to)); }
    void ShopView(bool shown) { Lines.push_back(ShopLine(shown)); }
};

// The bar as the game's scene lays it out: a root manager, a view with the settings, main menu and
// shop buttons, and one placeholder screen per button.
class NavBarFixture : public testing_support::EngineFixture {
protected:
    static constexpr float REST_HEIGHT = 10.0f;
    static constexpr float SELECTED_HEIGHT = 40.0f;
    static constexpr float SCALE_MULTIPLY = 1.5f;
    static constexpr float REST_WEIGHT = 1.0f;
    static constexpr glm::vec3 REST_SCALE{0.8f, 0.8f, 1.0f};

    struct BarButton {
        engine::Handle<ui::NavBarButton> Button;
        engine::Handle<engine::RectTransform> Icon;
        engine::Handle<engine::LayoutElement> Layout;
        engine::Handle<engine::Text> Title;
        engine::Handle<engine::GameObject> Selected;
        engine::Handle<engine::GameObject> Locked;
        engine::Handle<engine::GameObject> Available;
        engine::Handle<engine::GameObject> Badge;
        engine::Handle<engine::GameObject> Tooltip;
        engine::Handle<EnableCounter> TooltipEnablings;
    };

    static constexpr std::array<ui::ScrollMenuType, 3> TYPES{
        ui::ScrollMenuType::Settings, ui::ScrollMenuType::MainMenu, ui::ScrollMenuType::Shop};

    std::array<BarButton, 3> buttons;
    std::array<engine::Handle<engine::GameObject>, 3> screens;
    engine::Handle<ui::NavBarManager> manager;
    int sceneIndex = -1;

    NavBarFixture() {
        // Tweens on a manager of our own unless the engine already drives one.
        if (!engine::TweenManager::HasCurrent()) {
            _ownTweens = std::make_unique<engine::TweenManager>();
            engine::TweenManager::SetCurrent(_ownTweens.get());
        }
        sceneIndex = engine.Scenes().AddScene("Menu", [this](engine::Scene&) { BuildScene(); });
    }
    ~NavBarFixture() override {
        if (_ownTweens) engine::TweenManager::SetCurrent(nullptr);
    }

    // Builds the scene; its first frame (and so the bar's start) waits for the next Advance.
    void Load() { engine.Scenes().LoadSceneNow(sceneIndex); }

    // Frames of `seconds` each, tweens included.
    void Advance(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frames(1, seconds);
            if (_ownTweens) _ownTweens->Update(seconds * engine.GetTime().TimeScale(), seconds);
        }
    }

    BarButton& Of(ui::ScrollMenuType type) { return buttons[static_cast<size_t>(type)]; }
    engine::GameObject& Screen(ui::ScrollMenuType type) { return *screens[static_cast<size_t>(type)]; }

private:
    std::unique_ptr<engine::TweenManager> _ownTweens;

    void BuildScene() {
        engine::GameObject& managerObject = engine::GameObject::Create("NavBarManager");
        manager = &managerObject.AddComponent<ui::NavBarManager>();
        engine::GameObject& bar = engine::GameObject::Create("NavBar");
        ui::NavBarView& view = bar.AddComponent<ui::NavBarView>();
        for (size_t i = 0; i < TYPES.size(); ++i) {
            buttons[i] = BuildButton(bar.transform(), TYPES[i]);
            view.Buttons.push_back(buttons[i].Button);
        }
        for (size_t i = 0; i < TYPES.size(); ++i) {
            engine::GameObject& screen = engine::GameObject::Create("Screen" + std::to_string(i));
            screen.AddComponent<ui::PlaceholderNavBarScreen>().ScrollMenuType = TYPES[i];
            screens[i] = &screen;
        }
    }

    static engine::GameObject& Child(engine::Transform& parent, const std::string& name) {
        return engine::GameObject::Create(name, &parent);
    }

    static BarButton BuildButton(engine::Transform& bar, ui::ScrollMenuType type) {
        engine::GameObject& object = Child(bar, "Button" + std::to_string(static_cast<int>(type)));
        BarButton parts;
        ui::NavBarButton& button = object.AddComponent<ui::NavBarButton>();
        button.ScrollMenuType = type;
        button.SelectedIconHeight = SELECTED_HEIGHT;
        button.SelectedIconScaleMultiply = SCALE_MULTIPLY;
        engine::LayoutElement& layout = object.AddComponent<engine::LayoutElement>();
        layout.SetFlexibleWidth(REST_WEIGHT);
        button.Layout = &layout;

        engine::GameObject& icon = Child(object.transform(), "Icon");
        engine::RectTransform& iconRect = icon.AddComponent<engine::RectTransform>();
        iconRect.SetAnchoredPosition({7.0f, REST_HEIGHT});
        icon.transform().SetLocalScale(REST_SCALE);
        button.Icon = &icon.AddComponent<engine::Image>();

        engine::GameObject& title = Child(object.transform(), "Title");
        engine::Text& text = title.AddComponent<engine::Text>();
        text.SetText("Screen " + std::to_string(static_cast<int>(type)));
        button.Title = &text;

        // Authored hidden: the bar only touches a button's selected panel when it selects or leaves it.
        engine::GameObject& selected = Child(object.transform(), "Selected");
        selected.SetActive(false);
        button.SelectedPanel = &selected;
        button.LockedPanel = &Child(object.transform(), "Locked");
        button.AvailablePanel = &Child(object.transform(), "Available");
        button.Notification = &Child(object.transform(), "Badge");
        engine::GameObject& tooltip = Child(object.transform(), "Tooltip");
        button.LockedTooltipPanel = &tooltip;

        parts.Button = &button;
        parts.Icon = &iconRect;
        parts.Layout = &layout;
        parts.Title = &text;
        parts.Selected = button.SelectedPanel;
        parts.Locked = button.LockedPanel;
        parts.Available = button.AvailablePanel;
        parts.Badge = button.Notification;
        parts.Tooltip = &tooltip;
        parts.TooltipEnablings = &tooltip.AddComponent<EnableCounter>();
        return parts;
    }
};

}  // namespace ui_test
