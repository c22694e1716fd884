#include "engine/prefs/PrefsFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/FileDescriptor.h"
#include "engine/prefs/RegularFile.h"

namespace engine {

namespace {

// "<target>.tmp-" and six random characters: the names of temporary files.
constexpr std::string_view TEMPORARY_MARK = ".tmp-";
constexpr std::string_view UNIQUE_PART = "XXXXXX";

bool WriteAll(int fd, std::string_view text, std::error_code& error) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            error = FileDescriptor::LastError();
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool WriteSynced(FileDescriptor& fd, std::string_view text, std::error_code& error) {
    if (!WriteAll(fd.Get(), text, error)) return false;
    if (::fsync(fd.Get()) != 0 || !fd.Close()) {
        error = FileDescriptor::LastError();
        return false;
    }
    return true;
}

// Fails with EEXIST when `to` exists, even as a dangling link. A file system that cannot refuse
// to replace (EINVAL: some network ones) gets a check before a plain rename instead.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ignored))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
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
    : _path(std::move(path)),
      _backupPath(WithSuffix(_path, ".bak")),
      _stagedBackupPath(WithSuffix(_backupPath, ".new")) {}

bool PrefsFile::Replace(std::string_view text, std::error_code& error) const {
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), error);
    if (error) return false;
    const std::optional<std::filesystem::path> temporary = WriteTemporary(text, error);
    if (!temporary) return false;
    RotateBackup();
    if (::rename(temporary->c_str(), _path.c_str()) != 0) {
        error = FileDescriptor::LastError();
        ::unlink(temporary->c_str());
        return false;
    }
    SyncFolder();
    return true;
}

void PrefsFile::RemoveLeftovers() const {
    const std::string prefix = _path.filename().string() + std::string(TEMPORARY_MARK);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(Folder(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() == prefix.size() + UNIQUE_PART.size() && name.starts_with(prefix))
            ::unlink(entry->path().c_str());
    }
}

std::optional<std::filesystem::path> PrefsFile::MoveAside(const std::filesystem::path& file,
                                                          std::error_code& error) {
    for (int n = 1;; ++n) {
        const std::filesystem::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (RenameWithoutReplacing(file, aside)) return aside;
        if (errno != EEXIST) {
            error = FileDescriptor::LastError();
            return std::nullopt;
        }
    }
}

// A new file under a name no one can have planted a link at or opened before: mkostemp creates
// it exclusively (O_EXCL), with mode 0600. Nothing is left behind on failure.
std::optional<std::filesystem::path> PrefsFile::WriteTemporary(std::string_view text,
                                                               std::error_code& error) const {
    std::string name = _path.string();
    name += TEMPORARY_MARK;
    name += UNIQUE_PART;
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC | O_NOFOLLOW));
    if (fd.Get() < 0) {
        error = FileDescriptor::LastError();
        return std::nullopt;
    }
    if (WriteSynced(fd, text, error)) return name;
    ::unlink(name.c_str());
    return std::nullopt;
}

// The target never disappears: the backup becomes a second name of the current file, then the
// new file replaces the target in one rename. A crash at any point leaves a whole target. Losing
// the backup is not worth failing the save over, hence only a warning. rename replaces a link
// planted at the backup name rather than writing through it.
void PrefsFile::RotateBackup() const {
    std::error_code error;
    const std::optional<std::filesystem::path> staged = StageBackup(error);
    if (!staged) {
        if (error) WarnNoBackup(error);
        return;
    }
    if (::rename(staged->c_str(), _backupPath.c_str()) != 0) {
        WarnNoBackup(FileDescriptor::LastError());
        ::unlink(staged->c_str());
    }
}

// A hard link to the current file, or where that fails (no hard links here, or the staged name
// could not be cleared) a copy in a new temporary file. Nothing with `error` clear on the first
// save. link never follows a link at its new name, and unlink removes a planted link itself.
std::optional<std::filesystem::path> PrefsFile::StageBackup(std::error_code& error) const {
    ::unlink(_stagedBackupPath.c_str());
    if (::link(_path.c_str(), _stagedBackupPath.c_str()) == 0) return _stagedBackupPath;
    if (errno == ENOENT) return std::nullopt;
    const std::optional<std::string> current = RegularFile::Read(_path, error);
    if (!current) return std::nullopt;
    return WriteTemporary(*current, error);
}

void PrefsFile::WarnNoBackup(const std::error_code& error) const {
    Log::Warning("Could not keep a backup of the preferences at " + Quoted(_backupPath) + ": " +
                 error.message());
}

std::filesystem::path PrefsFile::Folder() const {
    return _path.has_parent_path() ? _path.parent_path() : ".";
}

// Makes the renames themselves durable; the file contents were synced before.
void PrefsFile::SyncFolder() const {
    const std::filesystem::path folder = Folder();
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0)
        Log::Warning("Could not sync the preferences folder " + Quoted(folder) + ": " +
                     FileDescriptor::LastError().message());
}

}  // namespace engine
