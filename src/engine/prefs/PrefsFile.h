#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The file side of the preference store: whole-file reads, crash-safe replacement that keeps the
// previous file as "<name>.bak", and moving unreadable files aside without overwriting anything.
class PrefsFile {
public:
    explicit PrefsFile(std::filesystem::path path);

    // A path as log lines show it: 'path'.
    static std::string Quoted(const std::filesystem::path& file);

    const std::filesystem::path& Path() const { return _path; }
    const std::filesystem::path& BackupPath() const { return _backupPath; }

    // The file's bytes, or nothing with `error` set (no_such_file_or_directory when absent).
    static std::optional<std::string> Read(const std::filesystem::path& file, std::error_code& error);

    // Writes `text` to a temporary file beside the target, syncs it, rotates the target into the
    // backup and renames the temporary over the target. On failure the target is untouched.
    bool Replace(std::string_view text, std::error_code& error) const;

    // Renames `file` to the first free "<file>.corrupt-<n>"; returns the new path, or nothing
    // with `error` set.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          std::error_code& error);

private:
    void RotateBackup() const;
    void SyncFolder() const;

    std::filesystem::path _path;
    std::filesystem::path _backupPath;
    std::filesystem::path _tempPath;
};

}  // namespace engine
