/*
 * Sells an offer for RVCount watched videos, then closes it for HoursDelay hours. DoPurchase puts
 * the two continuations in a per-engine record and shows a video, whose result returns through
 * that record to OnRVDone. There a success is counted and runs onStep, or, when the count is full,
 * clears it, stores the reset date and runs onComplete. Count and date are preferences keyed by
 * the ID, so offers with the same ID share them; CanPurchase and GetPrice read them back.
 */
#include "offers/RVPurchaseConfig.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <system_error>

#include "analytics/BridgeCallback.h"
#include "analytics/VantorPackagesGlimmBridge.h"
#include "engine/context/PerEngine.h"
#include "engine/format/NumberText.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "offers/VantorIAPManager.h"

namespace offers {

namespace {

// The whole text has to be the number: "12x" stops before the end and gives nothing, as do an
// empty text and a value beyond 64 bits.
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The cast cuts toward zero, so 1.9 hours print as 1 and the rest is left to the smaller unit
// beside it.
std::string Whole(double units) {
    return std::to_string(static_cast<std::int64_t>(units));
}

}  // namespace

// What changes while the game runs, kept out of the read-only asset and made afresh for each
// engine: a later engine never calls back into the tiles of an earlier one.
struct RVPurchaseConfig::Runtime {
    const RVPurchaseConfig* Config = nullptr;
    std::string AmountKey;
    std::string ResetKey;
    Callback OnComplete;
    Callback OnStep;
    bool ResetDateReported = false;

