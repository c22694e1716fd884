#include "game/PauseMenu.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/Ship.h"

namespace game {

namespace {

bool MatchInProgress() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->MatchInProgress();
}

}  // namespace

void PauseMenu::Pause() {
    if (_open || !MatchInProgress()) return;
    Show(true);
}

void PauseMenu::Resume() {
    if (_open) Show(false);
}

void PauseMenu::QuitToMenu() {
    Resume();
    if (GameManager* manager = GameManager::Instance()) manager->QuitMatch();
}

void PauseMenu::Update() {
    HoldShips(engine::Time::Current().Paused());
    // A match that ended under the pause (quit from elsewhere) takes the pause with it.
    if (_open && !MatchInProgress()) Resume();
    const engine::Input& input = engine::Input::Current();
    if (input.KeyboardTakenByUi() || !input.GetKeyDown(engine::KeyCode::Escape)) return;
    if (_open)
        Resume();
    else
        Pause();
}

void PauseMenu::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Pause();
}

void PauseMenu::OnDisable() {
    Resume();
    HoldShips(false);
}

// The ships sit out exactly the paused frames (this runs before them): a ready weapon would fire
// into the still scene, and a ship resting on its marker steers by a division by the frame's time.
void PauseMenu::HoldShips(bool hold) {
    if (hold == _shipsHeld) return;
    _shipsHeld = hold;
    if (const GameManager* manager = GameManager::Instance())
        for (Ship* ship : {manager->PlayerShip.Get(), manager->EnemyShip.Get()})
            if (ship) ship->SetEnabled(!hold);
}

void PauseMenu::Show(bool open) {
    _open = open;
    engine::Time::Current().SetPaused(open);
    if (engine::GameObject* screen = panel.Get()) screen->SetActive(open);
    if (TouchArea* area = touchArea.Get()) area->SetEnabled(!open);
    if (!open) return;
    for (const engine::Handle<PlayerTouchArea>& pad : _pads)
        if (PlayerTouchArea* area = pad.Get()) area->StopTouch();
}

}  // namespace game
