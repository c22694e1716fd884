#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/NavBarBuilder.h"
#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "offers/ShopEvents.h"
#include "support/EngineFixture.h"
#include "ui/NavBarButton.h"
#include "ui/NavBarEvents.h"
#include "ui/NavBarManager.h"
#include "ui/NavBarView.h"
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

// The game's own bar, built as the scene builds it, with one placeholder screen per button. Test
// pieces go around it: an enable counter on each tooltip and the icons' resting pose.
class NavBarFixture : public testing_support::EngineFixture {
protected:
    // Off the scene's resting pose (x 0, unit scale), so a selection that loses the icon's x or
    // ignores its resting scale shows.
    static constexpr float REST_HEIGHT = 10.0f;
    static constexpr float REST_X = 7.0f;
    static constexpr glm::vec3 REST_SCALE{0.8f, 0.8f, 1.0f};
    static constexpr float SELECTED_HEIGHT = app::NavBarBuilder::SELECTED_ICON_HEIGHT;
    static constexpr float SCALE_MULTIPLY = app::NavBarBuilder::SELECTED_ICON_SCALE;
    static constexpr float REST_WEIGHT = app::NavBarBuilder::REST_LAYOUT_WEIGHT;
    static constexpr float SELECTED_WEIGHT = app::NavBarBuilder::SELECTED_LAYOUT_WEIGHT;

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

    // In bar order, which is also the types' order.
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
        manager = &app::NavBarBuilder::BuildManager();
        const ui::NavBarView& view =
            app::NavBarBuilder::BuildBar(app::UiFactory::Canvas("Canvas").transform());
        for (size_t i = 0; i < TYPES.size(); ++i) {
            buttons[i] = PartsOf(*view.Buttons.at(i));
            engine::GameObject& screen = engine::GameObject::Create("Screen" + std::to_string(i));
            app::NavBarBuilder::AddScreen(screen, TYPES[i]);
            screens[i] = &screen;
        }
    }

    // Before the bar wakes, so the button takes the pose set here as its resting one.
    static BarButton PartsOf(ui::NavBarButton& button) {
        engine::RectTransform& icon = button.Icon->rectTransform();
        icon.SetAnchoredPosition({REST_X, REST_HEIGHT});
        icon.transform().SetLocalScale(REST_SCALE);
        return {
            .Button = &button,
            .Icon = &icon,
            .Layout = button.Layout,
            .Title = button.Title,
            .Selected = button.SelectedPanel,
            .Locked = button.LockedPanel,
            .Available = button.AvailablePanel,
            .Badge = button.Notification,
            .Tooltip = button.LockedTooltipPanel,
            .TooltipEnablings = &button.LockedTooltipPanel->AddComponent<EnableCounter>(),
        };
    }
};

}  // namespace ui_test
