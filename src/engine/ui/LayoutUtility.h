#pragma once

namespace engine {

class RectTransform;

// The sizes a layout reads from one element: its layout element's overrides where set, else what
// its layout group computed, else its graphic's natural size (a sprite's or a text's).
class LayoutUtility {
public:
    struct Sizes {
        float Min = 0.0f;
        float Preferred = 0.0f;  // never below Min
        float Flexible = 0.0f;
    };

    static Sizes GetSizes(const RectTransform& rect, int axis);
    static float GetMinSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).Min; }
    static float GetPreferredSize(const RectTransform& rect, int axis) {
        return GetSizes(rect, axis).Preferred;
    }
    static float GetFlexibleSize(const RectTransform& rect, int axis) {
        return GetSizes(rect, axis).Flexible;
    }
};

}  // namespace engine
