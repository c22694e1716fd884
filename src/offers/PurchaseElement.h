#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "offers/PurchaseFX.h"

namespace engine {
class Sprite;
class SpriteLibrary;
}  // namespace engine

namespace offers {

class PurchaseConfig;

// The tile (or single button) of one offer: writes its title, quantities, percent off, price and
// old price, shows its picture and price icon, keeps the buy button clickable only while the
// player can pay (or sends them to the currency shop instead), switches the decorations of a
// once-only offer once bought, and hands a paid deal to VantorIAPManager. While enabled it follows
// both balances, so a price turns red the moment the player can no longer pay it.
//
// Every reference is optional: a step whose element is missing (or destroyed) skips itself. The
// references are authored before the tile wakes (the price label's colour is read then), and the
// button's click is bound to OnClick by whoever builds the tile. Tiles of rewarded-video offers
// hide themselves.
class PurchaseElement final : public engine::Component {
public:
    static constexpr const char* DEFAULT_PLACEMENT = "Shop";
    // The price's colour while the player cannot pay it.
    static constexpr glm::vec4 CANNOT_PAY_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr const char* NO_MANAGER_ERROR = "no VantorIAPManager in the loaded scenes";

    const PurchaseConfig* Config = nullptr;
    // The analytics source of the spending and of the rewards.
    std::string Placement = DEFAULT_PLACEMENT;
    engine::Handle<engine::Text> Price;
    engine::Handle<engine::Text> Title;
    // May be the same label as SoftCurrencyQuantity: the currency an offer does not grant then
    // leaves it alone, and an offer granting both shows the soft quantity.
    engine::Handle<engine::Text> HardCurrencyQuantity;
    engine::Handle<engine::Text> SoftCurrencyQuantity;
    engine::Handle<engine::Text> SkipItCurrencyQuantity;
    // Every image shows the offer's picture.
    std::vector<engine::Handle<engine::Image>> Icon;
    engine::Handle<engine::Button> PurchaseButton;
    engine::Handle<PurchaseFX> FX;
    // Keeps the button clickable while the player cannot pay; a click then opens the shop where
    // the price is earned.
    bool BackToShopWhenNotEnough = false;
    engine::Handle<engine::Text> PercentOff;
    engine::Handle<engine::Text> OldPrice;
    // The soft, hard or video icon; hidden for an offer without one.
    engine::Handle<engine::Image> CurrencyIcon;
    // Shown while a once-only offer is bought, and while it is not.
    std::vector<engine::Handle<engine::GameObject>> PurchasedParent;
    std::vector<engine::Handle<engine::GameObject>> NonPurchasedParent;

    // Where the pictures come from; none (no renderer) leaves every image's sprite as it is.
    void SetSprites(engine::SpriteLibrary* sprites) { _sprites = sprites; }

    // The buy button's click: pays when the player can, else leads to the shop when told to.
    void OnClick();
    // Shows `config` (null: none) and refreshes.
    void SetConfig(const PurchaseConfig* config);
    // Rewrites the whole tile; also the handler of the store's balance changes.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void RefreshPrice();
    void RefreshQuantities() const;
    void RefreshPictures();
    void RefreshCurrencyIcon();
    void RefreshBoughtState() const;
    // `paid` is the deal the continuation was made for, even if the tile shows another one by now.
    void OnPurchaseDone(const PurchaseConfig& paid);
    void OnSingleRVDone();
    void PlayFX(bool success) const;
    // Null without a sprite library.
    const engine::Sprite* FindSprite(std::string_view name) const;

    glm::vec4 _initialColor{1.0f};
    engine::SpriteLibrary* _sprites = nullptr;
    bool _noManagerReported = false;
};

}  // namespace offers
