// Checks a preference file left behind by a killed game against the monkey's record of its saves:
// the file must parse, and hold exactly the values of the last finished save (or of the save that
// was under way when the game was killed).
//
//   starduel_prefs_check PREFS_FILE SAVE_LOG
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsJson.h"

namespace {

struct SaveRecord {
    std::optional<std::string> LastFinished;
    std::optional<std::string> UnderWay;
};

// Lines are "begin <snapshot as a JSON string>" and "end"; a last line without its newline was
// cut by the kill and is ignored.
SaveRecord ReadLog(const std::filesystem::path& path) {
    SaveRecord record;
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        if (line == "end") {
            if (record.UnderWay) record.LastFinished = std::exchange(record.UnderWay, std::nullopt);
        } else if (line.rfind("begin ", 0) == 0) {
            record.UnderWay = nlohmann::json::parse(line.substr(6)).get<std::string>();
        }
    }
    return record;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PREFS_FILE SAVE_LOG\n", argv[0]);
        return 2;
    }
    const std::filesystem::path prefs = argv[1];
    const SaveRecord saves = ReadLog(argv[2]);
    if (!std::filesystem::exists(prefs)) {
        if (!saves.LastFinished) return 0;  // killed before its first save finished
        std::fprintf(stderr, "%s is missing after a finished save\n", prefs.c_str());
        return 1;
    }
    std::ifstream in(prefs, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::string problem;
    const auto values = engine::PrefsJson::Decode(content.str(), prefs, problem);
    if (!values) {
        std::fprintf(stderr, "%s does not parse: %s\n", prefs.c_str(), problem.c_str());
        return 1;
    }
    const std::string found = engine::PrefsJson::Encode(*values);
    if ((saves.LastFinished && found == *saves.LastFinished) ||
        (saves.UnderWay && found == *saves.UnderWay) || (!saves.LastFinished && !saves.UnderWay))
        return 0;
    std::fprintf(stderr, "%s holds values that no save wrote:\n%s\n", prefs.c_str(), found.c_str());
    return 1;
}
