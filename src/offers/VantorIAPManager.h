#pragma once
#include <string>
#include <string_view>

#include "analytics/AnalyticsHelper.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace offers {

class PurchaseConfig;

// Grants the rewards of a bought offer and is the offers' one way to read, earn and spend the two
// currencies, which live in the currency store (data::DataManager): every movement goes through
// its AddSoft/AddHard with an analytics source and type. Remembers the placement of the latest
// purchase or spending as the source of the next rewards, and announces every granted deal
// through ShopEvents. At the root of its scene it survives scene loads; a later duplicate removes
// its own object.
class VantorIAPManager final : public engine::Component, public engine::Singleton<VantorIAPManager> {
public:
    using CurrencyTransactionType = analytics::AnalyticsHelper::CurrencyTransactionType;

    static constexpr const char* SKIP_IT_ERROR = ">>> Take {0} SkipIts earned into account here <<<";

    // Sprite names of the price icons the offer tiles show; empty: the tile hides its icon.
    std::string SoftIcon;
    std::string HardIcon;
    std::string RVIcon;
    // Sound clip name; nothing plays it yet.
    std::string CollectSound;

    void SetPlacement(std::string_view placement) { _lastPlacement = placement; }
    const std::string& LastPlacement() const { return _lastPlacement; }
    // Earns the offer's soft then hard currency, each followed by its fly-in event, reports its
    // SkipIts, and announces the deal last.
    void GiveRewards(const PurchaseConfig& config);

    static void EarnSoft(int amount, std::string_view source, CurrencyTransactionType type);
    static void EarnHard(int amount, std::string_view source, CurrencyTransactionType type);
    // The source becomes the placement of the rewards granted next.
    static void SpendSoft(int amount, std::string_view source);
    static void SpendHard(int amount, std::string_view source);
    static int GetSoft();
    static int GetHard();
    static int GetCurrentLevel();
    static int GetCurrentGameplayLevel();
    // The game has no vibration or collect sound on purchases yet.
    static void DoVibrate() {}
    static void DoCollectSound() {}

protected:
    void Awake() override;

private:
    std::string _lastPlacement;
};

}  // namespace offers
