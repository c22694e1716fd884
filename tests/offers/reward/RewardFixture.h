#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "offers/GenericRewardAnimator.h"
#include "offers/ImageAnimationItem.h"
#include "offers/ImageAnimationItemTemplate.h"
#include "offers/TextAnimatedItem.h"
#include "offers/TextAnimatedItemTemplate.h"
#include "support/EngineFixture.h"

namespace reward_test {

// What one call's callbacks saw: the time of each, in seconds since the call.
struct CallLog {
    std::vector<double> Ticks;
    std::vector<double> Finals;
};

// A root canvas at the reference resolution (one canvas unit per pixel, so world distances read
// in canvas units) with a resting layer, an origin low on the left, a counter high on the right,
// and the animator wired to the registered item templates. Frames are short so that times land
// within a few milliseconds.
class RewardFixture : public testing_support::EngineFixture {
protected:
    static constexpr double STEP = 1.0 / 240.0;
    static constexpr glm::vec2 ICON_SIZE{90.0f, 90.0f};
    static constexpr float SPREAD = 150.0f;
    static constexpr int QTY = 250;

    RewardFixture() {
        engine::Random::Shared().InitState(SEED);
        canvas = &engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
        layer = &Rect(canvas->transform(), "Rewards", {0.0f, 0.0f});
        origin = &Rect(canvas->transform(), "Origin", {-200.0f, -300.0f});
        destination = &Rect(canvas->transform(), "Counter", {350.0f, 850.0f});
        animator = &Rect(canvas->transform(), "RewardAnimator", {0.0f, -600.0f})
                        .gameObject()
                        .AddComponent<offers::GenericRewardAnimator>();
        animator->SetReferences({&offers::ImageAnimationItemTemplate::Register(engine.GetResources()),
                                 &offers::TextAnimatedItemTemplate::Register(engine.GetResources()), layer});
        Frames(1);
    }

    static engine::RectTransform& Rect(engine::Transform& parent, const std::string& name,
                                       glm::vec2 position) {
        engine::RectTransform& rect =
            engine::GameObject::Create(name, &parent).AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // The fly-in between the fixture's origin and counter; the log records its callbacks.
    void Animate(CallLog& log, int steps, bool useText, bool useCurrency, float delay = 0.0f, int qty = QTY,
                 engine::Transform* parent = nullptr, const engine::Sprite* icon = nullptr) {
        MarkCall();
        const double start = _callTime;
        animator->AnimateCurrency(
            qty, steps, origin, destination, ICON_SIZE, useText, useCurrency,
            [&log, start] { log.Ticks.push_back(Now() - start); },
            [&log, start] { log.Finals.push_back(Now() - start); }, delay, parent, SPREAD, icon);
    }
    // Times count from here, as from a call through Animate.
    void MarkCall() { _callTime = Now(); }

    // Runs frames until `seconds` have passed since the latest call.
    void RunUntil(double seconds) {
        while (Now() - _callTime < seconds - 1e-9)
            engine.Step(static_cast<float>(std::min(STEP, seconds - (Now() - _callTime))));
    }

    // Every pooled icon or text in the scene, in hierarchy order: parked ones (in the layer) first.
    std::vector<offers::ImageAnimationItem*> Icons() const {
        return canvas->gameObject().GetComponentsInChildren<offers::ImageAnimationItem>(true);
    }
    std::vector<offers::TextAnimatedItem*> Texts() const {
        return canvas->gameObject().GetComponentsInChildren<offers::TextAnimatedItem>(true);
    }
    template <class Item>
    static int CountActive(const std::vector<Item*>& items) {
        return static_cast<int>(std::count_if(
            items.begin(), items.end(), [](const Item* item) { return item->gameObject().ActiveSelf(); }));
    }

    static glm::vec2 World(const engine::Component& item) { return glm::vec2(item.transform().Position()); }

    // A callback at `expected` seconds runs in the first frame that reaches it.
    static void ExpectAt(double actual, double expected) {
        EXPECT_GE(actual, expected - 1e-3);
        EXPECT_LT(actual, expected + STEP + 1e-3);
    }

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* layer = nullptr;
    engine::RectTransform* origin = nullptr;
    engine::RectTransform* destination = nullptr;
    offers::GenericRewardAnimator* animator = nullptr;

private:
    static constexpr uint32_t SEED = 20240611u;

    static double Now() { return engine::Time::Current().TimeSinceStartPrecise(); }

    double _callTime = 0.0;
};

}  // namespace reward_test
