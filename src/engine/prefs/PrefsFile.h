#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The file side of the preference store: crash-safe replacement that keeps the previous file as
// "<name>.bak", and moving unreadable files aside without overwriting anything. No step writes
// through a name that someone else could have planted a link at.
class PrefsFile {
public:
    explicit PrefsFile(std::filesystem::path path);

    // A path as log lines show it: 'path'.
    static std::string Quoted(const std::filesystem::path& file);

    const std::filesystem::path& Path() const { return _path; }
    const std::filesystem::path& BackupPath() const { return _backupPath; }

    // Writes `text` to a new temporary file beside the target, syncs it, rotates the target into
    // the backup and renames the temporary over the target. On failure the target is untouched.
    bool Replace(std::string_view text, std::error_code& error) const;

    // Removes the temporary files of saves that a crash cut short.
    void RemoveLeftovers() const;

    // Renames `file` to the first free "<file>.corrupt-<n>"; returns the new path, or nothing
    // with `error` set.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          std::error_code& error);

private:
    std::optional<std::filesystem::path> WriteTemporary(std::string_view text, std::error_code& error) const;
    void RotateBackup() const;
    std::optional<std::filesystem::path> StageBackup(std::error_code& error) const;
    void WarnNoBackup(const std::error_code& error) const;
    std::filesystem::path Folder() const;
    void SyncFolder() const;

    std::filesystem::path _path;
    std::filesystem::path _backupPath;
    std::filesystem::path _stagedBackupPath;
};

}  // namespace engine
