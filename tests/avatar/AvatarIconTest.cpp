/*
 * Checks that an avatar icon paints its portrait and frame images from the parts the manager has
 * equipped. Each test fills the parts list and builds the icon first, then calls Start(), whose
 * single frame runs both start steps. The tint tells which part is shown, so the tests compare
 * image colours and not sprites. Later changes reach the icon through the static OnAvatarChanged
 * event or when its object becomes active again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "AvatarFixture.h"
#include "avatar/AvatarIcon.h"
#include "avatar/AvatarManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

using avatar::AvatarIcon;
using avatar::AvatarPartData;

namespace {

constexpr const char* PICTURE = "Offers/Pictures/CoinStack";  // any picture file of the game

class AvatarIconTest : public testing_support::AvatarFixture {
protected:
    AvatarIcon& Icon() {
        engine::GameObject& root = engine::GameObject::Create("Icon");
        AvatarIcon& icon = root.AddComponent<AvatarIcon>();
        icon.PortraitImage =
            engine::GameObject::Create("Portrait", &root.transform()).AddComponent<engine::Image>();
        icon.FrameImage =
            engine::GameObject::Create("Frame", &root.transform()).AddComponent<engine::Image>();
        return icon;
    }
    // Unlocked and equipped by default, so the manager equips the part on an empty store without
    // an Equip call.
    AvatarPartData* Tinted(const char* id, AvatarPart category, glm::vec4 color) {
        AvatarPartData* part = Part(id, category, true, true);
        part->Image = PICTURE;
        part->Color = color;
        return part;
    }
};

TEST_F(AvatarIconTest, ShowsTheEquippedPartsAndFollowsChanges) {
    const glm::vec4 red{1, 0, 0, 1};
    const glm::vec4 blue{0, 0, 1, 1};
    const glm::vec4 green{0, 1, 0, 1};
    const AvatarPartData* first = Tinted("first", AvatarPart::Portrait, red);
    const AvatarPartData* frameRed = Tinted("frame", AvatarPart::Frame, blue);
    AvatarPartData* second = Tinted("second", AvatarPart::Portrait, green);
    // Two default portraits would log a "multiple default" error and fail the empty Errors() check
    // at the end; being unlocked is enough for Equip to accept it.
    second->IsEquippedByDefault = false;
    parts = {first, frameRed, second};
    // Made in the same frame as the manager: its start step still runs after the manager's.
    AvatarIcon& icon = Icon();
    Start();
    EXPECT_EQ(icon.PortraitImage->Color(), red);
    EXPECT_EQ(icon.FrameImage->Color(), blue);

    manager->Equip(second, true);
    EXPECT_EQ(icon.PortraitImage->Color(), green);

    // Away (its screen hidden) while the portrait changes back, it shows the change on its return.
    icon.gameObject().SetActive(false);
    manager->Equip(first, true);
    EXPECT_EQ(icon.PortraitImage->Color(), green);
    icon.gameObject().SetActive(true);
    EXPECT_EQ(icon.PortraitImage->Color(), red);
    EXPECT_TRUE(Errors().empty());
}

// A picture file that is missing shows the placeholder untinted, whatever the part's colour.
TEST_F(AvatarIconTest, APartWithoutAPictureFileIsShownUntinted) {
    AvatarPartData* part = Tinted("lost", AvatarPart::Portrait, glm::vec4(0, 0, 1, 1));
    part->Image = "Avatar/Pictures/does_not_exist";
    parts = {part};
    AvatarIcon& icon = Icon();
    Start();
    EXPECT_EQ(icon.PortraitImage->Color(), glm::vec4(1.0f));
}

TEST_F(AvatarIconTest, EachRefreshLogsOneErrorPerEmptyCategoryAndKeepsTheImage) {
    const AvatarPartData* only = Tinted("only", AvatarPart::Frame, glm::vec4(0, 1, 0, 1));
    parts = {only};
    AvatarIcon& icon = Icon();
    // A half-grey that the only part does not use, so finding it again after the refresh shows
    // that the image was left alone.
    icon.PortraitImage->SetColor(glm::vec4(0.5f));
    Start();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Missing equipped Portrait"});
    EXPECT_EQ(icon.PortraitImage->Color(), glm::vec4(0.5f));

    // Raised by hand with nothing newly equipped: the total goes from 1 to 2, so the missing
    // portrait is reported on each refresh and not just the first.
    avatar::AvatarManager::OnAvatarChanged.Raise();
    EXPECT_EQ(Errors().size(), 2u);

    // Disabled, it no longer listens.
    icon.SetEnabled(false);
    avatar::AvatarManager::OnAvatarChanged.Raise();
    EXPECT_EQ(Errors().size(), 2u);
}

}  // namespace
