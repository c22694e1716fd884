#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

namespace analytics {

// An append-only file of JSON objects, one per line. Analytics must never stop the game: a file
// that cannot be opened or written costs one warning and is closed, so every later line is dropped
// without another word.
class AnalyticsEventLog {
public:
    // Opens `path` for appending, creating the file and any missing folder (mode 0700, as the
    // preference folder). Returns whether it opened.
    bool Open(const std::filesystem::path& path);
    void Close();
    // Open and not failed since: lines are being kept.
    bool IsWriting() const { return _file != nullptr; }

    // Invalid UTF-8 in strings is replaced, so a player's text can never make this throw.
    void Append(const nlohmann::ordered_json& line);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void Fail(std::string_view what, int error);

    std::unique_ptr<std::FILE, FileCloser> _file;
    std::filesystem::path _path;
};

}  // namespace analytics
