#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "offers/PurchaseConfig.h"

namespace offers {

// An offer paid by watching RVCount rewarded videos, then locked for HoursDelay hours. Its
// progress lives in the preference store under its ID, so it survives restarts and two offers of
// one ID share it:
//   RV_AMOUNT_PREF + ID: videos watched in the current cycle (int);
//   RV_RESET_DATE + ID: the moment it can be bought again, the decimal text of
//     DateTime::ToBinary() of a local time. A missing key, "0", a text that is not a 64-bit
//     integer and one whose bits name no moment all read as now: the offer is available.
// The keys follow the ID the offer has when an engine first uses it.
class RVPurchaseConfig final : public PurchaseConfig {
public:
    static constexpr std::string_view KIND = "RVPurchaseConfig";
    static constexpr const char* RV_AMOUNT_PREF = "ZQ_RVPurchase_Amount_";
    static constexpr const char* RV_RESET_DATE = "ZQ_RVPur_Rst_";
    // The bridge's video placement is this prefix followed by the ID.
    static constexpr const char* PLACEMENT_PREFIX = "RVPurchase";
    static constexpr const char* NO_ADS_ERROR = "No Nimbrel, RV System not implemented";
    static constexpr const char* FREE_TEXT = "FREE!";

    // At least 1.
    int RVCount = 1;
    // 0 or more.
    float HoursDelay = 0.0f;

    static bool Read(engine::AssetReader& reader, RVPurchaseConfig& out);

    // Asks for one video; its result arrives in OnRVDone. `callback` and `onStep` are kept (per
    // engine, the latest call's) until then. Without ads, an error line and nothing else.
    void DoPurchase(Callback callback, Callback onStep, std::string_view placement) const override;
    // The reset moment has come.
    bool CanPurchase() const override;
    // "FREE!" for a single video, the progress ("1/3") for more, or the countdown while locked.
    std::string GetPrice() const override;
    const std::string& GetPriceIcon() const override;
    CurrencyTransactionType TransactionType() const override { return CurrencyTransactionType::RV; }

    // A video not watched to the end changes nothing. A watched one counts; the last of the cycle
    // completes the deal (count back to 0, locked until now + HoursDelay, `callback`), any other
    // calls `onStep`.
    void OnRVDone(bool success) const;

    int RV_Done() const;
    void SetRV_Done(int done) const;
    engine::DateTime Reset_date() const;
    void SetReset_date(engine::DateTime moment) const;

    // The countdown: "2d 05h" beyond a day, "5h 07min" beyond an hour (or always when
    // `ignoreSeconds`), "3min 09s" beyond a minute, else "42s". Whole units are truncated, and each
    // bound is exclusive: exactly 24 hours reads "24h 00min".
    static std::string ToTimerString(engine::TimeSpan span, bool ignoreSeconds);

private:
    struct Runtime;

    // This offer's record under the current engine, made on first use.
    Runtime& State() const;
    // Empty when the stored text reads as now; a text that is not a moment is reported once.
    std::optional<engine::DateTime> StoredResetDate() const;
};

}  // namespace offers
