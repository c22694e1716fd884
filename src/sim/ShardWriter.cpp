/*
 * Streams one JSON object in pieces to a stream that must outlive the writer. The constructor
 * leaves the records array open, Add appends to it, and Finish closes both array and object, so
 * Finish has to be called once, after the last Add, for the output to parse.
 */
#include "sim/ShardWriter.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "sim/Report.h"
#include "sim/ShardFormat.h"

namespace sim {

namespace {

void WriteMember(std::ostream& out, const std::string& key, const nlohmann::ordered_json& value) {
    // Dumping the key as JSON adds its quotes and escapes.
    out << nlohmann::ordered_json(key).dump() << ":" << value.dump();
}

}  // namespace

ShardWriter::ShardWriter(std::ostream& out, const SimulateOptions& options,
                         const std::vector<Pairing>& pairings, Shard shard, MatchRange range)
    : _out(out) {
    _out << "{";
    const nlohmann::ordered_json settings = Report::Settings(options);
    for (const auto& member : settings.items()) {
        WriteMember(_out, member.key(), member.value());
        _out << ",\n";
    }
    WriteMember(_out, "sweep", ShardFormat::Sweep(options, pairings));
    _out << ",\n";
    WriteMember(_out, "shard",
                {{"index", shard.Index},
                 {"count", shard.Count},
                 {"firstMatch", range.First},
                 {"endMatch", range.End},
                 {"recordFields", ShardFormat::RecordFields()}});
    _out << ",\n\"records\":[";
}

void ShardWriter::Add(const MatchRecord& record) {
    // The separator goes before each record, so none trails the last; with no records the array is
    // still valid.
    _out << (_firstRecord ? "\n" : ",\n") << ShardFormat::RecordText(record);
    _firstRecord = false;
}

void ShardWriter::Finish(const std::vector<Pairing>& pairings, const std::vector<Summary>& summaries) {
    _out << "\n],\n";
    WriteMember(_out, "rows", Report::Rows(pairings, summaries));
    _out << "}\n";
}

}  // namespace sim
