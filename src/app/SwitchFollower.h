#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "ui/UISwitch.h"

namespace app {

// On a settings switch: slides it to the stored state whenever `changed` announces a write, and
// when its screen comes back, so the switch shows the setting whichever control changed it (the
// quick settings window, the haptics manager).
template <class... Args>
class SwitchFollower final : public engine::Component {
public:
    void Follow(engine::Event<Args...>& changed, bool (*stored)()) {
        _changed = &changed;
        _stored = stored;
    }

protected:
    void OnEnable() override {
        if (!_changed) return;
        _changed->template Subscribe<&SwitchFollower::OnChanged>(this);
        Sync();
    }
    void OnDisable() override {
        if (_changed) _changed->template Unsubscribe<&SwitchFollower::OnChanged>(this);
    }

private:
    void OnChanged(Args...) { Sync(); }
    void Sync() {
        ui::UISwitch* toggle = this->gameObject().template GetComponent<ui::UISwitch>();
        const bool stored = _stored();
        // The switch raises its event on every set, even to the same state: set only on a change.
        if (toggle && toggle->GetState() != stored) toggle->SetState(stored, true);
    }

    engine::Event<Args...>* _changed = nullptr;
    bool (*_stored)() = nullptr;
};

}  // namespace app
