#include "engine/prefs/PrefsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Closes on scope exit; Close() reports the error that close itself can return (NFS, quotas).
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _fd; }
    bool Close() { return ::close(std::exchange(_fd, -1)) == 0; }

private:
    int _fd;
};

bool WriteAll(int fd, std::string_view text, std::error_code& error) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            error = LastError();
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool WriteSynced(const std::filesystem::path& file, std::string_view text, std::error_code& error) {
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        error = LastError();
        return false;
    }
    if (!WriteAll(fd.Get(), text, error)) return false;
    if (::fsync(fd.Get()) != 0 || !fd.Close()) {
        error = LastError();
        return false;
    }
    return true;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace

std::string PrefsFile::Quoted(const std::filesystem::path& file) {
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "'" + string + "'".
    std::string text(1, '\'');
    text += file.string();
    text += '\'';
    return text;
}

PrefsFile::PrefsFile(std::filesystem::path path)
    : _path(std::move(path)), _backupPath(WithSuffix(_path, ".bak")), _tempPath(WithSuffix(_path, ".tmp")) {}

std::optional<std::string> PrefsFile::Read(const std::filesystem::path& file, std::error_code& error) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        error = LastError();
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = LastError();
            return std::nullopt;
        }
        if (count == 0) return text;
        text.append(buffer, static_cast<size_t>(count));
    }
}

bool PrefsFile::Replace(std::string_view text, std::error_code& error) const {
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), error);
    if (error || !WriteSynced(_tempPath, text, error)) {
        std::error_code ignored;
        std::filesystem::remove(_tempPath, ignored);
        return false;
    }
    RotateBackup();
    if (::rename(_tempPath.c_str(), _path.c_str()) != 0) {
        error = LastError();
        std::error_code ignored;
        std::filesystem::remove(_tempPath, ignored);
        return false;
    }
    SyncFolder();
    return true;
}

// The target never disappears: the backup becomes a second name of the current file (a copy
// where hard links are not supported), then the new file replaces the target in one rename. A
// crash at any point leaves a whole target. Losing the backup is not worth failing the save
// over, hence only a warning.
void PrefsFile::RotateBackup() const {
    const std::filesystem::path staged = WithSuffix(_backupPath, ".new");
    ::unlink(staged.c_str());
    if (::link(_path.c_str(), staged.c_str()) != 0) {
        if (errno == ENOENT) return;  // the first save: nothing to keep yet
        std::error_code copyError;
        std::filesystem::copy_file(_path, staged, std::filesystem::copy_options::overwrite_existing, copyError);
        if (copyError) {
            Log::Warning("Could not keep a backup of the preferences at " + Quoted(_backupPath) + ": " +
                         copyError.message());
            return;
        }
    }
    if (::rename(staged.c_str(), _backupPath.c_str()) != 0)
        Log::Warning("Could not keep a backup of the preferences at " + Quoted(_backupPath) + ": " +
                     LastError().message());
}

// Makes the renames themselves durable; the file contents were synced before.
void PrefsFile::SyncFolder() const {
    const std::filesystem::path folder = _path.has_parent_path() ? _path.parent_path() : ".";
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0)
        Log::Warning("Could not sync the preferences folder " + Quoted(folder) + ": " +
                     LastError().message());
}

std::optional<std::filesystem::path> PrefsFile::MoveAside(const std::filesystem::path& file,
                                                          std::error_code& error) {
    for (int n = 1;; ++n) {
        const std::filesystem::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (std::filesystem::exists(std::filesystem::symlink_status(aside))) continue;
        if (::rename(file.c_str(), aside.c_str()) != 0) {
            error = LastError();
            return std::nullopt;
        }
        return aside;
    }
}

}  // namespace engine
