#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

// Turns this frame's touches (each finger a pointer) and mouse (one more pointer) into UI events.
// Each pointer is raycast against the raycast-target graphics of the enabled canvases, top-most
// first (higher sort order, then later in drawing order), skipping branches whose canvas groups
// do not block raycasts. A press goes to the nearest pointer-down handler above the hit, the
// release to the same object, and a click follows when the release is over the object that took
// the press. A press that moves past the drag threshold becomes a drag of the nearest drag handler
// above the hit; if that is another object (a scroll view around a button), the pressed object
// gets its pointer-up at once and no click.
//
// Without an event system in the loaded scenes nothing in the UI can be pressed.
class EventSystem final : public Component, public Singleton<EventSystem> {
public:
    static constexpr int MOUSE_POINTER_ID = -1;
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;  // pixels
    static constexpr size_t RESERVED_POINTERS = 11;

    static EventSystem* Current() { return Instance(); }

    float PixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(float pixels) { _dragThreshold = pixels; }

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Tells the old selection it is deselected and the new one it is selected.
    void SetSelectedGameObject(GameObject* object);

    // Whether the pointer (the mouse, or a finger by id) is over a UI raycast target. A finger
    // that lifted this frame still counts.
    bool IsPointerOverGameObject(int pointerId = MOUSE_POINTER_ID) const;
    // The top-most raycast target at a screen point (pixels, origin bottom-left), or null.
    static GameObject* Raycast(glm::vec2 screenPosition);
    // Whether a press at a screen point goes to the UI: the top-most raycast target there, or an
    // object above it, takes pointer-down, click or drag events (a button, even a non-interactable
    // one, a text field, a scroll view). A graphic that only stops raycasts (a backdrop, a HUD
    // panel) takes no press.
    bool TakesPress(glm::vec2 screenPosition) const;

    // Mouse wheel steps for this frame, sent to the scroll handler under the mouse. Input has no
    // wheel, so the platform layer reports it here.
    void AddScrollDelta(glm::vec2 delta) { _pendingScroll += delta; }

protected:
    int ExecutionOrder() const override { return -1000; }
    void Awake() override { RegisterInstance(*this, Duplicate::DestroyComponent); }
    void Update() override;

private:
    struct Pointer {
        PointerEventData Data;
        bool Active = false;
        bool Held = false;
        bool LiftedThisFrame = false;
    };

    Pointer& PointerFor(int id);
    const Pointer* FindPointer(int id) const;
    void ProcessTouches();
    void ProcessMouse();
    void Track(Pointer& pointer, glm::vec2 position);
    void Press(Pointer& pointer, bool isTouch);
    void Release(Pointer& pointer, bool isTouch);
    void Drag(Pointer& pointer) const;
    void Scroll(Pointer& pointer);
    void Hover(Pointer& pointer, GameObject* target);

    std::vector<Pointer> _pointers;
    Handle<GameObject> _selected;
    float _dragThreshold = DEFAULT_DRAG_THRESHOLD;
    glm::vec2 _pendingScroll{0.0f};
    bool _mouseSeen = false;
    bool _selecting = false;
};

}  // namespace engine
