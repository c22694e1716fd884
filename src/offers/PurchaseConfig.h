#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AnalyticsHelper.h"
#include "engine/resources/AssetReader.h"

namespace engine {
class Resources;
}

namespace offers {

class VantorIAPManager;

// One deal of the currency shop: what it grants, how it is paid and what its tile shows. A data
// asset of one of four kinds (FreePurchaseConfig, SoftPurchaseConfig, HardPurchaseConfig,
// RVPurchaseConfig), read-only once loaded: what changes at run time lives in the preference
// store or, for the rewarded-video kind, in a record kept per engine.
//   Offers/Starter.json: {"type": "SoftPurchaseConfig", "ID": "starter", "HardQuantity": 50,
//                         "Price": 500, "Title": "Starter", "Icon": "Offers/Pictures/starter"}
//
// Of the fields below only ID is required (the others default to 0, false and empty); the kinds
// add their own. Quantities may not be negative, PercentOff stays within 0..100, and PlayerPref
// may not name a key of the currency store or of the rewarded-video offers. A file that breaks a
// rule is one error line naming the file and the field, and the offer is left out.
class PurchaseConfig {
public:
    using Callback = std::function<void()>;
    using CurrencyTransactionType = analytics::AnalyticsHelper::CurrencyTransactionType;

    static constexpr const char* FOLDER = "Offers";

    std::string ID;
    bool OnlyOnce = false;
    // Key of the already-bought flag; empty: the flag is neither read nor stored.
    std::string PlayerPref;
    int SoftQuantity = 0;
    int HardQuantity = 0;
    // Shown on the tile; nothing credits them yet.
    int SkipItQuantity = 0;
    std::string Title;
    // Sprite name of the offer's picture, as the sprite library takes it; empty: none.
    std::string Icon;
    int PercentOff = 0;

    virtual ~PurchaseConfig() = default;

    // The offer of any of the four kinds at `path` ("Offers/Starter"); nullptr when there is none
    // or it did not read (that fault is logged once by the resources).
    static const PurchaseConfig* Load(engine::Resources& resources, std::string_view path);
    // Every offer directly in `folder`, in the order of their paths.
    static std::vector<const PurchaseConfig*> LoadAll(engine::Resources& resources,
                                                      std::string_view folder = FOLDER);

    bool AlreadyBought() const;
    void SetAlreadyBought(bool bought) const;
    bool CanRepeatPurchase() const;

    // Pays for the deal. `callback` runs once the deal is paid, `onStep` after a step that does
    // not complete it yet; either may be empty. `placement` is the spending's analytics source.
    virtual void DoPurchase(Callback /*callback*/, Callback /*onStep*/,
                            std::string_view /*placement*/) const {}
    virtual bool CanPurchase() const { return true; }
    virtual std::string GetPrice() const { return {}; }
    virtual std::string GetOldPrice() const { return {}; }
    // Sprite name of the price icon; empty: none.
    virtual const std::string& GetPriceIcon() const;
    // Sends the player to where the price can be earned.
    virtual void BackToCorrectShop() const {}
    virtual CurrencyTransactionType TransactionType() const { return CurrencyTransactionType::Gameplay; }

    // The asset's path from the resources root; empty for an offer made in code.
    const std::string& Path() const { return _path; }

protected:
    PurchaseConfig() = default;
    PurchaseConfig(const PurchaseConfig&) = default;
    PurchaseConfig& operator=(const PurchaseConfig&) = default;

    // The fields every kind shares.
    static bool ReadCommon(engine::AssetReader& reader, PurchaseConfig& out);
    // A required int of at least `minimum`.
    static bool RequireAtLeast(engine::AssetReader& reader, std::string_view field, int& out, int minimum);
    // One of the offers manager's price icons; empty while there is no manager.
    static const std::string& ManagerIcon(std::string VantorIAPManager::*icon);

private:
    std::string _path;
};

}  // namespace offers
