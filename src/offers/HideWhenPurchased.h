#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace offers {

class PurchaseConfig;

// Hides its object for good once every offer of Configs is bought: checked when enabled and
// after every granted deal. An empty list never hides; a missing entry is skipped.
//
// Wiring: put it on the group to hide (a pair of once-only tiles, say) with their offers in
// Configs.
class HideWhenPurchased final : public engine::Component {
public:
    std::vector<const PurchaseConfig*> Configs;

    // The ID of the deal just granted is not looked at: any deal may be one of ours.
    void Refresh(const std::string& ID);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace offers
