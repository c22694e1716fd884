/*
 * Finds the object's own particle burst on waking, or adds one, then copies both colours into it
 * at each play, so a colour changed between plays takes effect.
 */
#include "offers/PurchaseBurstFX.h"

#include "engine/core/GameObject.h"

namespace offers {

void PurchaseBurstFX::Awake() {
    engine::GameObject& object = gameObject();
    engine::UIParticleBurst* burst = object.GetComponent<engine::UIParticleBurst>();
    _burst = burst ? burst : &object.AddComponent<engine::UIParticleBurst>();
}

void PurchaseBurstFX::Play() {
    engine::UIParticleBurst* burst = _burst.Get();
    if (!burst) return;
    burst->SetStartColor(StartColor);
    burst->SetEndColor(EndColor);
    burst->Play();
}

}  // namespace offers
