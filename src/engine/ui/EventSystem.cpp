/*
 * Runs every pointer through the same steps each frame: Track stores position and raycast, then
 * Press, Release, Hover, Drag and Scroll act on that stored result. The Pointer record carries the
 * press, drag and hover targets from frame to frame, so a later event reaches the object chosen
 * earlier. Update first frees the fingers lifted in the last frame, then handles touches, then the
 * mouse. Raycast walks the root canvases from the top down, and the walk's visitor cuts off
 * branches that cannot be hit.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

class RaycastVisitor {
public:
    explicit RaycastVisitor(glm::vec2 point) : _point(point) {}

    // Returning false skips the branch below the node. The inverse transform is worked out only
    // for nodes that mask or can be hit, as other nodes have no use for the local point.
    bool Enter(const UiTraversal::Node& node) {
        const bool needsLocal =
            node.Masks || (node.DrawnGraphic && node.DrawnGraphic->RaycastTarget() && node.BlocksRaycasts);
        if (!needsLocal || !node.Rect) return true;
        UiAffine inverse;
        // A transform without an inverse, such as a scale of zero, leaves no area to hit, so its
        // whole branch is skipped.
        if (!node.World.Invert(inverse)) return false;
        const glm::vec2 local = inverse.Apply(_point);
        // Outside a mask nothing below it can be hit.
        if (node.Masks && !node.Rect->Rect().Contains(local)) return false;
        Graphic* graphic = node.DrawnGraphic;
        if (graphic && graphic->RaycastTarget() && node.BlocksRaycasts && graphic->HitTest(local))
            Hit = &node.Object;
        return true;
    }
    void Leave(const UiTraversal::Node&) {}

    GameObject* Hit = nullptr;  // the last in drawing order is the top-most

private:
    glm::vec2 _point;
};

}  // namespace

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // A handler that changes the selection from inside OnDeselect or OnSelect is ignored, which
    // keeps the two notifications from nesting.
    if (_selecting || object == _selected.Get()) return;
    _selecting = true;
    PointerEventData data;
    GameObject* previous = _selected.Get();
    // Stored before the handlers run, so they already see the new selection.
    _selected = object;
    ExecuteEvents::Execute<IDeselectHandler>(previous, [&data](IDeselectHandler& h) { h.OnDeselect(data); });
    ExecuteEvents::Execute<ISelectHandler>(object, [&data](ISelectHandler& h) { h.OnSelect(data); });
    _selecting = false;
}

// Answers from the raycast stored by the last Track and casts no new one, so UI that has moved
// since is noticed at the next Update.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Pointer* pointer = FindPointer(pointerId);
    return pointer && pointer->Active && pointer->Data.CurrentRaycast;
}

GameObject* EventSystem::Raycast(glm::vec2 screenPosition) {
    const std::vector<Canvas*>& canvases = Canvas::EnabledCanvases();
    // The list is sorted lowest first, so going backwards meets the top canvas first and the first
    // hit ends the search. Nested canvases are passed over because their root's walk covers them.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!(*it)->IsRootCanvas()) continue;
        RaycastVisitor visitor(screenPosition);
        UiTraversal::Walk(**it, visitor);
        if (visitor.Hit) return visitor.Hit;
    }
    return nullptr;
}

bool EventSystem::TakesPress(glm::vec2 screenPosition) const {
    GameObject* hit = Raycast(screenPosition);
    return ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit) ||
           ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) ||
           ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Update() {
    for (Pointer& pointer : _pointers) {
        if (!pointer.LiftedThisFrame) continue;
        pointer.LiftedThisFrame = false;
        pointer.Active = false;
    }
    ProcessTouches();
    ProcessMouse();
}

// Finds the active pointer with this id or starts a new one, reusing a free slot before growing
// the list. A reused slot is reset whole, so no press or hover of an earlier finger carries over.
// Growing may move the records, so a reference should not be kept across a call for another id.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    if (_pointers.capacity() == 0) _pointers.reserve(RESERVED_POINTERS);
    Pointer* free = nullptr;
    for (Pointer& pointer : _pointers) {
        // A freed slot keeps its old id, so the id counts only while the pointer is active.
        if (pointer.Active && pointer.Data.PointerId == id) return pointer;
        if (!pointer.Active && !free) free = &pointer;
    }
    if (!free) free = &_pointers.emplace_back();
    *free = Pointer{};
    free->Data.PointerId = id;
    free->Active = true;
    return *free;
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const {
    for (const Pointer& pointer : _pointers)
        if (pointer.Active && pointer.Data.PointerId == id) return &pointer;
    return nullptr;
}

void EventSystem::ProcessTouches() {
    const Input& input = Input::Current();
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        Pointer& pointer = PointerFor(touch.FingerId);
        Track(pointer, touch.Position);
        if (touch.Phase == TouchPhase::Began) Press(pointer, true);
        if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) {
            Release(pointer, true);
            // Only marked here; the next Update frees the slot, so queries later in this frame
            // still find the finger.
            pointer.LiftedThisFrame = true;
            continue;
        }
        Drag(pointer);
    }
}

void EventSystem::ProcessMouse() {
    const Input& input = Input::Current();
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    // Until the mouse does something it is not there (a phone), and must not hover the corner.
    _mouseSeen = _mouseSeen || down || up || input.MousePosition() != glm::vec2(0.0f);
    if (!_mouseSeen) return;
    Pointer& pointer = PointerFor(MOUSE_POINTER_ID);
    Track(pointer, input.MousePosition());
    // Steps reported since the last frame are added in and then cleared, so they are sent once.
    // Until the mouse is first seen they stay pending.
    pointer.Data.ScrollDelta = _pendingScroll + input.MouseScrollDelta();
    _pendingScroll = glm::vec2(0.0f);
    // Press comes before release, so a button that goes down and up within one frame still makes a
    // full click. An up without a held press is ignored.
    if (down) Press(pointer, false);
    if (up && pointer.Held) Release(pointer, false);
    Hover(pointer, pointer.Data.CurrentRaycast.Get());
    Drag(pointer);
    Scroll(pointer);
}

void EventSystem::Track(Pointer& pointer, glm::vec2 position) {
    PointerEventData& data = pointer.Data;
    // A new finger is not held yet, so its first position does not count as a jump from the
    // record's initial one. The mouse moves without being held, so its delta is always taken.
    data.Delta =
        pointer.Held || data.PointerId == MOUSE_POINTER_ID ? position - data.Position : glm::vec2(0.0f);
    data.Position = position;
    data.CurrentRaycast = Raycast(position);
}

void EventSystem::Press(Pointer& pointer, bool isTouch) {
    PointerEventData& data = pointer.Data;
    GameObject* hit = data.CurrentRaycast.Get();
    pointer.Held = true;
    data.EligibleForClick = true;
    data.Delta = glm::vec2(0.0f);
    data.Dragging = false;
    data.PressPosition = data.Position;
    // A press anywhere but on the selection deselects it (ends a text edit).
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != _selected.Get())
        SetSelectedGameObject(nullptr);
    // A finger has no hover before it lands, so the enter event is sent here, ahead of
    // pointer-down.
    if (isTouch) Hover(pointer, hit);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that only handles clicks is remembered as pressed too, otherwise Release would
    // have nothing to match the click against.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data.PointerPress = pressed;
    data.RawPointerPress = hit;
    data.PointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Release(Pointer& pointer, bool isTouch) {
    PointerEventData& data = pointer.Data;
    GameObject* pressed = data.PointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                              [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click handler is looked up again under the release point and must be the pressed object
    // itself. If a child took the pointer-down and only its parent handles clicks, no click is
    // sent.
    GameObject* clickHandler =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.CurrentRaycast.Get());
    if (pressed && pressed == clickHandler && data.EligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // Dragging is still set during the pointer-up and click above. An object that is both pressed
    // and dragged can get its click after a drag, and its handler can tell by this flag.
    if (data.Dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.PointerDrag.Get(),
                                                [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Cleared only after the handlers have run, since they are handed this data.
    pointer.Held = false;
    data.Dragging = false;
    data.EligibleForClick = false;
    data.PointerPress.Reset();
    data.RawPointerPress.Reset();
    data.PointerDrag.Reset();
    if (isTouch) Hover(pointer, nullptr);
}

void EventSystem::Drag(Pointer& pointer) const {
    PointerEventData& data = pointer.Data;
    GameObject* dragged = data.PointerDrag.Get();
    if (!pointer.Held || !dragged) return;
    // With the default threshold of 10, a press at (100, 100) that reaches (106, 108) has moved
    // exactly 10 pixels and starts the drag.
    if (!data.Dragging && glm::length(data.Position - data.PressPosition) >= _dragThreshold) {
        ExecuteEvents::Execute<IBeginDragHandler>(dragged,
                                                  [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.Dragging = true;
    }
    if (!data.Dragging) return;
    // The drag belongs to another object than the press: the press ends without a click.
    if (GameObject* pressed = data.PointerPress.Get(); pressed && pressed != dragged) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.EligibleForClick = false;
        // Forgetting the press keeps this block from running again next frame and Release from
        // sending a second pointer-up.
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
    }
    // Also reached in the frame the drag begins, so OnDrag can directly follow OnBeginDrag.
    if (data.IsPointerMoving())
        ExecuteEvents::Execute<IDragHandler>(dragged, [&data](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Scroll(Pointer& pointer) {
    PointerEventData& data = pointer.Data;
    if (data.ScrollDelta == glm::vec2(0.0f)) return;
    GameObject* target = ExecuteEvents::GetEventHandler<IScrollHandler>(data.CurrentRaycast.Get());
    ExecuteEvents::Execute<IScrollHandler>(target, [&data](IScrollHandler& h) { h.OnScroll(data); });
}

// Compares the nearest enter handlers, not the raw hits, so moving between children of one handler
// sends nothing. The old object is told of the exit before the new one is entered; a null target
// only exits.
void EventSystem::Hover(Pointer& pointer, GameObject* target) {
    PointerEventData& data = pointer.Data;
    GameObject* entered = ExecuteEvents::GetEventHandler<IPointerEnterHandler>(target);
    GameObject* previous = data.PointerEnter.Get();
    if (entered == previous) return;
    data.PointerEnter = entered;
    ExecuteEvents::Execute<IPointerExitHandler>(previous,
                                                [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
    ExecuteEvents::Execute<IPointerEnterHandler>(
        entered, [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

}  // namespace engine
