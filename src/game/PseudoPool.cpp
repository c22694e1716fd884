/*
 * Loads a list of names from an asset and draws random entries from a copy of it, so the loaded
 * pool stays whole between draws.
 */
#include "game/PseudoPool.h"

#include "engine/random/Random.h"

namespace game {

bool PseudoPool::Read(engine::AssetReader& reader, PseudoPool& out) {
    return reader.Required("names", out._strings);
}

std::vector<std::string> PseudoPool::GetRandomPseudos(int amount, int seed) const {
    if (amount <= 0 || amount > Count()) return {};
    std::vector<std::string> pool = _strings;
    engine::Random& random = engine::Random::Shared();
    // Deliberately the shared generator: seeding here changes every later draw in the game.
    if (seed >= 0) random.InitState(static_cast<uint32_t>(seed));
    std::vector<std::string> drawn;
    drawn.reserve(static_cast<size_t>(amount));
    for (int i = 0; i < amount; ++i) {
        const int index = random.Range(0, static_cast<int>(pool.size()));
        // The emptied slot is erased right after, so no later draw can pick it and the range
        // shrinks by one.
        drawn.push_back(std::move(pool[static_cast<size_t>(index)]));
        pool.erase(pool.begin() + index);
    }
    return drawn;
}

}  // namespace game
