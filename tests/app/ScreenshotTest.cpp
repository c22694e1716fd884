/*
 * Checks how a screenshot is asked for on the command line and how its file reaches the disk. The
 * option tests run argument lists through a real CLI11 parser filled in by the play options, then
 * compare the exit code, the message or the parsed size. The file tests each work in a temporary
 * folder and count its entries, so a leftover temporary fails them even when the returned result
 * is right. The last test saves a picture through a staged file and loads it back with SDL_image.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include "app/PlayOptions.h"
#include "app/ScreenStage.h"
#include "engine/platform/HeadlessTarget.h"
#include "engine/platform/StagedFile.h"
#include "support/EngineFixture.h"

namespace {

// Goes one level deep and counts a symbolic link as an entry of its own, which the counts below
// rely on.
std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder) {
    return {std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()};
}

std::string Contents(const std::filesystem::path& file) {
    // A file that cannot be opened reads as empty, so compare only with text that is not.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The exit code and message of a command line that CLI11 refuses; {0, ""} when it accepts it.
std::pair<int, std::string> Refusal(std::vector<const char*> args) {
    CLI::App cli;
    app::PlayOptions options;
    options.AddTo(cli);
    // CLI11 skips the first argument as the program's name; without this one it would swallow the
    // first option.
    args.insert(args.begin(), "starduel");
    try {
        cli.parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::ParseError& e) {
        return {e.get_exit_code(), e.what()};
    }
    return {0, ""};
}

TEST(ScreenshotOption, EmptyPathIsRefusedLikeTheOtherBadOptions) {
    const auto [badFramesCode, badFrames] = Refusal({"--frames", "0"});
    // Without this check, two accepted command lines would agree on code 0 and the comparison
    // below would pass.
    ASSERT_NE(badFramesCode, 0) << badFrames;
    const auto [code, message] = Refusal({"--screenshot", ""});
    EXPECT_EQ(code, badFramesCode);
    EXPECT_EQ(message, "--screenshot: needs a file name");
    EXPECT_EQ(Refusal({"--screenshot", "shot.png", "--frames", "1"}).first, 0);
}

TEST(ScreenshotOption, SizeTakesTwoDimensionsInRange) {
    // 99 is too small and 4097 too large, while 8e2 would pass for 800 if the sides were read as
    // floating point.
    for (const char* bad : {"800", "800x", "x600", "99x600", "800x4097", "-800x600", "8e2x600", "800x600x2"})
        EXPECT_NE(Refusal({"--screenshot", "shot.png", "--size", bad}).first, 0) << bad;
    CLI::App cli;
    app::PlayOptions options;
    options.AddTo(cli);
    std::vector<const char*> args{"starduel", "--screenshot", "shot.png", "--size", "1920x1080"};
    cli.parse(static_cast<int>(args.size()), args.data());
    EXPECT_EQ(options.Width, 1920);
    EXPECT_EQ(options.Height, 1080);
}

TEST(ScreenshotOption, ScreenMustBeOneOfTheGamesScreens) {
    const auto [code, message] = Refusal({"--screenshot", "shot.png", "--screen", "../menu"});
    EXPECT_NE(code, 0);
    EXPECT_NE(message.find("unknown screen; one of menu, settings"), std::string::npos) << message;
    // The temporary string ends the name with a null and lives until the whole check is done, so
    // the pointer stays valid during the parse.
    for (const std::string_view name : app::ScreenStage::Names())
        EXPECT_EQ(Refusal({"--screenshot", "shot.png", "--screen", std::string(name).c_str()}).first, 0)
            << name;
}

// Found before any frame is drawn, each with its reason; none leaves a file behind.
TEST(ScreenshotFile, PathsThatCannotTakeTheFileAreRefusedAtOnce) {
    testing_support::TempFolder folder;
    std::ofstream(folder.Path() / "plain") << "x";
    std::filesystem::create_directory(folder.Path() / "shots");
    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    // The trailing slash leaves "shots/" with an empty file name, hence a different reason from
    // "shots" itself.
    for (const Case& c : {Case{"", "names no file"}, Case{folder.Path() / "shots/", "names no file"},
                          Case{folder.Path() / "shots", "is a folder"},
                          Case{folder.Path() / "missing" / "shot.png", "No such file or directory"},
                          Case{folder.Path() / "plain" / "shot.png", "Not a directory"}}) {
        std::string error;
        EXPECT_FALSE(engine::StagedFile::Create(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
    // Just "plain" and "shots", as set up above.
    EXPECT_EQ(Entries(folder.Path()).size(), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "shots"));
}

// The picture replaces a link planted at the target rather than writing through it, and a run
// that fails after the path was checked leaves nothing.
TEST(ScreenshotFile, ArrivesWholeInPlaceOfAPlantedLinkOrNotAtAll) {
    testing_support::TempFolder folder;
    const std::filesystem::path victim = folder.Path() / "victim";
    const std::filesystem::path shot = folder.Path() / "shot.png";
    std::ofstream(victim) << "keep";
    std::filesystem::create_symlink(victim, shot);
    std::string error;
    auto target = engine::HeadlessTarget::Create(16, 8, error);
    ASSERT_TRUE(target) << error;

    {
        const std::unique_ptr<engine::StagedFile> abandoned = engine::StagedFile::Create(shot, error);
        ASSERT_TRUE(abandoned) << error;
        // The victim, the link and the temporary, which goes when the block ends and the unsaved
        // file is destroyed.
        EXPECT_EQ(Entries(folder.Path()).size(), 3u) << "a temporary beside the target";
    }
    EXPECT_EQ(Entries(folder.Path()).size(), 2u);
    EXPECT_TRUE(std::filesystem::is_symlink(shot));

    const std::unique_ptr<engine::StagedFile> file = engine::StagedFile::Create(shot, error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(target->SavePng(*file));
    EXPECT_FALSE(std::filesystem::is_symlink(shot));
    EXPECT_EQ(Contents(victim), "keep");
    // The staged file is still alive here, so saving itself must have moved the temporary into
    // place.
    EXPECT_EQ(Entries(folder.Path()).size(), 2u);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(shot.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(loaded) << IMG_GetError();
    EXPECT_EQ(loaded->w, 16);
}

}  // namespace
