#pragma once
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace sim {

// A run's private folder for its throwaway preference files, in memory when the system has such
// a place. A sweeper process removes it once the run and every worker forked after Create() are
// gone, however they end: a killed run or worker leaves no file behind either.
class RunFolder {
public:
    // Null and `error` set when the folder or its sweeper cannot be made.
    static std::unique_ptr<RunFolder> Create(std::string& error);

    struct Key {
    private:
        friend class RunFolder;
        Key() = default;
    };
    explicit RunFolder(Key) {}
    // Lets the sweeper go and waits until it has removed the folder.
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // The preference file of the calling process, so workers never share one.
    std::filesystem::path StoreOfThisProcess() const;

private:
    bool StartSweeper(std::string& error);

    std::filesystem::path _path;
    // The write end of the sweeper's pipe, held by this process and inherited by its workers:
    // the sweeper reads end-of-file when the last of them is gone.
    int _holdFd = -1;
    pid_t _sweeper = -1;
};

}  // namespace sim
