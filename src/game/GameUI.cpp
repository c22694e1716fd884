/*
 * Starts both life bars full, then updates a bar or the centre text on request, skipping any
 * widget whose handle gives nothing.
 */
#include "game/GameUI.h"

namespace game {

void GameUI::Awake() {
    RegisterInstance(*this);
}

void GameUI::Start() {
    UpdateLife(true, 1.0f);
    UpdateLife(false, 1.0f);
}

void GameUI::UpdateLife(bool enemy, float fill) {
    if (engine::Image* bar = (enemy ? enemyLife : playerLife).Get()) bar->SetFillAmount(fill);
}

void GameUI::SetUIText(std::string_view text) {
    if (engine::Text* label = uiText.Get()) label->SetText(text);
}

}  // namespace game
