/*
 * Builds a fixed shop-like menu from the engine's UI components and, when asked, moves parts of it
 * before every frame, so a benchmark can time the same interface at rest and in motion. The
 * constructor makes the whole tree once through small helpers that create a child object and set
 * it up, and the build steps keep pointers to the few components that change later. A frame writes
 * new values into those, then the base class steps the engine and draws. Sizes are in canvas
 * units, two to a pixel, so the 540x960 surface is a 1080x1920 canvas.
 */
#pragma once
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL_render.h>

#include "app/NavBarBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/SdlDeleter.h"
#include "engine/render/Render2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "game/GameInfo.h"
#include "ui/NavBarButton.h"
#include "ui/NavBarView.h"

#include "ui/UiScreen.h"

namespace ui_bench {

// A shop-like screen on a 540x960 software renderer: a header with counters, two life bars, a
// masked scroll view of 12 tiles in a grid, a slider and the game's navigation bar; 65 images and
// 33 labels. Frame() runs one engine frame and draws the UI.
class ShopScreen : public UiScreen {
public:
    static constexpr int TILES = 12;

    // Both flags are stored before Build() runs, because Panel() reads `_sliced` while the tree is
    // made. The base class is complete by then, so its sprites and scripted input can be used.
    ShopScreen(bool animated, bool sliced)
        : UiScreen("starduel-ui-bench"), _animated(animated), _sliced(sliced) {
        Build();
        // Given in screen pixels, not canvas units: (270, 480) lies inside the scroll view.
        Input().MouseMove({WIDTH * 0.5f, HEIGHT * 0.5f});  // the mouse hovers: a raycast every frame
    }

