/*
 * Checks the button that stands for one avatar part: its lock icon, what a press does, and the two
 * press animations. Pressing an unlocked part equips it and plays a short grow, while pressing a
 * locked one shakes it around z and equips nothing. Each test starts the manager before it builds
 * a button, then advances time in small fixed steps, so the scale and angle can be compared at
 * exact moments of an animation.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "AvatarFixture.h"
#include "avatar/AvatarManager.h"
#include "avatar/AvatarPartEquipButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

using avatar::AvatarManager;
using avatar::AvatarPartData;
using avatar::AvatarPartEquipButton;

namespace {

// The times the tests run for are whole multiples of this: 0.025 s is 5 frames and 0.05 s is 10,
// so each check lands exactly on the moment it names.
constexpr float STEP = 0.005f;

class AvatarPartEquipButtonTest : public testing_support::AvatarFixture {
protected:
    // The parts are made here and not in Start(), so a test can still append its own to the list
    // before the manager takes it.
    AvatarPartEquipButtonTest() {
        MakeStandardParts();
        AvatarManager::OnAvatarChanged.Subscribe(this, [this] { ++changes; });
    }
    ~AvatarPartEquipButtonTest() override { AvatarManager::OnAvatarChanged.Unsubscribe(this); }

    AvatarPartEquipButton& Button(const AvatarPartData* part) {
        engine::GameObject& root = engine::GameObject::Create("Part");
        engine::GameObject& visual = engine::GameObject::Create("Visual", &root.transform());
        engine::GameObject& lock = engine::GameObject::Create("Lock", &root.transform());
        AvatarPartEquipButton& button = root.AddComponent<AvatarPartEquipButton>();
        button.Visual = visual.AddComponent<engine::Image>();
        button.LockIcon = lock;
        // Comes after the lock icon is assigned because it sets that icon's state at once: tests
        // read it with no frame run in between.
        button.Initialize(part);
        return button;
    }
    // Adding a half rounds to the nearest frame. A quotient that comes out just below 5 would
    // otherwise be cut to 4 frames.
    void Run(float seconds) { Frames(static_cast<int>(seconds / STEP + 0.5f), STEP); }

    static float ScaleOf(const AvatarPartEquipButton& button) { return button.transform().LocalScale().x; }
    static float AngleZ(const AvatarPartEquipButton& button) {
        const glm::quat rotation = button.transform().LocalRotation();
        // In glm, roll is the angle around the z axis.
        return glm::degrees(glm::roll(rotation));
    }
    static bool Locked(const AvatarPartEquipButton& button) { return button.LockIcon->ActiveSelf(); }

    int changes = 0;
};

TEST_F(AvatarPartEquipButtonTest, LockIconFollowsTheUnlockState) {
    Start();
    EXPECT_FALSE(Locked(Button(portrait)));
    AvatarPartEquipButton& locked = Button(lockedFrame);
    EXPECT_TRUE(Locked(locked));
    manager->Unlock(lockedFrame);
    EXPECT_FALSE(Locked(locked));
}

// Enabled at creation and subscribed again by Initialize: still one subscription, which the
// disable removes, so an unlock while disabled leaves the icon as it was.
TEST_F(AvatarPartEquipButtonTest, AReEnabledButtonHoldsExactlyOneSubscription) {
    Start();
    AvatarPartEquipButton& button = Button(lockedFrame);
    button.gameObject().SetActive(false);
    manager->Unlock(lockedFrame);
    EXPECT_TRUE(Locked(button));

    button.gameObject().SetActive(true);
    button.gameObject().SetActive(false);
    button.gameObject().SetActive(true);
    // The icon is still out of date: "neon" was unlocked while the button was off, enabling it
    // does not refresh it, and the event for "alien" concerns another part. Refresh() then reads
    // the state anew.
    manager->Unlock(lockedPortrait);  // another part: no refresh needed
    EXPECT_TRUE(Locked(button));
    button.Refresh();
    EXPECT_FALSE(Locked(button));
}

TEST_F(AvatarPartEquipButtonTest, PressingAnUnlockedPartEquipsItAndGrowsThenSnapsBack) {
    const AvatarPartData* second = Part("second", AvatarPart::Portrait, true);
    parts.push_back(second);
    Start();
    AvatarPartEquipButton& button = Button(second);
    button.OnClicked();
    EXPECT_EQ(manager->GetEquippedPart(AvatarPart::Portrait), second);
    EXPECT_EQ(changes, 1);
    // The press only starts the animation; the scale first moves in the next frame.
    EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f);
    Run(0.05f);
    // The grow goes from 1 to 1.1 in 0.1 s, so at 0.05 s it stands at 1 + 0.5 * 0.1 = 1.05. At 0.1
    // s it is back at 1.
    EXPECT_NEAR(ScaleOf(button), 1.05f, 1e-4f);  // InOutBounce is halfway at half time
    Run(0.05f);
    EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f);

    // Again: nothing changes in the catalogue, the grow plays again.
    button.OnClicked();
    EXPECT_EQ(changes, 1);
    Run(0.05f);
    EXPECT_GT(ScaleOf(button), 1.0f);
}

// Punch of 10 degrees over 0.15 s with vibrato 20: +10 at 0.025 s, -6.667 at 0.075 s, rest at the end.
TEST_F(AvatarPartEquipButtonTest, PressingALockedPartShakesAroundZWithoutEquipping) {
    Start();
    AvatarPartEquipButton& button = Button(lockedPortrait);
    button.OnClicked();
    EXPECT_EQ(manager->GetEquippedPart(AvatarPart::Portrait), portrait);
    EXPECT_EQ(changes, 0);
    Run(0.025f);
    EXPECT_NEAR(AngleZ(button), 10.0f, 0.01f);
    // The runs add up: 0.025 + 0.05 = 0.075 s here, and the last 0.075 s reach the end at 0.15 s.
    // The second peak is two thirds of the first, the other way.
    Run(0.05f);
    EXPECT_NEAR(AngleZ(button), -6.667f, 0.01f);
    Run(0.075f);
    EXPECT_EQ(button.transform().LocalRotation(), glm::identity<glm::quat>());
    EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f);
}

TEST_F(AvatarPartEquipButtonTest, WithoutAnimateClicksALockedPressDoesNothing) {
    Start();
    AvatarPartEquipButton& button = Button(lockedPortrait);
    button.AnimateClicks = false;
    button.OnClicked();
    // The moment at which a shake would stand at its full 10 degrees, so one that was playing
    // could not be missed.
    Run(0.025f);
    EXPECT_EQ(button.transform().LocalRotation(), glm::identity<glm::quat>());
}

TEST_F(AvatarPartEquipButtonTest, ASecondQuickPressFinishesTheFirstAnimationAtOnce) {
    Start();
    AvatarPartEquipButton& locked = Button(lockedPortrait);
    locked.OnClicked();
    Run(0.025f);
    locked.OnClicked();
    // Checked before any frame runs: the press itself puts the rotation back to rest, so the new
    // shake does not start from the tilt of the old one.
    EXPECT_EQ(locked.transform().LocalRotation(), glm::identity<glm::quat>());
    Run(0.025f);
    EXPECT_NEAR(AngleZ(locked), 10.0f, 0.01f);  // the second shake plays from its start

    // This part is already equipped, so both presses only animate.
    AvatarPartEquipButton& unlocked = Button(portrait);
    unlocked.OnClicked();
    Run(0.05f);
    unlocked.OnClicked();
    EXPECT_FLOAT_EQ(ScaleOf(unlocked), 1.0f);
    Run(0.05f);
    EXPECT_NEAR(ScaleOf(unlocked), 1.05f, 1e-4f);
}

TEST_F(AvatarPartEquipButtonTest, DestroyingTheButtonMidAnimationStopsIt) {
    Start();
    AvatarPartEquipButton& button = Button(portrait);
    button.OnClicked();
    Run(0.02f);
    engine::GameObject::Destroy(button.gameObject());
    // Runs well past the 0.1 s the grow would have lasted, so the animation has every chance to
    // touch the destroyed button.
    Run(0.2f);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
