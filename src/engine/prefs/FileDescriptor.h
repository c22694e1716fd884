#pragma once
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

// An open POSIX file descriptor, closed on scope exit; Close() reports the error that close itself
// can return (NFS, quotas).
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // errno of the call that just failed.
    static std::error_code LastError() { return {errno, std::generic_category()}; }

    int Get() const { return _fd; }
    bool Close() { return ::close(std::exchange(_fd, -1)) == 0; }

private:
    int _fd;
};

}  // namespace engine
