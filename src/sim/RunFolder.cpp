/*
 * Makes a uniquely named scratch folder and forks a sweeper process that deletes it. The sweeper
 * blocks on a pipe whose write end is held by the run and inherited by later forks; end-of-file
 * tells it that all holders are gone. The destructor closes this process's end and waits for the
 * sweeper.
 */
#include "sim/RunFolder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

#include "sim/Match.h"

namespace sim {

namespace {

[[noreturn]] void Sweep(int readFd, const std::filesystem::path& folder) {
    // Ctrl-C and a hang-up reach the whole process group: outlive them to clean up after it.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, SIG_IGN);
    char byte = 0;
    // Only end-of-file returns 0. An interrupted read is tried again; another error ends the wait
    // and goes on to the removal.
    for (ssize_t got; (got = read(readFd, &byte, 1)) != 0;)
        if (got < 0 && errno != EINTR) break;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    _exit(0);  // no exit handlers: they belong to the run
}

}  // namespace

std::unique_ptr<RunFolder> RunFolder::Create(std::string& error) {
    auto folder = std::make_unique<RunFolder>(Key());
    std::string pattern = (Match::ScratchFolder() / "starduel-sim-XXXXXX").string();
    // Replaces the X's in place, so the pattern then holds the real path.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a scratch folder like " + pattern + ": " + std::strerror(errno);
        return nullptr;
    }
    folder->_path = pattern;
    if (!folder->StartSweeper(error)) return nullptr;
    return folder;
}

// On failure the destructor removes the folder.
bool RunFolder::StartSweeper(std::string& error) {
    int ends[2];
    const bool piped = pipe(ends) == 0;
    const pid_t pid = piped ? fork() : -1;
    // Saved at once, because the close below may overwrite errno.
    const int failure = errno;
    if (pid == 0) {
        // With its own copy of the write end open, the sweeper would wait for itself forever.
        close(ends[1]);
        Sweep(ends[0], _path);
    }
    if (piped) {
        close(ends[0]);
        _holdFd = ends[1];
    }
    if (pid < 0) {
        error = std::string("cannot start the scratch folder's sweeper: ") + std::strerror(failure);
        return false;
    }
    _sweeper = pid;
    return true;
}

RunFolder::~RunFolder() {
    // Must come before the wait, or the sweeper would not see end-of-file.
    if (_holdFd >= 0) close(_holdFd);
    if (_sweeper > 0) {
        while (waitpid(_sweeper, nullptr, 0) < 0 && errno == EINTR) {
        }
        return;
    }
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path RunFolder::StoreOfThisProcess() const {
    return _path / ("prefs-" + std::to_string(getpid()) + ".json");
}

}  // namespace sim
