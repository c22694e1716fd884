#pragma once

namespace engine {

struct PointerEventData;

// Told when a drag it received ends with the release.
class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;

protected:
    ~IEndDragHandler() = default;
};

}  // namespace engine
