#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/Popup.h"

namespace game {

// Pops a simple popup's content in each time the popup opens: a Popup shows in one frame through
// its group, and its card springs from a little smaller to its size with an overshoot, on real
// time. Wiring: on the popup's object, with Content set to its card.
class PopupContentPop final : public engine::Component {
public:
    static constexpr float START_SCALE = 0.8f;
    static constexpr float SECONDS = 0.25f;

    engine::Handle<engine::RectTransform> Content;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pop();

    engine::Handle<Popup> _popup;
    engine::Tween _pop;
};

}  // namespace game
