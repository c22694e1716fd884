#include "engine/prefs/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>

#include "engine/prefs/FileDescriptor.h"

namespace engine {

namespace {

enum class Refusal { NotRegular = 1, TooLarge };

class RefusalCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "regular file"; }
    std::string message(int code) const override {
        if (static_cast<Refusal>(code) == Refusal::NotRegular) return "not a regular file";
        return "larger than " + std::to_string(RegularFile::MAX_BYTES >> 20) + " MiB";
    }
};

std::error_code Refused(Refusal refusal) {
    static const RefusalCategory category;
    return {static_cast<int>(refusal), category};
}

// Stops one byte past the limit: a file can grow after fstat, and /proc files report size 0.
bool ReadAll(int fd, std::string& text, std::error_code& error) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = FileDescriptor::LastError();
            return false;
        }
        if (count == 0) return true;
        text.append(buffer, static_cast<size_t>(count));
        if (text.size() > RegularFile::MAX_BYTES) {
            error = Refused(Refusal::TooLarge);
            return false;
        }
    }
}

}  // namespace

std::optional<std::string> RegularFile::Read(const std::filesystem::path& file, std::error_code& error) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer. Regular files ignore it.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0) {
        error = FileDescriptor::LastError();
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = Refused(Refusal::NotRegular);
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > MAX_BYTES) {
        error = Refused(Refusal::TooLarge);
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    if (!ReadAll(fd.Get(), text, error)) return std::nullopt;
    return text;
}

bool RegularFile::IsMissing(const std::error_code& error) {
    // Not-a-directory: a folder on the path is a file, so this file cannot exist either.
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

}  // namespace engine
