#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"

namespace app {

// The player has one name, kept under two keys: the pilot name the settings edit and the match
// shows, and the display name of the avatar editor. This keeps them in step: whichever editor
// changes the name writes both, and at start an install that knows only the pilot name (from
// before the avatar editor) takes it as its display name.
//
// Wiring: set the settings' name field, and bind its OnEndEdit to OnSettingsNameEdited after the
// settings manager's own handler.
class PlayerNameLink final : public engine::Component {
public:
    void SetSettingsField(engine::InputField* field) { _settingsField = field; }
    // The settings manager has stored (or refused) the typed name: the display name follows.
    void OnSettingsNameEdited(const std::string& typed);

    // After the first-play set-up has stored the first pilot name.
    int ExecutionOrder() const override { return START_ORDER; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int START_ORDER = 100;

    void OnDisplayNameChanged(const std::string& name);

    engine::Handle<engine::InputField> _settingsField;
};

}  // namespace app
