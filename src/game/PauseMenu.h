#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/PlayerTouchArea.h"
#include "game/TouchArea.h"

namespace game {

// The match's pause: Escape, losing the focus or a hidden window stops the match behind the pause
// screen; Resume (or Escape again) carries on exactly where it stopped, "Quit to menu" abandons
// the match. Regaining the focus does not resume: the player does.
//
// The pause is the engine's own factor on scaled time, never the time scale: the "FINISH!" freeze
// and an ad screen keep setting and restoring the scale as they do, and a pause over them leaves
// the scale they own untouched. While paused the touch pads take nothing: a drag on the way ends
// at the pause and no tap reaches a pad (no weapon switch).
class PauseMenu final : public engine::Component {
public:
    // Scene references: the screen shown while paused (not this component's object, which keeps
    // listening while the screen is hidden), the playfield's touch input and the pads it feeds.
    void SetPanel(engine::GameObject* object) { panel = object; }
    void SetTouchArea(TouchArea* area) { touchArea = area; }
    void SetPads(std::vector<engine::Handle<PlayerTouchArea>> pads) { _pads = std::move(pads); }

    bool IsOpen() const { return _open; }
    // Only while a match is on and its result is not shown; again while open it does nothing.
    void Pause();
    void Resume();
    // The "Quit to menu" button: closes the pause and abandons the match (GameManager::QuitMatch).
    void QuitToMenu();

    // Before the ships, so that they sit out the paused frames.
    int ExecutionOrder() const override { return -200; }

protected:
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    // Going away mid-pause must not leave the game paused.
    void OnDisable() override;

private:
    void Show(bool open);
    void HoldShips(bool hold);

    engine::Handle<engine::GameObject> panel;
    engine::Handle<TouchArea> touchArea;
    std::vector<engine::Handle<PlayerTouchArea>> _pads;
    bool _open = false;
    bool _shipsHeld = false;
};

}  // namespace game
