#pragma once
#include "engine/core/Component.h"

namespace app {

// On the haptics switch: slides it to the state the haptics manager announces, so the switch
// shows the stored setting whichever control changed it.
class HapticsSwitchFollower final : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow(bool enabled);
};

}  // namespace app
