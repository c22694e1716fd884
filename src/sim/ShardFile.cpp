/*
 * Reads a shard's JSON output in two passes, streaming the records so that they need not all be in
 * memory. Open parses the whole file to check it and keeps its header and the range of matches
 * found. ForEachRecord parses it again, this time handing each record to the caller, and then
 * compares the result with what Open saw. Both go through Parse, where a parser callback consumes
 * the records, and ReadHeader, which validates the rest.
 */
#include "sim/ShardFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "sim/ShardFormat.h"
#include "sim/SimulateOptions.h"

namespace sim {

namespace {

using nlohmann::json;

constexpr const char* RECORDS_KEY = "records";

// Gives nothing for a missing member, a non-integer or a value outside low to high, both included.
// The upper bound must not be negative, as it is also compared unsigned.
std::optional<int64_t> WholeMember(const json& object, const char* key, int64_t low, int64_t high) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    // Checked before the conversion to int64_t, where 2^64 - 1 would turn into -1.
    if (found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(high))
        return std::nullopt;
    const auto value = found->get<int64_t>();
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Reads the records of the top-level "records" array one at a time and drops each from the
// document once read.
class RecordReader {
public:
    // Keeps references to both arguments, so they must outlive the reader. The range restarts at 0
    // to 0 and stays so when there are no records.
    RecordReader(MatchRange& recorded, const ShardFile::RecordFn& take) : _recorded(recorded), _take(take) {
        _recorded = {};
    }

    bool operator()(int depth, json::parse_event_t event, json& parsed) {
        // Depth 1 keys are those of the top-level object; the latest one tells which member the
        // deeper events belong to.
        if (depth == 1 && event == json::parse_event_t::key) _topKey = parsed.get<std::string>();
        // Depth 2 is an element of the array itself. Waiting for its end event means the element
        // is complete when read; the start events and everything deeper pass through.
        const bool record = depth == 2 && _topKey == RECORDS_KEY &&
                            (event == json::parse_event_t::array_end ||
                             event == json::parse_event_t::object_end || event == json::parse_event_t::value);
        if (!record) return true;
        // After the first error the parse runs on, but no further record is read or handed out.
        if (_error.empty()) Read(parsed);
        ++_seen;
        // False makes the parser discard the element, which leaves "records" as an empty array for
        // ReadHeader to find.
        return false;
    }

    // Empty while every record reads.
    const std::string& Error() const { return _error; }

private:
    void Read(const json& parsed) {
        const std::optional<MatchRecord> record = ShardFormat::ReadRecord(parsed);
        if (!record) {
            // Position counts from 1 and relies on _seen being raised only after this call.
            _error = Position() + " does not read as a match record";
        } else if (_seen > 0 && record->Index != _recorded.End) {
            _error = Position() + " is match " + std::to_string(record->Index) + ", not " +
                     std::to_string(_recorded.End) + ": records go in match order";
        } else {
            // The first record may have any index and sets the start; each later one must equal
            // the end so far. Indices 5, 6, 8 fail at record 3, which is match 8 where 7 was due.
            if (_seen == 0) _recorded.First = record->Index;
            _recorded.End = record->Index + 1;
            _take(*record);
        }
    }

    std::string Position() const { return "record " + std::to_string(_seen + 1); }

    MatchRange& _recorded;
    const ShardFile::RecordFn& _take;
    std::string _topKey;
    std::string _error;
    int64_t _seen = 0;
};

}  // namespace

std::optional<ShardFile> ShardFile::Open(const std::filesystem::path& path, std::string& error) {
    ShardFile file;
    file._path = path;
    json header;
    // This pass only validates, so a file that fails here has passed no record to a caller.
    const RecordFn checkOnly = [](const MatchRecord&) {};
    if (!Parse(path, header, file._recorded, checkOnly, error) || !file.ReadHeader(header, error))
        return std::nullopt;
    return file;
}

// Records reach `take` while the file is still being parsed, before the checks below. When this
// returns false, some may already have been taken, and the caller must discard what it built from
// them.
bool ShardFile::ForEachRecord(const RecordFn& take, std::string& error) const {
    json header;
    MatchRange recorded;
    if (!Parse(_path, header, recorded, take, error)) return false;
    // A second object receives the header, so the values kept by Open stay intact for the
    // comparison.
    ShardFile again;
    again._path = _path;
    if (!again.ReadHeader(header, error)) return false;
    if (again._sweep != _sweep || recorded.First != _recorded.First || recorded.End != _recorded.End) {
        error = _path.string() + " changed while being merged";
        return false;
    }
    return true;
}

bool ShardFile::Parse(const std::filesystem::path& path, json& header, MatchRange& recorded,
                      const RecordFn& take, std::string& error) {
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(path, failure);
    if (failure) {
        error = "cannot read " + path.string() + ": " + failure.message();
        return false;
    }
    // Read twice: a pipe would give its bytes once, and opening a named one could wait forever.
    if (!std::filesystem::is_regular_file(status)) {
        error = "cannot read " + path.string() + ": not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    RecordReader reader(recorded, take);
    try {
        // The parser takes its callback by value; std::ref makes it work on this reader, whose
        // error is asked for afterwards.
        header = json::parse(in, std::ref(reader));
    } catch (const json::exception& e) {
        error = path.string() + " is not valid JSON: " + e.what();
        return false;
    }
    // Bad records do not stop the parser, so they are reported here, after the JSON itself has
    // proved well formed.
    if (!reader.Error().empty()) {
        error = path.string() + ": " + reader.Error();
        return false;
    }
    return true;
}

bool ShardFile::ReadHeader(const json& header, std::string& error) {
    const std::string name = _path.string();
    const auto sweep = header.is_object() ? header.find("sweep") : header.end();
    const auto shard = header.is_object() ? header.find("shard") : header.end();
    const auto records = header.is_object() ? header.find(RECORDS_KEY) : header.end();
    if (sweep == header.end() || !sweep->is_object() || shard == header.end() || !shard->is_object() ||
        records == header.end() || !records->is_array()) {
        error = name + " is not the output of a shard (starduel simulate --shard K/N)";
        return false;
    }
    _sweep = *sweep;
    const auto fields = shard->find("recordFields");
    // Compares the serialized text, so the order of the listed fields counts as well as their
    // names.
    if (fields == shard->end() || fields->dump() != ShardFormat::RecordFields().dump()) {
        error = name + ": its records list other fields than this version's";
        return false;
    }
    constexpr int64_t MAX_MATCHES = SimulateOptions::MAX_MATCHES;
    const std::optional<int64_t> index = WholeMember(*shard, "index", 1, MAX_MATCHES);
    const std::optional<int64_t> count = WholeMember(*shard, "count", 1, MAX_MATCHES);
    const std::optional<int64_t> first = WholeMember(*shard, "firstMatch", 0, MAX_MATCHES);
    const std::optional<int64_t> end = WholeMember(*shard, "endMatch", 0, MAX_MATCHES);
    // The missing values are ruled out before any is dereferenced. Equal first and end are
    // accepted, since a shard can be empty: 1 match over 3 shards gives the first one 0 to 0.
    if (!index || !count || !first || !end || *index > *count || *first > *end) {
        error = name + ": its \"shard\" does not read as shard K of N holding matches from one to another";
        return false;
    }
    _shard = {static_cast<int>(*index), static_cast<int>(*count)};
    _range = {*first, *end};
    return true;
}

}  // namespace sim
