#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace offers {
class ProgressBarHandler;
}  // namespace offers

namespace app {

// The main menu's bar of the gold toward the cheapest ship or weapon not owned yet, so a player
// sees what the next matches buy. Refreshed whenever the menu shows: gold only changes elsewhere
// (a match, the shop), and coming back from there shows the menu again.
class NextUnlockProgress final : public engine::Component {
public:
    static constexpr const char* ALL_OWNED_TEXT = "Everything unlocked!";

    engine::Handle<offers::ProgressBarHandler> Bar;

    void Refresh() const;

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace app
