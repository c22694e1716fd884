#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetReader.h"

namespace game {

// The made-up player names the single-player intro shows as the opponent's name (a data asset).
//   Names/Pseudos.json: {"type": "PseudoPool", "names": ["Vexa", "Korrin", ...]}
class PseudoPool {
public:
    static constexpr std::string_view KIND = "PseudoPool";
    static constexpr std::string_view DEFAULT_PATH = "Names/Pseudos";
    // The intro rolls this many names; a smaller pool cannot fill the roll.
    static constexpr int ROLL_LENGTH = 10;

    PseudoPool() = default;
    explicit PseudoPool(std::vector<std::string> strings) : _strings(std::move(strings)) {}

    static bool Read(engine::AssetReader& reader, PseudoPool& out);

    int Count() const { return static_cast<int>(_strings.size()); }

    // `amount` distinct entries in draw order, or an empty list when the pool cannot give that many
    // (or amount <= 0). A seed of 0 or more re-seeds the shared generator first.
    std::vector<std::string> GetRandomPseudos(int amount, int seed) const;

private:
    std::vector<std::string> _strings;
};

}  // namespace game
