#pragma once
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {
class SpriteLibrary;
}

namespace shop {

// The pictures of the shop's items by sprite name. An item with no picture (an empty name, or one
// the library cannot load) shows the placeholder, and its first look-up logs one warning naming
// the item. Without a library (no renderer) only empty names can be told apart.
class ShopIcons {
public:
    ShopIcons() = default;
    ShopIcons(engine::SpriteLibrary* sprites, engine::Sprite placeholder);

    const engine::Sprite& Get(std::string_view sprite, std::string_view item);
    const engine::Sprite& Placeholder() const { return _placeholder; }

private:
    void ReportMissing(std::string_view sprite, std::string_view item);

    engine::SpriteLibrary* _sprites = nullptr;
    engine::Sprite _placeholder;
    std::set<std::string, std::less<>> _reported;  // items already warned about
};

}  // namespace shop
