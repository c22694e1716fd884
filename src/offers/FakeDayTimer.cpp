/*
 * Counts down to the next UTC midnight by taking the time of day from 24 hours, and writes the
 * result to the label that Awake looked up.
 */
#include "offers/FakeDayTimer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/format/NumberText.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace offers {

std::string FakeDayTimer::TimeLeftText(const engine::TimeSpan& timeOfDay) {
    // A whole day left reads as its components: 24 hours has none left over.
    const engine::TimeSpan left = engine::TimeSpan::FromHours(24.0) - timeOfDay;
    return engine::NumberText::TwoDigits(left.Hours()) + ":" + engine::NumberText::TwoDigits(left.Minutes()) +
           ":" + engine::NumberText::TwoDigits(left.Seconds());
}

void FakeDayTimer::Awake() {
    _text = gameObject().GetComponent<engine::Text>();
}

void FakeDayTimer::Update() {
    // The handle is resolved every frame, so a label that is gone just skips the write.
    if (engine::Text* text = _text.Get()) text->SetText(TimeLeftText(engine::DateTime::UtcNow().TimeOfDay()));
}

}  // namespace offers
