#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The in-match HUD: one filled life bar per ship and the big centre text.
class GameUI final : public engine::Component, public engine::Singleton<GameUI> {
public:
    // Scene references.
    void SetUiTextLabel(engine::Text* text) { uiText = text; }
    void SetPlayerLife(engine::Image* image) { playerLife = image; }
    void SetEnemyLife(engine::Image* image) { enemyLife = image; }

    // `fill` is the life left, 0 to 1.
    void UpdateLife(bool enemy, float fill);
    void SetUIText(std::string_view text);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Handle<engine::Text> uiText;
    engine::Handle<engine::Image> playerLife;
    engine::Handle<engine::Image> enemyLife;
};

}  // namespace game
