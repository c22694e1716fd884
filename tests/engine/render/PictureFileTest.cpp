#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/render/Mesh.h"
#include "engine/render/VectorImage.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Meshes and vector pictures are content files too: anything but a regular file is refused at
// once (a FIFO with no writer used to block the start for good), with one error line.
TEST(PictureFileTest, AnythingButARegularFileIsOneErrorAndNothingLoads) {
    testing_support::TempFolder folder;
    const fs::path fifo = folder.Path() / "Fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path zero = folder.Path() / "Zero.json";
    fs::create_symlink("/dev/zero", zero);
    fs::create_directory(folder.Path() / "Folder.json");

    for (const fs::path& file : {fifo, zero, folder.Path() / "Folder.json", folder.Path() / "Missing.json"}) {
        SCOPED_TRACE(file.filename().string());
        {
            LogCapture capture;
            EXPECT_EQ(Mesh::Load(file), nullptr);
            EXPECT_EQ(capture.Entries().size(), 1u);
        }
        LogCapture capture;
        EXPECT_FALSE(VectorImage::Load(file).has_value());
        EXPECT_EQ(capture.Entries().size(), 1u);
    }
}

}  // namespace