    // The changes go in before the engine steps, so the same frame lays them out and draws them.
    // The counter goes up first, so the first animated frame is at t = 1/60, not 0.
    void Frame() {
        ++_frame;
        if (_animated) Animate();
        StepAndDraw();
    }

private:
    // With equal anchors `size` is the rect's own size; with anchors apart it is added to the
    // stretch between them. A width of -60 between anchors 0 and 1 on the 1080-unit canvas gives
    // 1020.
    engine::RectTransform& Rect(engine::Transform& parent, const char* name, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
        engine::GameObject& object = engine::GameObject::Create(name, &parent);
        engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    // Rounded panels drawn in code; with `sliced` a 9-sliced white sprite stretched instead.
    engine::Image& Panel(engine::RectTransform& rect, const glm::vec4& color, int radius = 24) {
        engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
        // The sprite's corner is half of `radius` in pixels, and the 0.5 multiplier shows it at
        // twice as many canvas units: radius 24 makes a 12-pixel corner that covers 24 units, the
        // same as the drawn panel's.
        if (_sliced) {
            image.SetSprite(Render().Sprites().RoundedRect(radius / 2));
            image.SetType(engine::Image::Type::Sliced);
            image.SetPixelsPerUnitMultiplier(0.5f);
        } else {
            image.SetCornerRadius(static_cast<float>(radius));
        }
        image.SetColor(color);
        return image;
    }
    // `size` is a diameter in canvas units, while the sprite is made from a radius in pixels: 180
    // units are 90 pixels across, so the radius is 45.
    engine::Image& Icon(engine::Transform& parent, glm::vec2 position, float size, const glm::vec4& color) {
        engine::RectTransform& rect =
            Rect(parent, "icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {size, size});
        engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
        // Rasterised at the size it shows (half a pixel per canvas unit), so it copies 1:1.
        image.SetSprite(Render().Sprites().Circle(static_cast<int>(size / 4.0f)));
        image.SetColor(color);
        // Icons stay out of raycasts, so the pointer reaches the panel behind them.
        image.SetRaycastTarget(false);
        return image;
    }
    // Placed from the parent's centre, so a tile's labels keep their place around its middle once
    // the grid has sized it.
    engine::Text& Label(engine::Transform& parent, const std::string& text, glm::vec2 position,
                        glm::vec2 size, int fontSize, engine::FontStyle style = engine::FontStyle::Regular) {
        engine::RectTransform& rect =
            Rect(parent, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        label.SetStyle(style);
        label.SetAlignment(engine::TextAlignment::MiddleCenter);
        return label;
    }

    // The order matters: later siblings are drawn over earlier ones, so the full-screen background
    // has to come first.
    void Build() {
        engine::Canvas& canvas = engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        engine::Transform& root = canvas.transform();
        Rect(root, "background", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
            .gameObject()
            .AddComponent<engine::Image>()
            .SetColor({0.08f, 0.1f, 0.2f, 1});
        BuildHeader(root);
        BuildLifeBars(root);
        BuildShop(root);
        BuildNavigation(root);
    }

    void BuildHeader(engine::Transform& root) {
        engine::RectTransform& header = Rect(root, "header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160});
        Panel(header, {0.15f, 0.2f, 0.4f, 1});
        // Kept because Animate() rewrites it; a still screen goes on showing "SHOP".
        _title = &Label(header.transform(), "SHOP", {0, 0}, {400, 100}, 64, engine::FontStyle::Bold);
        for (int i = 0; i < 3; ++i) Icon(header.transform(), {-440 + i * 120.0f, 0}, 70, {1, 0.8f, 0.2f, 1});
    }

    void BuildLifeBars(engine::Transform& root) {
        for (int i = 0; i < 2; ++i) {
            // The bars hang 190 and 280 units below the top edge. Each is 60 high, which leaves 30
            // units under the header and 30 between them.
            engine::RectTransform& frame =
                Rect(root, "bar", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -190.0f - i * 90.0f}, {900, 60});
            Panel(frame, {0.2f, 0.2f, 0.25f, 1}, 16);
            // 12 units smaller than the frame each way, so a 6-unit border shows. Animate()
            // changes only the fill amount, not this rect.
            engine::RectTransform& fill =
                Rect(frame.transform(), "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
            _lifeBars[i] = &fill.gameObject().AddComponent<engine::Image>();
            _lifeBars[i]->SetType(engine::Image::Type::Filled);
            _lifeBars[i]->SetColor(i == 0 ? glm::vec4(0.2f, 0.9f, 0.3f, 1) : glm::vec4(0.9f, 0.2f, 0.2f, 1));
            Label(frame.transform(), i == 0 ? "Player" : "Enemy", {0, 0}, {300, 60}, 36);
        }
    }

    void BuildShop(engine::Transform& root) {
        // Comes to 1020 by 1020 units on the 1080x1920 canvas, centred 40 below the middle.
        engine::RectTransform& view = Rect(root, "view", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-60, -900});
        Panel(view, {0.1f, 0.12f, 0.25f, 1});
        view.gameObject().AddComponent<engine::RectMask2D>();
        engine::ScrollRect& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
        // Pinned by its top edge, so a positive y moves the rows up. The zero height is replaced
        // by the size fitter with what the grid needs: 4 rows of 380, 3 gaps of 20 and 40 of
        // padding, 1620 units.
        _content = &Rect(view.transform(), "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        scroll.SetContent(_content);
        auto& grid = _content->gameObject().AddComponent<engine::GridLayoutGroup>();
        // Three columns need 3 * 300 + 2 * 20 + 40 = 980 units, which fits the 1020 of the view.
        grid.SetCellSize({300, 380});
        grid.SetSpacing({20, 20});
        grid.SetPadding({.Left = 20, .Right = 20, .Top = 20, .Bottom = 20});
        grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid.SetConstraintCount(3);
        _content->gameObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < TILES; ++i) {
            // Position and size are left at zero because the grid sets both from its cells.
            engine::RectTransform& tile =
                Rect(_content->transform(), "tile", {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            Panel(tile, {0.25f, 0.3f, 0.55f, 1});
            tile.gameObject().AddComponent<engine::Button>();
            Icon(tile.transform(), {0, 40}, 180, {0.5f, 0.8f, 1, 1});
            Icon(tile.transform(), {110, 150}, 50, {1, 0.3f, 0.3f, 1});
            Label(tile.transform(), "Ship " + std::to_string(i + 1), {0, -90}, {280, 50}, 36,
                  engine::FontStyle::Bold);
            Label(tile.transform(), std::to_string((i + 1) * 250) + " gold", {0, -145}, {280, 50}, 32);
        }
        engine::RectTransform& sliderRect =
            Rect(root, "slider", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 220}, {800, 40});
        Panel(sliderRect, {0.2f, 0.2f, 0.25f, 1}, 16);
        engine::Slider& slider = sliderRect.gameObject().AddComponent<engine::Slider>();
        engine::RectTransform& fill =
            Rect(sliderRect.transform(), "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Panel(fill, {0.3f, 0.7f, 1, 1}, 16);
        // Stretched to the slider's height plus 20, so it is 60 by 60 and stands out 10 units
        // above and below the 40-unit track.
        engine::RectTransform& handle =
            Rect(sliderRect.transform(), "handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {60, 20});
        Panel(handle, {1, 1, 1, 1}, 24);
        slider.SetFillRect(&fill);
        slider.SetHandleRect(&handle);
        slider.SetValue(0.6f);
    }

    // The game's own bar; with its manager it starts on the main menu, as in the game.
    void BuildNavigation(engine::Transform& root) {
        app::NavBarBuilder::BuildManager();
        // Keeps the layout element of the second button, whose share of the bar's width Animate()
        // varies.
        _navWeight = app::NavBarBuilder::BuildBar(root).Buttons.at(1)->Layout.Get();
    }

    // What a busy menu changes every frame: a selection tween, life bars, scrolling, a counter.
    void Animate() {
        // Time comes from the frame count at the 1/60 s step that StepAndDraw() uses, so a given
        // frame number always shows the same state.
        const float t = static_cast<float>(_frame) / 60.0f;
        // Swings between 1 and 5, so the weight stays positive.
        _navWeight->SetFlexibleWidth(3.0f + 2.0f * std::sin(t * 3.0f));
        // Both amounts stay within 0 to 1. At frame 60, t is 1 and the bars are about 0.92 and
        // 0.77 full.
        _lifeBars[0]->SetFillAmount(0.5f + 0.5f * std::sin(t));
        _lifeBars[1]->SetFillAmount(0.5f + 0.5f * std::cos(t));
        // Moves between 0 and 300, inside the 600 units by which the content is taller than the
        // view.
        _content->SetAnchoredPosition({0, 150.0f + 150.0f * std::sin(t * 0.5f)});
        // Changes every sixth frame and repeats after 60: frame 59 gives index 9, frame 60 gives
        // 10 % 10 = 0.
        _title->SetText(COUNTER_TEXTS[static_cast<size_t>(_frame / 6) % COUNTER_TEXTS.size()]);
    }

    static constexpr std::array<const char*, 10> COUNTER_TEXTS = {
        "SHOP 0", "SHOP 1", "SHOP 2", "SHOP 3", "SHOP 4", "SHOP 5", "SHOP 6", "SHOP 7", "SHOP 8", "SHOP 9"};

    bool _animated;
    bool _sliced;
    long _frame = 0;
    // The pointers from here on are not owned. Build() sets them once, and Animate() relies on
    // them being set.
    engine::Text* _title = nullptr;
    engine::RectTransform* _content = nullptr;
    std::array<engine::Image*, 2> _lifeBars{};
    engine::LayoutElement* _navWeight = nullptr;
};

}  // namespace ui_bench
