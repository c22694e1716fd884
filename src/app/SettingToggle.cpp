/*
 * Flips a stored setting and shows its state: Flip writes and saves, while the caption and colour
 * follow through Refresh, run on enabling and by the change event.
 */
#include "app/SettingToggle.h"

#include "engine/prefs/Prefs.h"
#include "ui/Theme.h"

namespace app {

void SettingToggle::Flip() {
    if (!_setting) return;
    data::SavedBool& setting = _setting();
    setting.SetValue(!setting.Value());
    engine::Prefs::Current().Save();
}

void SettingToggle::OnEnable() {
    if (_changed) _changed->Subscribe<&SettingToggle::Refresh>(this);
    // Catches up with changes made while the toggle was disabled and unsubscribed.
    Refresh();
}

void SettingToggle::OnDisable() {
    if (_changed) _changed->Unsubscribe<&SettingToggle::Refresh>(this);
}

void SettingToggle::Refresh() {
    if (!_setting) return;
    const bool on = _setting().Value();
    if (engine::Text* caption = _caption.Get()) caption->SetText(_label + (on ? ": ON" : ": OFF"));
    if (engine::Image* face = _face.Get()) face->SetColor(on ? ui::Theme::SUCCESS : ui::Theme::PANEL_LIGHT);
}

}  // namespace app
