/*
 * Sets an object's size along one axis from the layout sizes of its content, and marks the rect
 * for rebuild when a fit mode changes or the component is switched on or off.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode mode = _fit[axis];
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rect = RectTransform::Of(gameObject());
    const LayoutUtility::Sizes sizes = LayoutUtility::GetSizes(rect, axis);
    rect.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis),
                                   mode == FitMode::MinSize ? sizes.Min : sizes.Preferred);
}

void ContentSizeFitter::SetFit(int axis, FitMode mode) {
    // Setting the same mode again costs no rebuild.
    if (_fit[axis] == mode) return;
    _fit[axis] = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(gameObject()));
}

}  // namespace engine
