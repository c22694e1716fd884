/*
 * Checks the avatar and navigation art as it lies on disk, with no engine running. Parts reads the
 * part descriptions, PictureOf leads from a part to its picture, and the tests load those
 * pictures, rasterize the frames to probe their transparency, and compare the descriptions with
 * one another. New JSON files in these folders are picked up without touching the tests.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SDL_surface.h>
#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "engine/render/VectorImage.h"

namespace {

namespace fs = std::filesystem;

const fs::path RESOURCES = fs::path(STARDUEL_ASSETS_DIR) / "Resources";

std::vector<fs::path> JsonFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the order of checks and failures the same on
    // each machine.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<nlohmann::json> Parts() {
    std::vector<nlohmann::json> parts;
    for (const fs::path& file : JsonFilesIn(RESOURCES / "Avatar" / "Parts")) {
        std::ifstream in(file);
        parts.push_back(nlohmann::json::parse(in));
        // Added in memory only, so that failures can name the file.
        parts.back()["File"] = file.filename().string();
    }
    return parts;
}

// Image is a path below Resources without its extension: "Avatar/Pictures/ring" would give
// Resources/Avatar/Pictures/ring.json.
fs::path PictureOf(const nlohmann::json& part) {
    return RESOURCES / (part["Image"].get<std::string>() + ".json");
}

int AlphaAt(const SDL_Surface& surface, int x, int y) {
    // Rows are pitch bytes apart, which may exceed width * 4. RGBA32 stores its bytes in the order
    // R, G, B, A on every platform, so alpha is at offset 3.
    return static_cast<const Uint8*>(surface.pixels)[y * surface.pitch + x * 4 + 3];  // RGBA32
}

TEST(AvatarArt, EveryPictureAndNavigationIconIsASquareImageThatLoadsCleanly) {
    for (const char* folder : {"Avatar/Pictures", "NavBar"}) {
        for (const fs::path& file : JsonFilesIn(RESOURCES / folder)) {
            engine::LogCapture log;
            const std::optional<engine::VectorImage> image = engine::VectorImage::Load(file);
            ASSERT_TRUE(image) << file;
            // The message is evaluated only on failure, so front() is not called on an empty list.
            EXPECT_TRUE(log.Entries().empty()) << file << ": " << log.Entries().front();
            EXPECT_EQ(image->Size().x, image->Size().y) << file;
            EXPECT_FALSE(image->Shapes().empty()) << file;
        }
    }
}

// The frame is drawn over the portrait at the same size, the portrait at 80 % of it: the middle
// must stay clear (a badge may overlap the portrait's edge) and the ring must cover the portrait's
// rim all the way round.
TEST(AvatarArt, FramesAreRingsOverThePortraitsRim) {
    for (const nlohmann::json& part : Parts()) {
        if (part["PartCategory"] != "Frame") continue;
        const auto image = engine::VectorImage::Load(PictureOf(part));
        ASSERT_TRUE(image) << part["File"];
        const engine::SdlPtr<SDL_Surface> surface = image->Rasterize({160, 160});
        ASSERT_TRUE(surface);
        EXPECT_EQ(AlphaAt(*surface, 80, 80), 0) << part["File"];
        // On the 160-pixel square the portrait's 80 % is 128 pixels wide, a radius of 64. Each of
        // the 24 directions is probed at 46, which must be fully clear, and at 62, just inside the
        // rim, where some coverage is enough; at 0 degrees these are pixels (126, 80) and (142,
        // 80).
        for (int degrees = 0; degrees < 360; degrees += 15) {
            const float a = glm::radians(float(degrees));
            const auto at = [&](float radius) {
                return AlphaAt(*surface, int(std::lround(80.0f + radius * std::cos(a))),
                               int(std::lround(80.0f + radius * std::sin(a))));
            };
            EXPECT_EQ(at(46.0f), 0) << part["File"] << " at " << degrees << " degrees";
            EXPECT_GT(at(62.0f), 0) << part["File"] << " at " << degrees << " degrees";
        }
    }
}

TEST(AvatarArt, PartsNameTheirPictureAndEachCategoryHasOneFreeDefault) {
    std::set<std::string> ids;
    std::map<std::string, int> defaults;
    for (const nlohmann::json& part : Parts()) {
        SCOPED_TRACE(part["File"].get<std::string>());
        // One set serves both categories, so a portrait and a frame cannot share an id either.
        EXPECT_TRUE(ids.insert(part["Id"].get<std::string>()).second);
        const std::string category = part["PartCategory"];
        EXPECT_TRUE(category == "Portrait" || category == "Frame");
        EXPECT_TRUE(fs::is_regular_file(PictureOf(part)));
        EXPECT_EQ(part["Color"].size(), 4u);
        const bool unlocked = part["IsUnlockedByDefault"];
        if (part["IsEquippedByDefault"]) {
            ++defaults[category];
            EXPECT_TRUE(unlocked);
        }
        // A part is either free or has a price to unlock it, never both.
        EXPECT_NE(unlocked, part.contains("Price"));
        // Price is optional, and reading a missing key with [] on a const json object is not
        // allowed, hence the contains check first.
        if (part.contains("Price")) {
            const std::string currency = part["Price"]["Currency"];
            EXPECT_TRUE(currency == "Soft" || currency == "Hard");
            EXPECT_GT(part["Price"]["Amount"].get<int>(), 0);
        }
    }
    // A category without a default has no entry and one with two counts 2, so either breaks the
    // equality.
    EXPECT_EQ(defaults, (std::map<std::string, int>{{"Frame", 1}, {"Portrait", 1}}));
}

}  // namespace
