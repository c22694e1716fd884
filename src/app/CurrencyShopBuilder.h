#pragma once
#include <string_view>
#include <vector>

namespace engine {
class RectTransform;
class SpriteLibrary;
class Transform;
}  // namespace engine

namespace offers {
class PurchaseConfig;
class ShopView;
}  // namespace offers

namespace app {

// Lays out the currency shop and wires its components: the soft and hard counters beside the
// gold counter, each with a "+" that opens the full shop on its currency; the shop view, whose
// small shop is a strip of featured offers on the Shop screen above the gold shop's tiles and
// whose full shop covers the screens between the top bar and the navigation bar, with a block per
// category and a close control; the offers manager and the reward fly-in.
class CurrencyShopBuilder {
public:
    // The counters' currency icons, by their names in the sprite library.
    static constexpr std::string_view SOFT_ICON = "Offers/Icons/Credit";
    static constexpr std::string_view HARD_ICON = "Offers/Icons/Crystal";
    static constexpr std::string_view RV_ICON = "Offers/Icons/Video";
    // The top bar's height, from the top of the canvas; the full shop starts below it.
    static constexpr float TOP_BAR_HEIGHT = 150.0f;
    // The navigation bar's height; the full shop ends above it.
    static constexpr float NAV_BAR_HEIGHT = 200.0f;

    // The offers manager, and the fly-in's animator on `canvas` (the screens' canvas).
    static void BuildManagers(engine::Transform& canvas);
    // The two counters left of the gold counter `gold`, as its children, so they show and hide with
    // it. `sprites` null (no renderer) leaves every picture empty; so for the view.
    static void BuildCounters(engine::Transform& gold, engine::SpriteLibrary* sprites);
    // The view on `canvas`, after the screens and before the top bar; tiles for `offers` that the
    // blocks name, in the blocks' order.
    static offers::ShopView& BuildView(engine::Transform& canvas,
                                       const std::vector<const offers::PurchaseConfig*>& offers,
                                       engine::SpriteLibrary* sprites);
};

}  // namespace app
