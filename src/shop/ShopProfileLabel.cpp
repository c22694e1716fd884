/*
 * Rebuilds the label text on each enabling; a selected profile of 2 reads "Profile 2".
 */
#include "shop/ShopProfileLabel.h"

#include <string>

#include "game/SettingsManager.h"

namespace shop {

void ShopProfileLabel::OnEnable() {
    if (engine::Text* text = label.Get())
        text->SetText(std::string(PREFIX) + std::to_string(game::SettingsManager::SelectedProfile()));
}

}  // namespace shop
