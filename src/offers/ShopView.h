#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "offers/ShopViewCategory.h"

namespace offers {

// The currency shop screen: a small shop, or the full shop scrolled to a category. It follows
// ShopEvents from creation to destruction, hidden or not: the navigation bar shows and hides it
// (OnShopView), an opener or an offer the player cannot pay for sends it to a category
// (OnScrollShopCategory).
//
// Wiring: put it on the shop view's own object, active when the scene is built (it subscribes
// when it wakes), with the two scroll views under it. The full shop's content holds the category
// blocks (pivot at their centre), optionally under a vertical layout group; SoftCurrencyCategory
// and HardCurrencyCategory are two of those blocks. The full shop's scroll view is switched to
// PlayerClamped, so the scroll to a short content's block is not undone on the next frame. The
// public operations may be bound to buttons.
class ShopView final : public engine::Component {
public:
    using Category = ShopViewCategory;

    static constexpr float SCROLL_DURATION = 0.4f;

    engine::Handle<engine::ScrollRect> ScrollViewSmallShop;
    engine::Handle<engine::ScrollRect> ScrollViewFullShop;
    engine::Handle<engine::RectTransform> SoftCurrencyCategory;
    engine::Handle<engine::RectTransform> HardCurrencyCategory;

    // Both lists back to the top, then the view's object active.
    void Show();
    void Hide();
    void ShowSmallShop();
    void ShowFullShop();
    bool FullShopVisible() const { return _fullShopVisible; }

    // A hidden view comes back on the small shop; one already shown keeps the shop it shows.
    void OnShopView(bool enable);
    // The full shop, scrolled to the category's block (the top for one without a block), over
    // SCROLL_DURATION when `animated`.
    void OnScrollShopCategory(Category cat, bool animated);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The content's vertical position that shows the category's block at the top of the viewport.
    float ScrollTarget(const engine::RectTransform& content, const engine::RectTransform& viewport,
                       Category cat) const;
    static void BackToTop(engine::ScrollRect* scroll);
    static void SetShown(engine::ScrollRect* scroll, bool shown);

    bool _fullShopVisible = false;
    // The scroll to a category; a new scroll stops it where it is.
    engine::Tween _scrollTween;
};

}  // namespace offers
