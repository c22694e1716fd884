/*
 * Turns sprite names into pictures for tiles and popups. Get tries the library and falls back to
 * the placeholder, while ReportMissing remembers which items have been warned about.
 */
#include "shop/ShopIcons.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace shop {

ShopIcons::ShopIcons(engine::SpriteLibrary* sprites, engine::Sprite placeholder)
    : _sprites(sprites), _placeholder(std::move(placeholder)) {}

// The result may refer to a member of this object, so it must not be kept longer than the object
// lives.
const engine::Sprite& ShopIcons::Get(std::string_view sprite, std::string_view item) {
    if (sprite.empty()) {
        ReportMissing(sprite, item);
        return _placeholder;
    }
    if (!_sprites) return _placeholder;
    const engine::Sprite& found = _sprites->Get(sprite);
    if (found) return found;
    ReportMissing(sprite, item);
    return _placeholder;
}

void ShopIcons::ReportMissing(std::string_view sprite, std::string_view item) {
    // The set is keyed by item, not by sprite, so two items lacking the same picture each get
    // their warning.
    if (!_reported.emplace(item).second) return;
    const std::string message =
        sprite.empty() ? std::string("no icon set; the shop shows a placeholder")
                       : "no icon picture \"" + std::string(sprite) + "\"; the shop shows a placeholder";
    engine::Log::Warning(message, "Shop item '" + std::string(item) + "'");
}

}  // namespace shop
