#pragma once
#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace ui_test {

// A 540x960 screen (half the reference resolution, so one canvas unit is half a pixel) with one
// canvas, scripted input and, unless a test removes it, an event system.
class UiFixture : public testing_support::EngineFixture {
protected:
    static constexpr int SCREEN_WIDTH = 540;
    static constexpr int SCREEN_HEIGHT = 960;

    UiFixture() {
        input.SetScreenSize(SCREEN_WIDTH, SCREEN_HEIGHT);
        engine.SetInputBackend(&input);
        canvas = &engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
        events = &engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        Frames(1);
    }

    engine::Transform& Root() { return canvas->transform(); }

    // A rect under `parent` placed by anchors, pivot, anchored position and size delta.
    // NOLINTBEGIN(bugprone-easily-swappable-parameters): the rect's fields, in their order
    static engine::RectTransform& Element(engine::Transform& parent, const std::string& name,
                                          glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                          glm::vec2 position, glm::vec2 size) {
        // NOLINTEND(bugprone-easily-swappable-parameters)
        engine::GameObject& object = engine::GameObject::Create(name, &parent);
        engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    // A centred rect with an image, so pointers hit it.
    static engine::RectTransform& Box(engine::Transform& parent, const std::string& name, glm::vec2 position,
                                      glm::vec2 size) {
        engine::RectTransform& rect =
            Element(parent, name, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), position, size);
        rect.gameObject().AddComponent<engine::Image>();
        return rect;
    }

    // Screen pixels (origin bottom-left) of a point given in canvas units from the screen centre.
    static glm::vec2 Screen(glm::vec2 canvasUnitsFromCentre) {
        return glm::vec2(SCREEN_WIDTH, SCREEN_HEIGHT) * 0.5f + canvasUnitsFromCentre * 0.5f;
    }

    void Click(glm::vec2 screen) {
        input.MouseDown(screen);
        Frames(1);
        input.MouseUp(screen);
        Frames(1);
    }

    engine::ScriptedInput input;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

}  // namespace ui_test
