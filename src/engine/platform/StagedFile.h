#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A file that appears at its target only once it is whole: it is written under a new temporary
// name in the target's folder (created exclusively, so no planted link is followed), then renamed
// over the target, which replaces a link found there instead of writing through it. Dropped
// before Commit(), it leaves nothing behind.
//
//   auto file = engine::StagedFile::Create("shot.png", error);  // checks the path before the work
//   ... write into file->Stream() ...
//   if (!file->Commit(error)) ...
class StagedFile {
public:
    // Null and a one-line `error` when the path names no file, names a folder, or its folder
    // does not take a new file.
    static std::unique_ptr<StagedFile> Create(const std::filesystem::path& target, std::string& error);

    struct Key {
    private:
        friend class StagedFile;
        Key() = default;
    };
    explicit StagedFile(Key) {}
    // Removes the temporary file unless it was committed.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::filesystem::path& Target() const { return _target; }
    // Where the contents go; null after Commit().
    std::FILE* Stream() const { return _stream; }
    // Finishes the writing and puts the file in place; false, with `error` set and nothing left
    // behind, when either fails.
    bool Commit(std::string& error);

private:
    std::filesystem::path _target;
    std::filesystem::path _temporary;
    std::FILE* _stream = nullptr;
};

}  // namespace engine
