#pragma once

namespace engine {

struct PointerEventData;

// Told when its object stops being the selected one (a press elsewhere).
class IDeselectHandler {
public:
    virtual void OnDeselect(PointerEventData& eventData) = 0;

protected:
    ~IDeselectHandler() = default;
};

}  // namespace engine
