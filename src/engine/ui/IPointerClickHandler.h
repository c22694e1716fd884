#pragma once

namespace engine {

struct PointerEventData;

// Receives a release over the same object that took the press, unless the press became a drag.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

}  // namespace engine
