#pragma once
#include "engine/core/Component.h"

namespace offers {

// What an offer tile plays when a purchase step succeeds. The tile only ever asks it to play, so a
// burst drawn inside the UI canvas can take its place without the tile changing.
class PurchaseFX : public engine::Component {
public:
    virtual void Play() = 0;
};

}  // namespace offers
