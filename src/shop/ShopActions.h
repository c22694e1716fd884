#pragma once
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// What the shop's tiles and popups share: the gold check, the purchase record, the light haptic
// of every shop action, item icons, and writes through scene references (each does nothing when
// its reference is missing).
namespace shop {

// An owned item's icon in full colour; one not yet owned as a black silhouette.
constexpr glm::vec4 OWNED_ICON_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 LOCKED_ICON_COLOR{0.0f, 0.0f, 0.0f, 1.0f};

// The player's gold covers `price` (equal gold is enough).
bool CanAfford(int price);
// Pays `price` and records `itemName` as owned in the store, both in one save made at once, and
// runs the gold counter down to the new balance. Refuses (false) an item
// already `owned` or one the gold does not cover, so no stale button can charge twice or overdraw.
bool Purchase(std::string_view itemName, int price, bool owned);
void PlayLightHaptic();
// Every tile of the shop screen, after a purchase or a selection.
void RefreshAllItems();
// The picture of an item through the shop's icons; the placeholder when it has none.
const engine::Sprite& ItemIcon(std::string_view sprite, std::string_view item);

void SetActive(const engine::Handle<engine::GameObject>& object, bool active);
void SetText(const engine::Handle<engine::Text>& label, std::string_view text);
void SetFill(const engine::Handle<engine::Image>& bar, float amount);
// Shows or hides the button and sets whether it takes taps.
void ShowButton(const engine::Handle<engine::Button>& button, bool shown, bool interactable);
void SetInteractable(const engine::Handle<engine::Button>& button, bool interactable);

}  // namespace shop
