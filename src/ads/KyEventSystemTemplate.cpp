/*
 * Builds the fallback event system, a root object given an EventSystem component.
 */
#include "ads/KyEventSystemTemplate.h"

#include "engine/ui/EventSystem.h"

namespace ads {

void KyEventSystemTemplate::Build(const KyEventSystemTemplate&, engine::GameObject& root) {
    root.AddComponent<engine::EventSystem>();
}

}  // namespace ads
