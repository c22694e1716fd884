/*
 * Gathers the gold check, the purchase and the null-tolerant UI writes that shop screens share.
 * Purchase builds on CanAfford, then marks ownership, pays, saves, and only then starts the
 * counter and sound. Redrawing the tiles is left to the caller, through RefreshAllItems.
 */
#include "shop/ShopActions.h"
#include "game/GameSounds.h"

#include "engine/platform/HapticPreset.h"
#include "engine/prefs/Prefs.h"
#include "game/GameManager.h"
#include "game/HapticsManager.h"
#include "shop/ShopMenu.h"

namespace shop {

namespace {

// The ownership marker of an item: 1 under its display name.
constexpr int OWNED_MARKER = 1;

}  // namespace

bool CanAfford(int price) {
    const game::GameManager* manager = game::GameManager::Instance();
    return manager && manager->Gold() >= price;
}

bool Purchase(std::string_view itemName, int price, bool owned) {
    if (owned || !CanAfford(price)) return false;  // no GameManager affords nothing
    PlayLightHaptic();
    // CanAfford has just returned true, which it does only when an instance exists, so the
    // dereference needs no check of its own.
    game::GameManager& manager = *game::GameManager::Instance();
    // Read before the payment, as the counter needs the old balance to roll from: with 500 gold
    // and a price of 120 it starts at 500 while the balance is already 380.
    const int goldBefore = manager.Gold();
    // The marker goes first so that the payment's save carries both: a kill can never leave the
    // gold paid and the item not owned.
    engine::Prefs& store = engine::Prefs::Current();
    store.SetInt(itemName, OWNED_MARKER);
    manager.AddGold(-price);
    store.Save();
    manager.RollGoldCounter(goldBefore);
    game::GameSounds::Purchase();
    return true;
}

void PlayLightHaptic() {
    if (game::HapticsManager* haptics = game::HapticsManager::Instance())
        haptics->PlayHaptic(engine::HapticPreset::LightImpact);
}

void RefreshAllItems() {
    if (ShopMenu* menu = ShopMenu::Instance()) menu->UpdateAllItems();
}

const engine::Sprite& ItemIcon(std::string_view sprite, std::string_view item) {
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no menu.
    static const engine::Sprite none;
    ShopMenu* menu = ShopMenu::Instance();
    return menu ? menu->Icons().Get(sprite, item) : none;
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Handle<engine::Text>& label, std::string_view text) {
    if (engine::Text* l = label.Get()) l->SetText(text);
}

void SetFill(const engine::Handle<engine::Image>& bar, float amount) {
    if (engine::Image* image = bar.Get()) image->SetFillAmount(amount);
}

void ShowButton(const engine::Handle<engine::Button>& button, bool shown, bool interactable) {
    engine::Button* b = button.Get();
    if (!b) return;
    // Both states are written even when hiding, so a hidden button does not keep an outdated
    // interactable flag.
    b->gameObject().SetActive(shown);
    b->SetInteractable(interactable);
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

}  // namespace shop
