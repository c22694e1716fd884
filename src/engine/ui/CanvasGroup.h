#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Alpha and input switches for a whole branch of the UI. Down the hierarchy alphas multiply, and
// a group that does not block raycasts or is not interactable turns that off for everything below
// it, up to a group that ignores its parents.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    // Selectables below a non-interactable group take no input and show their disabled state.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // When false, pointers pass through the branch to whatever lies behind it.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // The combined effect of the enabled groups at and above `object`.
    static bool AllowsInteraction(const GameObject& object);
    static float CombinedAlpha(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
