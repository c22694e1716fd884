/*
 * Finds the ship each profile has stored as selected and puts its sprite on that profile's menu
 * icons.
 */
#include "game/MainMenu.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteLibrary.h"
#include "game/GameManager.h"
#include "game/ResourcesManager.h"
#include "game/ShipTemplate.h"

namespace game {

// Both profiles are read by number: the menu shows player 1 and player 2 whatever the active one.
void MainMenu::Refresh() {
    const ResourcesManager* catalogue = ResourcesManager::Instance();
    // Icons keep their present sprite until a later Refresh finds both.
    if (!catalogue || !_sprites) return;
    const engine::Prefs& prefs = engine::Prefs::Current();
    const std::string ship1 = prefs.GetString(GameManager::ProfileKey(GameManager::SELECTED_SHIP_PREFIX, 1));
    const std::string ship2 = prefs.GetString(GameManager::ProfileKey(GameManager::SELECTED_SHIP_PREFIX, 2));
    for (const ResourcesManager::ShipEntry* ship : catalogue->Ships) {
        const ShipTemplate& data = ship->Data();
        // Ships are matched by display name, so a stored name that no ship bears leaves the icons
        // unchanged.
        if (data.displayName == ship1)
            for (const auto& icon : P1Icons)
                if (engine::Image* image = icon.Get()) image->SetSprite(_sprites->Get(data.icon));
        // Not an else: both profiles may have selected the same ship.
        if (data.displayName == ship2)
            if (engine::Image* image = P2Icon.Get()) image->SetSprite(_sprites->Get(data.icon));
    }
}

}  // namespace game
