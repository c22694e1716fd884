#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAffine.h"

namespace engine {

// Walks a canvas's active hierarchy in drawing order (parents before children, siblings in
// order), composing each node's screen placement and its canvas groups' effect on the way down.
// Drawing and raycasting share it so that what is hit is exactly what is drawn.
//
// The visitor has `bool Enter(const UiTraversal::Node&)`, false to skip the node's children, and
// `void Leave(const UiTraversal::Node&)`, called after the children of a node it entered.
class UiTraversal {
public:
    struct Node {
        GameObject& Object;
        RectTransform* Rect;    // null for a plain transform
        Graphic* DrawnGraphic;  // the enabled graphic, if any
        bool Masks;             // an enabled RectMask2D clips the children
        UiAffine World;
        float Alpha;
        bool BlocksRaycasts;
    };

    template <class Visitor>
    static void Walk(const Canvas& canvas, Visitor& visitor) {
        GameObject& object = canvas.gameObject();
        const Node root =
            Make(object, UiAffine::FromMatrix(canvas.transform().LocalToWorldMatrix()), 1.0f, true);
        if (!visitor.Enter(root)) return;
        VisitChildren(root, visitor);
        visitor.Leave(root);
    }

private:
    template <class Visitor>
    static void VisitChildren(const Node& parent, Visitor& visitor) {
        for (Transform* child : parent.Object.transform().Children()) {
            GameObject& object = child->gameObject();
            if (!object.ActiveSelf()) continue;
            const Node node = Make(object, parent.World.Then(UiAffine::FromLocal(*child)), parent.Alpha,
                                   parent.BlocksRaycasts);
            if (!visitor.Enter(node)) continue;
            VisitChildren(node, visitor);
            visitor.Leave(node);
        }
    }

    static Node Make(GameObject& object, const UiAffine& world, float alpha, bool blocks) {
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
            alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
            blocks =
                group->IgnoreParentGroups() ? group->BlocksRaycasts() : blocks && group->BlocksRaycasts();
        }
        Graphic* graphic = object.GetComponent<Graphic>();
        const RectMask2D* mask = object.GetComponent<RectMask2D>();
        return {object,
                object.GetComponent<RectTransform>(),
                graphic && graphic->Enabled() ? graphic : nullptr,
                mask && mask->Enabled(),
                world,
                alpha,
                blocks};
    }
};

}  // namespace engine
