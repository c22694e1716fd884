#pragma once
#include "engine/core/Component.h"

namespace engine {

// Sizes its own rect to its content's minimum or preferred size on either axis (a scroll view's
// content growing with its layout group, a label growing with its text).
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return _fit[0]; }
    void SetHorizontalFit(FitMode mode) { SetFit(0, mode); }
    FitMode VerticalFit() const { return _fit[1]; }
    void SetVerticalFit(FitMode mode) { SetFit(1, mode); }

    // Called by the layout rebuild, before the object's own layout group places its children.
    void SetLayout(int axis);

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void SetFit(int axis, FitMode mode);
    void SetDirty();

    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
