#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/UIParticleBurst.h"
#include "offers/PurchaseFX.h"

namespace offers {

// A tile's success effect: a burst of sparks from the centre of its object, drawn inside the
// canvas over the tile. The burst is the object's own (added on Awake when the assembler did not
// add one), so its count, speeds and sizes are tuned there; its colours are these, gold unless set.
class PurchaseBurstFX final : public PurchaseFX {
public:
    static constexpr glm::vec4 GOLD{1.0f, 0.85f, 0.35f, 1.0f};
    static constexpr glm::vec4 EMBER{1.0f, 0.55f, 0.1f, 0.0f};

    glm::vec4 StartColor = GOLD;
    glm::vec4 EndColor = EMBER;

    void Play() override;
    engine::UIParticleBurst* Burst() const { return _burst.Get(); }

protected:
    void Awake() override;

private:
    engine::Handle<engine::UIParticleBurst> _burst;
};

}  // namespace offers
