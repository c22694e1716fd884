/*
 * Loads shop offers of the four kinds, checks the fields they share and keeps the already-bought
 * flag. Load and LoadAll ask the resources for each kind and hand out base pointers, so a caller
 * need not know which kind it got. ReadCommon fills the shared fields and gives up at the first
 * bad one. The offer itself stays const after loading: SetAlreadyBought writes to the preference
 * store, and CanRepeatPurchase reads the flag back from there.
 */
#include "offers/PurchaseConfig.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>

#include "data/DataManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "offers/FreePurchaseConfig.h"
#include "offers/HardPurchaseConfig.h"
#include "offers/RVPurchaseConfig.h"
#include "offers/SoftPurchaseConfig.h"
#include "offers/VantorIAPManager.h"

namespace offers {

namespace {

// The fold runs the kinds from left to right and the conditional keeps the first hit, so no
// further Load is made after it. The result is null when each kind misses.
template <class... Kinds>
const PurchaseConfig* LoadAnyOf(engine::Resources& resources, std::string_view path) {
    const PurchaseConfig* offer = nullptr;
    // A file of another kind is skipped silently by each Load, so one of them at most finds it.
    ((offer = offer ? offer : resources.Load<Kinds>(path)), ...);
    return offer;
}

template <class... Kinds>
std::vector<const PurchaseConfig*> LoadAllOf(engine::Resources& resources, std::string_view folder) {
    std::vector<const PurchaseConfig*> offers;
    (std::ranges::copy(resources.LoadAll<Kinds>(folder), std::back_inserter(offers)), ...);
    // The copies arrive grouped by kind; sorting by path merges the groups, so a soft offer at
    // "Offers/A" comes before a free one at "Offers/B".
    std::ranges::sort(offers, std::less<>(), &PurchaseConfig::Path);
    return offers;
}

// Callers get a reference, so the empty name has to be an object that outlives the call.
const std::string& NoSprite() {
    static const std::string none;
    return none;
}

// Both bounds are inclusive, and INT_MAX as the maximum stands for no upper limit in the message:
// a PercentOff of 120 reports "expected 0 to 100", an RVCount of 0 "expected 1 or more".
bool InRange(engine::AssetReader& reader, std::string_view field, int value, int minimum, int maximum) {
    if (value >= minimum && value <= maximum) return true;
    std::string expected = "expected " + std::to_string(minimum);
    expected += maximum == INT_MAX ? " or more" : " to " + std::to_string(maximum);
    return reader.Fail(field, expected);
}

bool ReadQuantity(engine::AssetReader& reader, std::string_view field, int& out) {
    return reader.Optional(field, out, 0) && InRange(reader, field, out, 0, INT_MAX);
}

// The already-bought flag is an int under its key: one named like the currency store's or the
// rewarded-video offers' keys would overwrite them.
bool ReadPlayerPref(engine::AssetReader& reader, std::string& out) {
    if (!reader.Optional("PlayerPref", out, std::string())) return false;
    const bool storeKey = std::ranges::find(data::DataManager::KEYS, out) != data::DataManager::KEYS.end();
    // The store's keys are compared whole, but these two are prefixes that get an offer's ID
    // appended, so a name that merely starts with one is refused.
    const bool offerKey =
        out.starts_with(RVPurchaseConfig::RV_AMOUNT_PREF) || out.starts_with(RVPurchaseConfig::RV_RESET_DATE);
    if (storeKey || offerKey) return reader.Fail("PlayerPref", "is a reserved preference key");
    return true;
}

}  // namespace

const PurchaseConfig* PurchaseConfig::Load(engine::Resources& resources, std::string_view path) {
    return LoadAnyOf<FreePurchaseConfig, SoftPurchaseConfig, HardPurchaseConfig, RVPurchaseConfig>(resources,
                                                                                                   path);
}

std::vector<const PurchaseConfig*> PurchaseConfig::LoadAll(engine::Resources& resources,
                                                           std::string_view folder) {
    return LoadAllOf<FreePurchaseConfig, SoftPurchaseConfig, HardPurchaseConfig, RVPurchaseConfig>(resources,
                                                                                                   folder);
}

bool PurchaseConfig::AlreadyBought() const {
    return !PlayerPref.empty() && engine::Prefs::Current().GetInt(PlayerPref, 0) == 1;
}

// Written at once, so a kill after a once-only deal cannot hand it out again.
void PurchaseConfig::SetAlreadyBought(bool bought) const {
    if (PlayerPref.empty()) return;
    engine::Prefs& store = engine::Prefs::Current();
    store.SetInt(PlayerPref, bought ? 1 : 0);
    store.Save();
}

// A once-only offer with an empty PlayerPref stays repeatable, because AlreadyBought is false
// without a key.
bool PurchaseConfig::CanRepeatPurchase() const {
    return !OnlyOnce || !AlreadyBought();
}

const std::string& PurchaseConfig::GetPriceIcon() const {
    return NoSprite();
}

bool PurchaseConfig::ReadCommon(engine::AssetReader& reader, PurchaseConfig& out) {
    out._path = std::string(reader.Path());
    if (!reader.Required("ID", out.ID)) return false;
    // The ID names the deal to the shop and keys the rewarded-video progress.
    if (out.ID.empty()) return reader.Fail("ID", "expected a name");
    // The chain stops at the first field that fails, and the fields after it are not read.
    // PercentOff is checked last, once Optional has filled it in or set it to 0.
    return reader.Optional("OnlyOnce", out.OnlyOnce, false) && ReadPlayerPref(reader, out.PlayerPref) &&
           ReadQuantity(reader, "SoftQuantity", out.SoftQuantity) &&
           ReadQuantity(reader, "HardQuantity", out.HardQuantity) &&
           ReadQuantity(reader, "SkipItQuantity", out.SkipItQuantity) &&
           reader.Optional("Title", out.Title, std::string()) &&
           reader.Optional("Icon", out.Icon, std::string()) &&
           reader.Optional("PercentOff", out.PercentOff, 0) &&
           InRange(reader, "PercentOff", out.PercentOff, 0, 100);
}

bool PurchaseConfig::RequireAtLeast(engine::AssetReader& reader, std::string_view field, int& out,
                                    int minimum) {
    return reader.Required(field, out) && InRange(reader, field, out, minimum, INT_MAX);
}

// The member pointer lets a kind name its icon without a manager at hand. The string returned
// lives inside the manager, so the reference must not be kept longer than the manager exists.
const std::string& PurchaseConfig::ManagerIcon(std::string VantorIAPManager::*icon) {
    if (const VantorIAPManager* manager = VantorIAPManager::Instance()) return manager->*icon;
    return NoSprite();
}

}  // namespace offers
