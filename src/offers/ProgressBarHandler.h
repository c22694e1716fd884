#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace offers {

// A progress bar with its "current/needed" text, and a decoration shown once it is full.
//
// Wiring: a slider from 0 to 1, its label and, optionally, the full-bar decoration; whoever knows
// the amounts calls Set (or SetMaxed once there is nothing left to reach).
class ProgressBarHandler final : public engine::Component {
public:
    engine::Handle<engine::Text> ProgressText;
    engine::Handle<engine::Slider> Slider;
    engine::Handle<engine::GameObject> ProgressFull;

    void Set(int current, int needed);
    // A full bar with `s` for its text.
    void SetMaxed(std::string_view s);

private:
    void Show(std::string_view text, float value, bool full) const;
};

}  // namespace offers
