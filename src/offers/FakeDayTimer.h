#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Text.h"

namespace offers {

// The time left until midnight UTC, "hh:mm:ss", rewritten every frame from the engine's wall
// clock: the special offers' "new deals in" line.
//
// Wiring: put it on the text label it writes.
class FakeDayTimer final : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    // The text for a UTC time of day: 16:54:51 gives "07:05:09", midnight "00:00:00".
    static std::string TimeLeftText(const engine::TimeSpan& timeOfDay);

    engine::Handle<engine::Text> _text;
};

}  // namespace offers
