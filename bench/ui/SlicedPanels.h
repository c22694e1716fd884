#pragma once
#include <filesystem>
#include <string>

#include <SDL_render.h>

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/SdlDeleter.h"
#include "engine/render/Render2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "game/GameInfo.h"

#include "ui/UiScreen.h"

namespace ui_bench {

// A screen built only of 9-sliced panels on a 540x960 software renderer, as a shop with a detail
// popup open would be if its art were sliced sprites: a header, a grid of 12 tiles (each a plate,
// an icon well, a price button and a badge), a navigation bar, then a dimmed backdrop and a popup
// window with a title bar, four stat rows with their bars and two buttons; 62 sliced images and 15
// labels. Frame() runs one engine frame and draws the UI.
class SlicedPanels : public UiScreen {
public:
    static constexpr int COLUMNS = 3;
    static constexpr int ROWS = 4;

    SlicedPanels() : UiScreen("starduel-ui-bench") { Build(); }

    void Frame() { StepAndDraw(); }

private:
    // A rect of `size` canvas units centred at `position` from the centre of its parent.
    static engine::RectTransform& Place(engine::Transform& parent, glm::vec2 position, glm::vec2 size) {
        engine::RectTransform& rect =
            engine::GameObject::Create("panel", &parent).AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    // A white rounded sprite tinted and stretched, its corners `radius` canvas units: the sprite
    // is rasterised at half that in pixels, the size it shows at on this screen.
    engine::RectTransform& Sliced(engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                                  const glm::vec4& color, int radius) {
        engine::RectTransform& rect = Place(parent, position, size);
        engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
        image.SetSprite(Render().Sprites().RoundedRect(radius / 2));
        image.SetType(engine::Image::Type::Sliced);
        image.SetPixelsPerUnitMultiplier(0.5f);
        image.SetColor(color);
        return rect;
    }
    static void Label(engine::Transform& parent, const std::string& text, glm::vec2 position, int fontSize) {
        engine::Text& label = Place(parent, position, {300, 60}).gameObject().AddComponent<engine::Text>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        label.SetAlignment(engine::TextAlignment::MiddleCenter);
    }

    void Build() {
        engine::Transform& root =
            engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>().transform();
        Sliced(root, {0, 860}, {1040, 160}, {0.15f, 0.2f, 0.4f, 1}, 32);
        for (int i = 0; i < COLUMNS * ROWS; ++i) {
            const glm::vec2 centre{-350.0f + 350.0f * float(i % COLUMNS),
                                   560.0f - 420.0f * float(i / COLUMNS)};
            engine::Transform& tile =
                Sliced(root, centre, {320, 400}, {0.25f, 0.3f, 0.55f, 1}, 32).transform();
            Sliced(tile, {0, 50}, {240, 220}, {0.12f, 0.15f, 0.3f, 1}, 48);
            Sliced(tile, {0, -150}, {260, 70}, {1.0f, 0.75f, 0.2f, 1}, 24);
            Sliced(tile, {125, 165}, {56, 56}, {1.0f, 0.3f, 0.3f, 1}, 28);
            Label(tile, "Ship " + std::to_string(i + 1), {0, -85}, 36);
        }
        Sliced(root, {0, -880}, {1080, 160}, {0.1f, 0.12f, 0.25f, 1}, 40);
        BuildPopup(root);
    }

    void BuildPopup(engine::Transform& root) {
        engine::RectTransform& dim = Place(root, {0, 0}, {1080, 1920});
        dim.gameObject().AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.05f, 0.6f});
        engine::Transform& window =
            Sliced(root, {0, 0}, {920, 1100}, {0.18f, 0.22f, 0.45f, 1}, 48).transform();
        Sliced(window, {0, 480}, {920, 140}, {0.3f, 0.4f, 0.8f, 1}, 48);
        Label(window, "Leviathan", {0, 480}, 48);
        for (int row = 0; row < 4; ++row) {
            const float y = 280.0f - 150.0f * float(row);
            Sliced(window, {0, y}, {820, 100}, {0.1f, 0.12f, 0.25f, 1}, 20);
            const float fill = 200.0f + 120.0f * float(row);
            Sliced(window, {-350.0f + fill * 0.5f, y}, {fill, 60}, {0.3f, 0.8f, 0.5f, 1}, 16);
        }
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? -220.0f : 220.0f;
            Sliced(window, {x, -420}, {380, 130}, {side == 0 ? 0.9f : 0.3f, 0.5f, side == 0 ? 0.3f : 0.9f, 1},
                   32);
            Label(window, side == 0 ? "BUY" : "CLOSE", {x, -420}, 40);
        }
    }
};

}  // namespace ui_bench
