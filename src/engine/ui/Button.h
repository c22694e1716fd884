#pragma once
#include "engine/events/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises OnClick when clicked while interactable.
class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
