#pragma once
#include <string>

#include "data/SavedBool.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

// A button that flips one stored on/off setting and shows it ("Music: ON"). It follows the
// setting's change event while enabled, so it stays right whoever changes the setting.
//
// Wiring: set the setting, its event, the caption and the face before the button wakes, and bind
// the button's click to Flip.
class SettingToggle final : public engine::Component {
public:
    using Setting = data::SavedBool& (*)();

    void SetSetting(Setting setting, engine::Event<>& changed) {
        _setting = setting;
        _changed = &changed;
    }
    void SetCaption(engine::Text& caption, std::string label) {
        _caption = caption;
        _label = std::move(label);
    }
    void SetFace(engine::Image& face) { _face = face; }

    // Writes the opposite value, to the file at once so it survives a kill.
    void Flip();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    Setting _setting = nullptr;
    engine::Event<>* _changed = nullptr;
    engine::Handle<engine::Text> _caption;
    std::string _label;
    engine::Handle<engine::Image> _face;
};

}  // namespace app
