#pragma once
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "offers/OffersFixture.h"
#include "offers/ShopView.h"
#include "support/EngineFixture.h"

namespace offers_test {

// A shop view on a root canvas, built as the shop screen builds it: a small shop and a full shop,
// each a 600-unit-high viewport over a column of blocks stacked from the top. The full shop's
// blocks are the special offers (600 high), the chests (500), hard (400) and soft currency (300).
class ShopFixture : public OffersFixture {
protected:
    static constexpr float VIEWPORT_HEIGHT = 600.0f;

    struct Shop {
        offers::ShopView& View;
        engine::ScrollRect& Small;
        engine::ScrollRect& Full;
        engine::RectTransform* Hard;  // none in the short shop
        engine::RectTransform& Soft;
    };

    void Frames(int count, float seconds = testing_support::FRAME) { engine->RunFrames(count, seconds); }

    // `spacing` between the full shop's blocks; `allBlocks` false leaves out every block but the
    // soft one, for a content shorter than its viewport.
    Shop BuildShop(float spacing, bool allBlocks = true) {
        std::optional<Shop> built;
        engine->Scenes().Assemble([&] { built.emplace(Assemble(spacing, allBlocks)); });
        Frames(1);
        return *built;
    }

    static float ContentY(const engine::ScrollRect& scroll) { return scroll.Content()->AnchoredPosition().y; }
    static bool Shown(const engine::ScrollRect& scroll) { return scroll.gameObject().ActiveSelf(); }

private:
    static engine::ScrollRect& List(engine::Transform& parent, const std::string& name, float spacing) {
        engine::RectTransform& viewport =
            app::UiFactory::Place(parent, name, glm::vec2(0.5f), glm::vec2(0.0f), {500.0f, VIEWPORT_HEIGHT});
        engine::RectTransform& content = engine::GameObject::Create("Content", &viewport.transform())
                                             .AddComponent<engine::RectTransform>();
        content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        content.SetSizeDelta({0.0f, 0.0f});
        auto& layout = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
        layout.SetSpacing(spacing);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandHeight(false);
        content.gameObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        auto& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
        scroll.SetContent(&content);
        scroll.SetInertia(false);
        return scroll;
    }
    static engine::RectTransform& Block(const engine::ScrollRect& list, const std::string& name,
                                        float height) {
        return app::UiFactory::Place(list.Content()->transform(), name, {0.5f, 1.0f}, glm::vec2(0.0f),
                                     {500.0f, height});
    }

    static Shop Assemble(float spacing, bool allBlocks) {
        engine::Transform& canvas = app::UiFactory::Canvas("Canvas").transform();
        engine::RectTransform& root = app::UiFactory::Full(canvas, "ShopView");
        engine::ScrollRect& small = List(root.transform(), "SmallShop", 0.0f);
        Block(small, "Deals", 900.0f);
        engine::ScrollRect& full = List(root.transform(), "FullShop", spacing);
        if (allBlocks) {
            Block(full, "SpecialOffers", 600.0f);
            Block(full, "Chests", 500.0f);
        }
        engine::RectTransform* hard = allBlocks ? &Block(full, "Hard", 400.0f) : nullptr;
        engine::RectTransform& soft = Block(full, "Soft", 300.0f);
        auto& view = root.gameObject().AddComponent<offers::ShopView>();
        view.ScrollViewSmallShop = small;
        view.ScrollViewFullShop = full;
        view.SoftCurrencyCategory = soft;
        if (hard) view.HardCurrencyCategory = *hard;
        return {view, small, full, hard, soft};
    }
};

}  // namespace offers_test
