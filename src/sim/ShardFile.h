#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/MatchRange.h"
#include "sim/MatchRecord.h"
#include "sim/Shard.h"

namespace sim {

// One shard's output read back for a merge. Open reads the whole file, checks every record and
// keeps only the rest; ForEachRecord reads it again and hands the records over one by one. So a
// merge never holds a shard's records, at the price of reading each file twice.
class ShardFile {
public:
    using RecordFn = std::function<void(const MatchRecord&)>;

    // Nullopt and one line in `error`, naming the file, when it cannot be read, is not JSON, is
    // not a shard's output, or holds a record that does not read or is out of order.
    static std::optional<ShardFile> Open(const std::filesystem::path& path, std::string& error);

    const std::filesystem::path& Path() const { return _path; }
    // As ShardWriter wrote it: compare two to tell whether they are of the same sweep.
    const nlohmann::json& Sweep() const { return _sweep; }
    Shard Of() const { return _shard; }
    // The matches the shard says it played, and those its records cover.
    MatchRange Range() const { return _range; }
    MatchRange Recorded() const { return _recorded; }

    // Gives every record to `take` in file order; false and `error` set when the file no longer
    // reads as it did when opened.
    bool ForEachRecord(const RecordFn& take, std::string& error) const;

private:
    ShardFile() = default;
    // Parses the file, giving each record to `take` and keeping everything else in `header`.
    static bool Parse(const std::filesystem::path& path, nlohmann::json& header, MatchRange& recorded,
                      const RecordFn& take, std::string& error);
    bool ReadHeader(const nlohmann::json& header, std::string& error);

    std::filesystem::path _path;
    nlohmann::json _sweep;
    Shard _shard;
    MatchRange _range;
    MatchRange _recorded;
};

}  // namespace sim
