/*
 * Parses a "K/N" shard argument and computes which block of the match list that shard plays. Parse
 * checks the form first, then N, then K against N, and reports the first failure.
 */
#include "sim/Shard.h"

#include <charconv>
#include <limits>

namespace sim {

namespace {

// A whole number and nothing else (no sign but '-', no spaces).
std::optional<int64_t> WholeNumber(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    // Stopping before the end means trailing characters, so "2x" fails just as an overflowing
    // number does.
    if (failure != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Shard> Shard::Parse(const std::string& text, std::string& error) {
    const size_t slash = text.find('/');
    const std::optional<int64_t> k =
        slash == std::string::npos ? std::nullopt : WholeNumber(text.substr(0, slash));
    // Stays empty when K did not read, so the single test below covers a missing slash and either
    // bad number.
    const std::optional<int64_t> n = k ? WholeNumber(text.substr(slash + 1)) : std::nullopt;
    if (!n) {
        error = "must be K/N, shard K of N (as 2/8), not " + text;
        return std::nullopt;
    }
    constexpr int64_t MAX_COUNT = std::numeric_limits<int>::max();
    if (*n < 1 || *n > MAX_COUNT) {
        error = "N must be a whole number from 1 to " + std::to_string(MAX_COUNT) + ", not " +
                std::to_string(*n) + " (in " + text + ")";
        return std::nullopt;
    }
    if (*k < 1 || *k > *n) {
        error = "K must be from 1 to " + std::to_string(*n) + ", not " + std::to_string(*k) + " (in " + text +
                ")";
        return std::nullopt;
    }
    return Shard{static_cast<int>(*k), static_cast<int>(*n)};
}

// With 10 matches and 3 shards the blocks are 0-3, 3-6 and 6-10, ends excluded. Each end is
// computed like the next start, so no match is lost or played twice.
MatchRange Shard::RangeIn(int64_t matches) const {
    // Both products stay below 2^62: counts and indices are 32-bit.
    return {(Index - 1) * matches / Count, Index * matches / Count};
}

}  // namespace sim