    // The bridge's callback targets this record, and Config leads from it back to the offer.
    void OnRVDone(bool success) const { Config->OnRVDone(success); }
};

bool RVPurchaseConfig::Read(engine::AssetReader& reader, RVPurchaseConfig& out) {
    if (!ReadCommon(reader, out) || !RequireAtLeast(reader, "RVCount", out.RVCount, 1) ||
        !reader.Required("HoursDelay", out.HoursDelay))
        return false;
    // Zero is allowed: the reset date is then the moment of completion, and the offer is open
    // again at once.
    if (out.HoursDelay < 0.0f) return reader.Fail("HoursDelay", "expected 0 or more");
    return true;
}

RVPurchaseConfig::Runtime& RVPurchaseConfig::State() const {
    static engine::PerEngine<std::map<const RVPurchaseConfig*, Runtime>> records;
    // Finds the existing record or makes an empty one. Map nodes do not move when others are
    // added, so the address DoPurchase gives to the bridge stays valid.
    auto [it, made] = records.Get().try_emplace(this);
    Runtime& state = it->second;
    if (made) {
        state.Config = this;
        state.AmountKey = RV_AMOUNT_PREF + ID;
        state.ResetKey = RV_RESET_DATE + ID;
    }
    return state;
}

void RVPurchaseConfig::DoPurchase(Callback callback, Callback onStep, std::string_view /*placement*/) const {
    Runtime& state = State();
    // Stored before the video is requested, so they are in place however soon the result comes
    // back.
    state.OnComplete = std::move(callback);
    state.OnStep = std::move(onStep);
    if (!analytics::VantorPackagesGlimmBridge::AreAdsImplemented()) {
        engine::Log::Error(NO_ADS_ERROR);
        return;
    }
    analytics::VantorPackagesGlimmBridge::ShowRewardedVideo(
        analytics::BridgeCallback<bool>::Of<&Runtime::OnRVDone>(&state), PLACEMENT_PREFIX + ID);
}

void RVPurchaseConfig::OnRVDone(bool success) const {
    if (!success) return;
    SetRV_Done(RV_Done() + 1);
    // Copies: a continuation may buy again, which replaces the ones held.
    const Runtime& state = State();
    // With an RVCount of 3, the first two videos leave counts of 1 and 2 and run onStep; the third
    // makes it 3 and goes on to completion.
    if (RV_Done() < RVCount) {
        const Callback onStep = state.OnStep;
        if (onStep) onStep();
        return;
    }
    // Count and date are written before onComplete runs, so a tile refreshing from it already
    // shows the new timer.
    SetRV_Done(0);
    SetReset_date(engine::DateTime::Now().AddHours(static_cast<double>(HoursDelay)));
    const Callback onComplete = state.OnComplete;
    if (onComplete) onComplete();
}

bool RVPurchaseConfig::CanPurchase() const {
    const engine::DateTime now = engine::DateTime::Now();
    // One reading of the clock is both fallback and limit: with no stored date this compares now
    // with itself and the offer is open.
    return StoredResetDate().value_or(now) <= now;
}

std::string RVPurchaseConfig::GetPrice() const {
    const engine::DateTime now = engine::DateTime::Now();
    const engine::DateTime reset = StoredResetDate().value_or(now);
    // A running timer takes precedence over the free text and the count.
    if (reset > now) return ToTimerString(reset - now, false);
    if (RVCount <= 1) return FREE_TEXT;
    return std::to_string(RV_Done()) + "/" + std::to_string(RVCount);
}

const std::string& RVPurchaseConfig::GetPriceIcon() const {
    return ManagerIcon(&VantorIAPManager::RVIcon);
}

int RVPurchaseConfig::RV_Done() const {
    return engine::Prefs::Current().GetInt(State().AmountKey, 0);
}

void RVPurchaseConfig::SetRV_Done(int done) const {
    engine::Prefs::Current().SetInt(State().AmountKey, done);
}

engine::DateTime RVPurchaseConfig::Reset_date() const {
    return StoredResetDate().value_or(engine::DateTime::Now());
}

void RVPurchaseConfig::SetReset_date(engine::DateTime moment) const {
    engine::Prefs::Current().SetString(State().ResetKey, std::to_string(moment.ToLocalTime().ToBinary()));
}

std::optional<engine::DateTime> RVPurchaseConfig::StoredResetDate() const {
    Runtime& state = State();
    const std::string text = engine::Prefs::Current().GetString(state.ResetKey, "0");
    const std::optional<std::int64_t> binary = ParseInt64(text);
    // "0" is the default for a missing key and means no date, without a warning. An empty optional
    // does not equal 0, so unreadable text passes on to the warning below.
    if (binary == 0) return std::nullopt;
    // FromBinary refuses bits that name no moment (both kind bits, ticks beyond the calendar):
    // they read as now too, like a text that is no number.
    const std::optional<engine::DateTime> moment =
        binary ? engine::DateTime::FromBinary(*binary) : std::nullopt;
    if (moment) return moment->ToLocalTime();
    // Prices and availability are asked for again and again, so a bad value is reported once per
    // offer and engine.
    if (!state.ResetDateReported) {
        state.ResetDateReported = true;
        engine::Log::Warning("preference \"" + state.ResetKey + "\": \"" + text +
                             "\" is not a stored date; the offer is available now");
    }
    return std::nullopt;
}

std::string RVPurchaseConfig::ToTimerString(engine::TimeSpan span, bool ignoreSeconds) {
    using engine::NumberText;
    if (span.TotalDays() > 1)
        return Whole(span.TotalDays()) + "d " + NumberText::TwoDigits(span.Hours()) + "h";
    // The comparisons are strict: 90 minutes are 1.5 hours and show as 1h 30min, while exactly one
    // hour falls through and shows as 60 minutes. With ignoreSeconds shorter spans stop here too,
    // 45 minutes as 0h 45min.
    if (span.TotalHours() > 1 || ignoreSeconds)
        return Whole(span.TotalHours()) + "h " + NumberText::TwoDigits(span.Minutes()) + "min";
    if (span.TotalMinutes() > 1)
        return Whole(span.TotalMinutes()) + "min " + NumberText::TwoDigits(span.Seconds()) + "s";
    return Whole(span.TotalSeconds()) + "s";
}

}  // namespace offers
