/*
 * Parses a part's price, currency first and then amount, stopping at the first key that fails.
 */
#include "avatar/AvatarPartPrice.h"

#include <string>

namespace avatar {

bool AvatarPartPrice::Read(engine::AssetReader& reader, AvatarPartPrice& out) {
    std::string currency;
    if (!reader.Required("Currency", currency)) return false;
    if (currency == "Soft")
        out.Currency = CurrencyType::Soft;
    else if (currency == "Hard")
        out.Currency = CurrencyType::Hard;
    else
        return reader.Fail("Currency", "expected \"Soft\" or \"Hard\"");
    if (!reader.Required("Amount", out.Amount)) return false;
    // An amount of 1 passes and 0 fails, so a successful read satisfies IsSet.
    return out.Amount >= 1 || reader.Fail("Amount", "expected 1 or more");
}

}  // namespace avatar
