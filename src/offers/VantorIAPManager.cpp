/*
 * Turns a bought offer into currency, fly-in icons and a deal announcement, and passes currency
 * movements and balance reads on to the data store. Spending records its source as the last
 * placement, which GiveRewards later uses as the source of what it earns. The static operations
 * reach the store directly, so only the placement depends on a live instance.
 */
#include "offers/VantorIAPManager.h"

#include <array>
#include <limits>
#include <span>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "offers/PurchaseConfig.h"
#include "offers/ShopEvents.h"

namespace offers {

namespace {

// From `From` units up, `Icons` icons fly; below the first tier, one per unit.
struct IconTier {
    int From;
    int Icons;
};
// Tiers must stay in ascending order of From, because IconsFor lets the last one reached win.
constexpr std::array<IconTier, 4> SOFT_TIERS = {{{20, 20}, {501, 30}, {1001, 50}, {10001, 70}}};
constexpr std::array<IconTier, 2> HARD_TIERS = {{{25, 25}, {101, 50}}};

// The loop runs through every tier instead of stopping at the first match. For 600 soft, the tier
// from 20 sets 20 icons, the one from 501 raises that to 30, and the later ones do not apply; 15
// soft reaches no tier and flies 15.
int IconsFor(int quantity, std::span<const IconTier> tiers) {
    int icons = quantity;
    for (const IconTier& tier : tiers)
        if (quantity >= tier.From) icons = tier.Icons;
    return icons;
}

std::string SkipItText(int quantity) {
    std::string text = VantorIAPManager::SKIP_IT_ERROR;
    constexpr std::string_view PLACEHOLDER = "{0}";
    // The message must contain the placeholder: without it find returns npos and replace throws
    // std::out_of_range.
    text.replace(text.find(PLACEHOLDER), PLACEHOLDER.size(), std::to_string(quantity));
    return text;
}

// A spending of the smallest int earns the largest rather than overflowing.
int Negated(int amount) {
    return amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount;
}

void KeepPlacement(std::string_view source) {
    // Without a manager the placement is dropped, yet the caller's spending still goes through.
    if (VantorIAPManager* manager = VantorIAPManager::Instance()) manager->SetPlacement(source);
}

}  // namespace

void VantorIAPManager::Awake() {
    if (RegisterInstance(*this) && !transform().Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void VantorIAPManager::GiveRewards(const PurchaseConfig& config) {
    // A copy: a listener of the store's change events may set a new placement meanwhile.
    const std::string source = _lastPlacement;
    const CurrencyTransactionType type = config.TransactionType();
    // A zero or negative quantity earns nothing and raises no fly-in.
    if (config.SoftQuantity > 0) {
        EarnSoft(config.SoftQuantity, source, type);
        // Only the icons are scaled down: 1500 soft is credited in full but flies 50.
        ShopEvents::OnSoftAnim.RaiseIfListened(IconsFor(config.SoftQuantity, SOFT_TIERS));
    }
    if (config.HardQuantity > 0) {
        EarnHard(config.HardQuantity, source, type);
        ShopEvents::OnHardAnim.RaiseIfListened(IconsFor(config.HardQuantity, HARD_TIERS));
    }
    if (config.SkipItQuantity > 0) engine::Log::Error(SkipItText(config.SkipItQuantity));
    ShopEvents::OnDealBought.RaiseIfListened(config.ID);
}

void VantorIAPManager::EarnSoft(int amount, std::string_view source, CurrencyTransactionType type) {
    data::DataManager::AddSoft(amount, source, type);
}

void VantorIAPManager::EarnHard(int amount, std::string_view source, CurrencyTransactionType type) {
    data::DataManager::AddHard(amount, source, type);
}

void VantorIAPManager::SpendSoft(int amount, std::string_view source) {
    // Stored before the balance changes, so rewards granted from a change listener already carry
    // this source.
    KeepPlacement(source);
    data::DataManager::AddSoft(Negated(amount), source, CurrencyTransactionType::Gameplay);
}

void VantorIAPManager::SpendHard(int amount, std::string_view source) {
    KeepPlacement(source);
    data::DataManager::AddHard(Negated(amount), source, CurrencyTransactionType::Gameplay);
}

int VantorIAPManager::GetSoft() {
    return data::DataManager::Soft();
}

int VantorIAPManager::GetHard() {
    return data::DataManager::Hard();
}

int VantorIAPManager::GetCurrentLevel() {
    return data::DataManager::PlayerLevel().Value();
}

int VantorIAPManager::GetCurrentGameplayLevel() {
    return data::DataManager::GameplayLevel().Value();
}

}  // namespace offers
