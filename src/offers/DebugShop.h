#pragma once
#include "engine/core/Component.h"

namespace offers {

// A debug button that shows and hides the shop view, whatever screen is up.
//
// Wiring: bind a button's click to ToggleShopView.
class DebugShop final : public engine::Component {
public:
    void ToggleShopView();

private:
    bool _shopShown = false;
};

}  // namespace offers
