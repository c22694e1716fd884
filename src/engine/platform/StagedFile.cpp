/*
 * Writes a file under a hidden temporary name and renames it over the target once its contents are
 * flushed and closed. Create() opens the temporary file, the caller fills the stream, and Commit()
 * finishes it. A non-empty _temporary means there is still a file to remove, which the destructor
 * does on each path that did not end in a successful rename.
 */
#include "engine/platform/StagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// The permissions a plain new file would get: mkstemp makes its files private.
mode_t NewFileMode() {
    // The mask can be read only by replacing it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::unique_ptr<StagedFile> StagedFile::Create(const std::filesystem::path& target, std::string& error) {
    if (!target.has_filename()) {
        error = Quoted(target) + " names no file";
        return nullptr;
    }
    std::error_code ignored;
    // The link itself is examined, so a link to a folder passes and is later replaced. A target
    // that does not exist yet passes too.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(target, ignored))) {
        error = Quoted(target) + " is a folder";
        return nullptr;
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // The same folder keeps the rename within one file system. For "shot.png" the pattern is
    // ".shot.png.XXXXXX", whose X's mkostemp overwrites in place with the name it chose.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot create a file in " + Quoted(folder) + ": " + std::strerror(errno);
        return nullptr;
    }
    auto file = std::make_unique<StagedFile>(Key());
    file->_target = target;
    file->_temporary = pattern;
    file->_stream = ::fdopen(fd, "wb");
    if (!file->_stream || ::fchmod(fd, NewFileMode()) != 0) {
        error = "cannot write " + Quoted(pattern) + ": " + std::strerror(errno);
        // Once fdopen succeeds the stream owns the descriptor and the destructor closes it;
        // closing it here as well would close it twice.
        if (!file->_stream) ::close(fd);
        return nullptr;
    }
    return file;
}

StagedFile::~StagedFile() {
    if (_stream) std::fclose(_stream);
    if (!_temporary.empty()) ::unlink(_temporary.c_str());
}

bool StagedFile::Commit(std::string& error) {
    if (!_stream) {
        error = Quoted(_target) + " is already in place";
        return false;
    }
    const bool written = std::fflush(_stream) == 0 && std::ferror(_stream) == 0;
    // The stream is gone even when fclose fails, so the pointer is nulled first to stop the
    // destructor closing it again.
    const bool closed = std::fclose(std::exchange(_stream, nullptr)) == 0;
    if (!written || !closed) {
        error = "cannot write " + Quoted(_temporary) + ": " + std::strerror(errno);
        return false;
    }
    if (std::rename(_temporary.c_str(), _target.c_str()) != 0) {
        error =
            "cannot rename " + Quoted(_temporary) + " to " + Quoted(_target) + ": " + std::strerror(errno);
        return false;
    }
    // An empty name tells the destructor that nothing is left to unlink.
    _temporary.clear();
    return true;
}

}  // namespace engine
