#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace engine {
class SpriteLibrary;
}

namespace game {

// The main menu's ship icons of both profiles, refreshed whenever the menu shows, so they follow
// the shop's selections.
class MainMenu final : public engine::Component {
public:
    // Scene references.
    std::vector<engine::Handle<engine::Image>> P1Icons;
    engine::Handle<engine::Image> P2Icon;
    // Where ship icons are looked up by name; the renderer owns it.
    void SetSprites(engine::SpriteLibrary* sprites) { _sprites = sprites; }

protected:
    void Start() override { Refresh(); }
    void OnEnable() override { Refresh(); }

private:
    void Refresh();

    engine::SpriteLibrary* _sprites = nullptr;
};

}  // namespace game
