#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace engine {

// Whole-file reads of paths that players and authors control. Only a regular file of at most
// MAX_BYTES is read: a FIFO, a device or a directory is refused without waiting for a writer, and
// the check is made on the opened file, so nothing can be swapped in between.
class RegularFile {
public:
    static constexpr std::size_t MAX_BYTES = 16 * 1024 * 1024;

    // The file's bytes, or nothing with `error` set.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::error_code& error);
    // True for an error of Read that means there is no file at the path.
    static bool IsMissing(const std::error_code& error);
};

}  // namespace engine
