/*
 * Merges what an element's group, graphic and layout element say about one axis into a single set
 * of sizes. The group's totals are read as last computed, so its input pass for that axis must
 * have run before.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

template <class T>
const T* EnabledComponent(const GameObject& object) {
    const T* component = object.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

}  // namespace

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    const GameObject& object = rect.gameObject();
    Sizes sizes;
    if (const LayoutGroup* group = EnabledComponent<LayoutGroup>(object)) {
        sizes.Min = group->TotalMinSize(axis);
        sizes.Preferred = group->TotalPreferredSize(axis);
        sizes.Flexible = std::max(0.0f, group->TotalFlexibleSize(axis));
    }
    // The larger of group and graphic wins: 120 from the group and 150 from a text give 150.
    if (const Graphic* graphic = EnabledComponent<Graphic>(object))
        sizes.Preferred =
            std::max(sizes.Preferred, graphic->PreferredLayoutSize(static_cast<RectTransform::Axis>(axis)));
    if (const LayoutElement* element = EnabledComponent<LayoutElement>(object)) {
        const auto a = static_cast<RectTransform::Axis>(axis);
        // A negative value means not set, while 0 is a real override.
        if (element->MinSize(a) >= 0.0f) sizes.Min = element->MinSize(a);
        if (element->PreferredSize(a) >= 0.0f) sizes.Preferred = element->PreferredSize(a);
        if (element->FlexibleSize(a) >= 0.0f) sizes.Flexible = element->FlexibleSize(a);
    }
    // Done last, so a minimum of 130 also lifts an overridden preferred size of 100 to 130.
    sizes.Preferred = std::max(sizes.Min, sizes.Preferred);
    return sizes;
}

}  // namespace engine
