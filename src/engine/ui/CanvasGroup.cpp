/*
 * Answers what the groups at and above an object add up to, walking from the object to the root.
 * Nothing is cached, so each query sees the current groups.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        if (!group->_interactable) return false;
        // Tested last, so such a group still applies its own switch; a disabled one was skipped
        // above and does not end the walk.
        if (group->_ignoreParentGroups) break;
    }
    return true;
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        alpha *= group->_alpha;
        if (group->_ignoreParentGroups) break;
    }
    return alpha;
}

}  // namespace engine
