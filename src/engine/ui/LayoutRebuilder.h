#pragma once
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class ContentSizeFitter;
class LayoutGroup;
class RectTransform;

// Runs layout passes. Changes that affect a layout (sizes, layout properties, texts, children)
// mark the outermost layout root above them; the canvases rebuild the marked roots once per
// frame before drawing. Code that needs the result at once (a scroll view jumping to a block)
// forces it.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void RebuildDirty();

private:
    struct Node {
        RectTransform* Rect;
        LayoutGroup* Group;
        ContentSizeFitter* Fitter;
    };
    static void Collect(RectTransform& rect);
    static bool IsController(const RectTransform& rect);
    static bool HasGroup(const RectTransform& rect);

    static inline bool _rebuilding = false;
    static inline std::vector<Node> _nodes;
    static inline std::vector<Handle<RectTransform>> _dirty;
    static inline std::vector<Handle<RectTransform>> _processing;
};

}  // namespace engine
