#pragma once
#include <cstdint>

#include "engine/resources/AssetReader.h"

namespace avatar {

// What unlocking a locked part costs in the shop's currencies. An Amount of 0 is no price: the
// part cannot be bought.
struct AvatarPartPrice {
    enum class CurrencyType : int32_t { Soft, Hard };

    CurrencyType Currency = CurrencyType::Soft;
    int Amount = 0;

    bool IsSet() const { return Amount > 0; }

    // {"Currency": "Soft" | "Hard", "Amount": 800}; the amount is 1 or more.
    static bool Read(engine::AssetReader& reader, AvatarPartPrice& out);
};

}  // namespace avatar
