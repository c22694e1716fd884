#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Overrides the sizes a layout group reads from an element. A negative value leaves that size to
// the element's own content (its image, text or layout group).
class LayoutElement final : public Component {
public:
    float MinWidth() const { return _min.x; }
    void SetMinWidth(float value) { Set(_min.x, value); }
    float MinHeight() const { return _min.y; }
    void SetMinHeight(float value) { Set(_min.y, value); }
    float PreferredWidth() const { return _preferred.x; }
    void SetPreferredWidth(float value) { Set(_preferred.x, value); }
    float PreferredHeight() const { return _preferred.y; }
    void SetPreferredHeight(float value) { Set(_preferred.y, value); }
    // Shares of the space left over once every element has its preferred size.
    float FlexibleWidth() const { return _flexible.x; }
    void SetFlexibleWidth(float value) { Set(_flexible.x, value); }
    float FlexibleHeight() const { return _flexible.y; }
    void SetFlexibleHeight(float value) { Set(_flexible.y, value); }
    // Ignored elements are left where they are and take no space.
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    float MinSize(RectTransform::Axis axis) const { return _min[static_cast<int>(axis)]; }
    float PreferredSize(RectTransform::Axis axis) const { return _preferred[static_cast<int>(axis)]; }
    float FlexibleSize(RectTransform::Axis axis) const { return _flexible[static_cast<int>(axis)]; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Set(float& field, float value);
    void SetDirty();

    glm::vec2 _min{-1.0f};
    glm::vec2 _preferred{-1.0f};
    glm::vec2 _flexible{-1.0f};
    bool _ignoreLayout = false;
};

}  // namespace engine
