/*
 * Switches the currency shop between hidden, small and full, and scrolls the full shop to a
 * category block. Requests arrive through two ShopEvents subscriptions made in Awake and dropped
 * in OnDestroy, or by direct calls. Showing the view and scrolling to a category both write the
 * full content's position, so each first kills the shared scroll tween.
 */
#include "offers/ShopView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "offers/ShopEvents.h"

namespace offers {

void ShopView::Awake() {
    ShopEvents::OnShopView.Subscribe<&ShopView::OnShopView>(this);
    ShopEvents::OnScrollShopCategory.Subscribe<&ShopView::OnScrollShopCategory>(this);
    if (engine::ScrollRect* full = ScrollViewFullShop.Get())
        full->SetMovementType(engine::ScrollRect::MovementType::PlayerClamped);
    ShowSmallShop();
}

void ShopView::OnDestroy() {
    ShopEvents::OnShopView.Unsubscribe<&ShopView::OnShopView>(this);
    ShopEvents::OnScrollShopCategory.Unsubscribe<&ShopView::OnScrollShopCategory>(this);
}

void ShopView::Show() {
    // A scroll still running would go on moving the content after it has been put back to the top.
    _scrollTween.Kill(false);
    // Active first: a hidden content's layout is not rebuilt.
    gameObject().SetActive(true);
    BackToTop(ScrollViewFullShop.Get());
    BackToTop(ScrollViewSmallShop.Get());
}

void ShopView::Hide() {
    gameObject().SetActive(false);
}

void ShopView::ShowSmallShop() {
    _fullShopVisible = false;
    SetShown(ScrollViewFullShop.Get(), false);
    SetShown(ScrollViewSmallShop.Get(), true);
}

void ShopView::ShowFullShop() {
    _fullShopVisible = true;
    SetShown(ScrollViewFullShop.Get(), true);
    SetShown(ScrollViewSmallShop.Get(), false);
}

void ShopView::OnShopView(bool enable) {
    // Tested before Show activates the object: afterwards it would read as active and a reopened
    // view would keep its last shop.
    if (!gameObject().ActiveSelf()) ShowSmallShop();
    if (enable)
        Show();
    else
        Hide();
}

void ShopView::OnScrollShopCategory(Category cat, bool animated) {
    ShowFullShop();
    engine::ScrollRect* full = ScrollViewFullShop.Get();
    engine::RectTransform* content = full ? full->Content() : nullptr;
    if (!content) return;
    _scrollTween.Kill(false);
    // Speed left from the player's drag would otherwise carry the content away from the target.
    full->StopMovement();
    // The blocks' places are current even when the full shop was hidden until now.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const glm::vec2 target(content->AnchoredPosition().x, ScrollTarget(*content, full->Viewport(), cat));
    if (animated)
        _scrollTween =
            engine::UiTweens::AnchorPos(*content, target, SCROLL_DURATION).SetEase(engine::Ease::OutQuad);
    else
        content->SetAnchoredPosition(target);
}

// Half the block's height plus half the spacing, added to its centre, gives a point half a gap
// above its top edge; negated, that is the content's offset. With a centre at -500, height 300 and
// spacing 20, y is 340. A content of 1000 in a viewport of 800 caps it at 200, so the list stops
// at its end.
float ShopView::ScrollTarget(const engine::RectTransform& content, const engine::RectTransform& viewport,
                             Category cat) const {
    const engine::Handle<engine::RectTransform>* block = nullptr;
    if (cat == Category::Soft) block = &SoftCurrencyCategory;
    if (cat == Category::Hard) block = &HardCurrencyCategory;
    const engine::RectTransform* target = block ? block->Get() : nullptr;
    // SpecialOffer and Chests select no block, so they land at the top, as does an unset
    // reference.
    if (!target) return 0.0f;
    const auto* group = content.gameObject().GetComponent<engine::VerticalLayoutGroup>();
    const float spacing = group ? group->Spacing() : 0.0f;
    const float y = -(target->transform().LocalPosition().y + (spacing + target->Size().y) * 0.5f);
    // A content shorter than its viewport gives a negative cap: the full shop's scroll view keeps it.
    return std::min(y, content.Size().y - viewport.Size().y);
}

void ShopView::BackToTop(engine::ScrollRect* scroll) {
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return;
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void ShopView::SetShown(engine::ScrollRect* scroll, bool shown) {
    if (scroll) scroll->gameObject().SetActive(shown);
}

}  // namespace offers
