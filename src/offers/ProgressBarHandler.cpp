#include "offers/ProgressBarHandler.h"

#include <string>

namespace offers {

void ProgressBarHandler::Set(int current, int needed) {
    // Nothing needed counts as reached: a full bar. The quotient would be an infinity or not a
    // number, and 0/0 would leave the bar empty.
    const float value = needed == 0 ? 1.0f : static_cast<float>(current) / static_cast<float>(needed);
    Show(std::to_string(current) + "/" + std::to_string(needed), value, current >= needed);
}

void ProgressBarHandler::SetMaxed(std::string_view s) {
    Show(s, 1.0f, true);
}

void ProgressBarHandler::Show(std::string_view text, float value, bool full) const {
    if (engine::Text* label = ProgressText.Get()) label->SetText(text);
    if (engine::Slider* slider = Slider.Get()) slider->SetValue(value);
    if (engine::GameObject* decoration = ProgressFull.Get()) decoration->SetActive(full);
}

}  // namespace offers
