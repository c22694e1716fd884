/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with its
 * contents afterwards.
 */
#include <atomic>

#include <unistd.h>

#include "support/EngineFixture.h"

namespace testing_support {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id separates parallel runs, the counter the folders of one process.
    const std::string name = std::string("starduel-") + (test ? test->name() : "test") + "-" +
                             std::to_string(::getpid()) + "-" + std::to_string(counter++);
    _path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
    // A failed removal lands here instead of throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace testing_support
