#pragma once
#include "engine/core/Component.h"
#include "offers/ShopViewCategory.h"

namespace offers {

// Opens the shop screen through the navigation bar and jumps the full shop to Category: the "+"
// beside a currency counter.
//
// Wiring: bind a button's click to OnClicked. Without a navigation bar (a test scene) only the
// scroll is asked for.
class ShopMenuOpener final : public engine::Component {
public:
    ShopViewCategory Category = ShopViewCategory::SpecialOffer;

    void OnClicked() const;
};

}  // namespace offers
