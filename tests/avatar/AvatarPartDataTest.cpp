/*
 * Writes part files as JSON into a folder of the test's own and checks what
 * AvatarPartData::LoadAll() makes of them. The fixture makes that folder the current resources, so
 * the loader finds just the files a test has written. Files must be written before the first
 * LoadAll(), because its result is kept and later calls return the same parts without logging
 * again. A faulty file costs an error line and its part, whereas a missing picture costs only a
 * warning.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "avatar/AvatarPartData.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using avatar::AvatarPart;
using avatar::AvatarPartData;
using avatar::AvatarPartPrice;

namespace {

// Part files in a resources folder of the test's own, made current for the test.
class AvatarPartDataTest : public testing_support::EngineFixture {
protected:
    AvatarPartDataTest() : resources(folder.Path() / "Resources") {
        previous = engine::Resources::SetCurrent(&resources);
        std::filesystem::create_directories(folder.Path() / "Resources/Avatar/Parts");
        std::filesystem::create_directories(folder.Path() / "Resources/Avatar/Pictures");
        // Its presence is what counts: a part naming "Avatar/Pictures/ace", without the extension,
        // loads with no warning.
        std::ofstream(folder.Path() / "Resources/Avatar/Pictures/ace.png") << "not read by the loader";
    }
    // The body runs before the members are destroyed, so the current pointer is put back while
    // resources still exists and never dangles.
    ~AvatarPartDataTest() override { engine::Resources::SetCurrent(previous); }

    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a test goes on to load it.
        std::ofstream(folder.Path() / "Resources/Avatar/Parts" / (name + ".json")) << text;
    }
    std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.Level == level) out.push_back(entry.Message);
        return out;
    }

    engine::Resources resources;
    engine::Resources* previous = nullptr;
    engine::LogCapture log;
};

TEST_F(AvatarPartDataTest, ReadsEveryFieldAndTheDefaultsInFileNameOrder) {
    // Written before "a_steel" although it sorts after it, so the order of the result can only
    // come from the file names. The part is named after its file, "b_ace", while its Id is "ace".
    Write("b_ace", R"({"Id": "ace", "PartCategory": "Portrait", "Image": "Avatar/Pictures/ace",
        "Color": [1, 0.5, 0, 1], "IsSelectable": false, "IsUnlockedByDefault": false,
        "IsEquippedByDefault": true, "Price": {"Currency": "Hard", "Amount": 40}})");
    // Leaves out the colour, the three flags and the price to show their defaults: white,
    // selectable, not unlocked, not equipped and no price.
    Write("a_steel", R"({"Id": "steel", "PartCategory": "Frame", "Image": "Avatar/Pictures/ace"})");
    const std::vector<const AvatarPartData*> parts = AvatarPartData::LoadAll();
    ASSERT_EQ(parts.size(), 2u);
    const AvatarPartData& steel = *parts[0];
    EXPECT_EQ(steel.Id, "steel");
    EXPECT_EQ(steel.PartCategory, AvatarPart::Frame);
    EXPECT_EQ(steel.Color, glm::vec4(1.0f));
    EXPECT_TRUE(steel.IsSelectable);
    EXPECT_FALSE(steel.IsUnlockedByDefault);
    EXPECT_FALSE(steel.IsEquippedByDefault);
    EXPECT_FALSE(steel.Price.IsSet());
    const AvatarPartData& ace = *parts[1];
    EXPECT_EQ(ace.ToString(), "b_ace (AvatarPartData)");
    EXPECT_EQ(ace.Color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_FALSE(ace.IsSelectable);
    EXPECT_TRUE(ace.IsEquippedByDefault);
    EXPECT_EQ(ace.Price.Currency, AvatarPartPrice::CurrencyType::Hard);
    EXPECT_EQ(ace.Price.Amount, 40);
    EXPECT_TRUE(log.Entries().empty());

    // A second load reads nothing again and gives the same parts.
    EXPECT_EQ(AvatarPartData::LoadAll(), parts);
}

TEST_F(AvatarPartDataTest, AFaultyFileIsOneErrorLineAndIsLeftOut) {
    Write("good", R"({"Id": "good", "PartCategory": "Frame", "Image": "Avatar/Pictures/ace"})");
    Write("no_category", R"({"Id": "x"})");
    Write("bad_category", R"({"Id": "x", "PartCategory": "Hat"})");
    Write("bad_price", R"({"Id": "x", "PartCategory": "Frame", "Price": {"Currency": "Gold", "Amount": 5}})");
    // Zero is the nearest value below the smallest accepted amount, which is 1.
    Write("zero_price",
          R"({"Id": "x", "PartCategory": "Frame", "Price": {"Currency": "Soft", "Amount": 0}})");
    Write("broken", R"({"Id": )");
    const std::vector<const AvatarPartData*> parts = AvatarPartData::LoadAll();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->Id, "good");
    const std::vector<std::string> errors = Lines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 5u);
    // The errors follow the file names, not the order of writing: bad_category, bad_price, broken,
    // no_category, zero_price.
    EXPECT_EQ(errors[0],
              "Avatar/Parts/bad_category.json: field \"PartCategory\": expected \"Portrait\" or \"Frame\"");
    EXPECT_EQ(errors[1],
              "Avatar/Parts/bad_price.json: field \"Price.Currency\": expected \"Soft\" or \"Hard\"");
    // Only the start is compared; the detail inside the brackets is left open.
    EXPECT_TRUE(errors[2].starts_with("Avatar/Parts/broken.json: malformed JSON (")) << errors[2];
    EXPECT_EQ(errors[3], "Avatar/Parts/no_category.json: field \"PartCategory\": missing");
    EXPECT_EQ(errors[4], "Avatar/Parts/zero_price.json: field \"Price.Amount\": expected 1 or more");
    log.Clear();
    // The faulty files are remembered along with the good one, so a second load does not report
    // them again.
    AvatarPartData::LoadAll();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AvatarPartDataTest, AMissingPictureIsOneWarningAndThePartStillLoads) {
    Write("lost", R"({"Id": "lost", "PartCategory": "Portrait", "Image": "Avatar/Pictures/lost"})");
    EXPECT_EQ(AvatarPartData::LoadAll().size(), 1u);
    EXPECT_EQ(
        Lines(engine::LogLevel::Warning),
        std::vector<std::string>{
            "Avatar/Parts/lost.json: no picture \"Avatar/Pictures/lost\"; the part shows a placeholder"});
    EXPECT_TRUE(Lines(engine::LogLevel::Error).empty());
}

}  // namespace
