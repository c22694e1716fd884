#pragma once
#include <string_view>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace shop {

// A shop tile: the item's icon and price, whether the player owns it, can afford it and has it
// selected. Tiles keep no state of their own; every refresh recomputes them from the store.
class ShopItem : public engine::Component {
public:
    // The tile's bump when its item has just been bought.
    static constexpr glm::vec3 BOUGHT_PUNCH{0.15f, 0.15f, 0.0f};
    static constexpr float BOUGHT_PUNCH_SECONDS = 0.4f;
    static constexpr int BOUGHT_PUNCH_VIBRATO = 10;
    static constexpr float BOUGHT_PUNCH_ELASTICITY = 0.6f;

    // Scene references.
    void SetIcon(engine::Image* image) { icon = image; }
    void SetFrame(engine::Image* image) { frame = image; }
    void SetFrameUnlocked(engine::Sprite sprite) { frameUnlocked = std::move(sprite); }
    void SetFrameLocked(engine::Sprite sprite) { frameLocked = std::move(sprite); }
    void SetPriceIcon(engine::GameObject* object) { priceIcon = object; }
    void SetPriceIconBG(engine::Image* image) { priceIconBG = image; }
    void SetPriceTxt(engine::Text* text) { priceTxt = text; }
    void SetSelectedIcon(engine::Image* image) { selectedIcon = image; }

    // Fills the parts that never change (icon, price); the screen calls it once.
    virtual void Init() {}
    // The tile's button.
    virtual void OnClick() {}
    // Recomputes selection and lock from the store.
    virtual void UpdateItem() {}
    // Price display shown while `locked`, dimmed while the gold does not cover `price`; the locked
    // or unlocked frame; the icon as a black silhouette while locked.
    virtual void SetLock(bool locked, int price);
    // The display name of the item this tile sells.
    virtual std::string_view ItemName() const { return {}; }

    // Punches the tile's scale; a punch still running ends first.
    void PlayBought();

protected:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Image> frame;
    engine::Sprite frameUnlocked;
    engine::Sprite frameLocked;
    engine::Handle<engine::GameObject> priceIcon;
    engine::Handle<engine::Image> priceIconBG;
    engine::Handle<engine::Text> priceTxt;
    engine::Handle<engine::Image> selectedIcon;

private:
    engine::Tween _boughtPunch;
};

}  // namespace shop
