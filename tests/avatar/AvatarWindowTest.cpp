/*
 * Drives the avatar window frame by frame and checks which buttons it builds, how panels close and
 * open, how tabs react, which errors it logs and how the name label changes. Tests that need a
 * settled window begin with Ready, make a request and then step time. Watch measures the
 * animations by sampling button scales after each frame; its times count from its own call, so
 * consecutive watches each start at zero. Parts must be listed before Start, and Start comes
 * before MakeWindow.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AvatarWindowFixture.h"
#include "avatar/AvatarManager.h"
#include "avatar/AvatarPartEquipButton.h"
#include "avatar/AvatarWindow.h"
#include "avatar/ChangeNamePopup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using avatar::AvatarPartEquipButton;
using avatar::AvatarWindow;

namespace {

constexpr float TOLERANCE = 1e-4f;

class AvatarWindowTest : public testing_support::AvatarWindowFixture {
protected:
    // Catalogue and window, the start-up open of the portrait panel played out.
    AvatarWindow& Ready() {
        MakeStandardParts();
        // A frame on top of the standard set: the switching test times the second frame button, so
        // it needs at least two.
        parts.push_back(Part("robot", AvatarPart::Frame));
        Start();
        AvatarWindow& window = MakeWindow();
        // Later tests expect the portraits at full scale and nothing moving, so this second has to
        // outlast the opening growth and the start-up hide.
        Run(1.0f);
        return window;
    }

    static float Scale(const engine::Transform& content, int child) {
        return content.GetChild(child).LocalScale().x;
    }

    // Runs frame by frame for `seconds`, noting the first time (from now) each child of `content`
    // reaches `target` and when `parent` is first seen active.
    struct Timeline {
        std::vector<std::optional<float>> Reached;
        std::optional<float> Activated;
    };
    // Reached is sized once, from the child count at the call, so the content must not gain
    // children during the watch. Changes are seen after the frame that made them, so times are
    // whole multiples of STEP.
    Timeline Watch(const engine::Transform& content, const engine::Transform& parent, float target,
                   float seconds) {
        Timeline timeline;
        timeline.Reached.resize(static_cast<size_t>(content.ChildCount()));
        const int frames = static_cast<int>(seconds / STEP + 0.5f);
        for (int frame = 1; frame <= frames; ++frame) {
            Frames(1, STEP);
            const float now = float(frame) * STEP;
            if (!timeline.Activated && parent.gameObject().ActiveSelf()) timeline.Activated = now;
            for (int i = 0; i < content.ChildCount(); ++i) {
                const bool there = std::abs(Scale(content, i) - target) < TOLERANCE;
                // Buttons of a closed panel may already have the target scale, so only frames with
                // the panel active count, and the first hit is kept.
                if (there && !timeline.Reached[size_t(i)] && parent.gameObject().ActiveSelf())
                    timeline.Reached[size_t(i)] = now;
            }
        }
        return timeline;
    }
};

TEST_F(AvatarWindowTest, StartBuildsOneButtonPerSelectablePartAndOpensThePortraitsHidden) {
    MakeStandardParts();
    avatar::AvatarPartData* hidden = Part("hidden", AvatarPart::Frame);
    hidden->IsSelectable = false;
    // Replaces the last standard part rather than adding one, which the counts below rely on.
    parts.back() = hidden;
    Start();
    AvatarWindow& window = MakeWindow();
    Frames(2);  // the start step, then the routine's first step opens the panel
    ASSERT_EQ(portraitPanel.Content->ChildCount(), 2);
    ASSERT_EQ(framePanel.Content->ChildCount(), 1);  // the non-selectable frame has none
    EXPECT_EQ(portraitPanel.Content->GetChild(1).gameObject().GetComponent<AvatarPartEquipButton>()->Data(),
              lockedPortrait);
    EXPECT_TRUE(portraitPanel.Parent->gameObject().ActiveSelf());
    EXPECT_FALSE(framePanel.Parent->gameObject().ActiveSelf());
    EXPECT_FALSE(portraitPanel.Tab->Button->Interactable());
    EXPECT_TRUE(framePanel.Tab->Button->Interactable());
    Run(0.35f);  // the start step's animated hide
    EXPECT_FALSE(window.Windows()->gameObject().ActiveSelf());
    EXPECT_TRUE(Errors().empty());
}

// Portraits shrink 0.05 s apart over 0.25 s each, then the frames grow 0.05 s apart over 0.5 s.
TEST_F(AvatarWindowTest, SwitchingPanelsShrinksThenGrowsTheButtonsOneAfterAnother) {
    AvatarWindow& window = Ready();
    window.OpenFramePanel();
    EXPECT_FALSE(framePanel.Tab->Button->Interactable());
    EXPECT_TRUE(portraitPanel.Tab->Button->Interactable());

    // 28 frames stop between the two finishes: the first button is due at 0.25 s, the second at
    // 0.05 + 0.25 = 0.30 s.
    const Timeline closing = Watch(*portraitPanel.Content, *portraitPanel.Parent, 0.0f, 0.28f);
    ASSERT_TRUE(closing.Reached[0]);
    EXPECT_NEAR(*closing.Reached[0], 0.25f, 2 * STEP);
    EXPECT_FALSE(closing.Reached[1]);  // 0.05 s behind

    // This watch starts 0.28 s after the request. The second frame button is due at 0.02 + 0.05 +
    // 0.5 = 0.57 s, inside the 0.7 s watched.
    const Timeline opening = Watch(*framePanel.Content, *framePanel.Parent, 1.0f, 0.7f);
    EXPECT_FALSE(portraitPanel.Parent->gameObject().ActiveSelf());
    ASSERT_TRUE(opening.Activated && opening.Reached[0] && opening.Reached[1]);
    EXPECT_NEAR(*opening.Activated, 0.02f, 2 * STEP);  // the last portrait ends 0.30 s after the request
    EXPECT_NEAR(*opening.Reached[0] - *opening.Activated, 0.5f, 2 * STEP);
    EXPECT_NEAR(*opening.Reached[1] - *opening.Reached[0], 0.05f, 2 * STEP);
}

TEST_F(AvatarWindowTest, TheOpenedPanelsTabSquashesToNinetyPercentAndSnapsBack) {
    AvatarWindow& window = Ready();
    window.OpenFramePanel();
    engine::Transform& tab = framePanel.Tab->transform();
    float lowest = 1.0f;
    // Ten frames are 0.1 s, while the portraits take 0.30 s to close, so the squash must start
    // with the request and not wait for the opening.
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1, STEP);
        lowest = std::min(lowest, tab.LocalScale().x);
    }
    EXPECT_NEAR(lowest, 0.9f, 0.01f);
    EXPECT_FLOAT_EQ(tab.LocalScale().x, 1.0f);
}

TEST_F(AvatarWindowTest, ARequestDuringACloseIsTakenUpWhenItEnds) {
    AvatarWindow& window = Ready();
    window.OpenFramePanel();
    Run(0.1f);
    window.OpenPortraitPanel();
    // Of the 0.30 s close, 0.2 s remain; a 0.05 s delay and 0.5 s of growth then bring the second
    // button to full size at about 0.75 s. Growing back without finishing the close would take
    // about 0.55 s and miss the 0.7 s bound.
    const Timeline reopening = Watch(*portraitPanel.Content, *portraitPanel.Parent, 1.0f, 1.0f);
    EXPECT_FALSE(framePanel.Parent->gameObject().ActiveSelf());
    EXPECT_TRUE(portraitPanel.Parent->gameObject().ActiveSelf());
    ASSERT_TRUE(reopening.Reached[1]);
    EXPECT_GT(*reopening.Reached[1], 0.2f + 0.5f);  // closed first, then grown in again
    EXPECT_FALSE(portraitPanel.Tab->Button->Interactable());
}

TEST_F(AvatarWindowTest, RequestingTheOpenPanelAgainOnlySquashesItsTab) {
    AvatarWindow& window = Ready();
    window.OpenPortraitPanel();
    // After 0.03 s a close would already be shrinking the first portrait, so full scales show that
    // none began.
    Frames(3, STEP);
    EXPECT_LT(portraitPanel.Tab->transform().LocalScale().x, 1.0f);
    for (int i = 0; i < portraitPanel.Content->ChildCount(); ++i)
        EXPECT_FLOAT_EQ(Scale(*portraitPanel.Content, i), 1.0f);
}

TEST_F(AvatarWindowTest, APartWithoutPanelOrTemplateIsOneErrorAndTheOthersAreBuilt) {
    struct Case {
        bool framePanel;
        bool framePrefab;
        std::string error;
    };
    for (const Case& c : {Case{false, true, "Missing parent container for 'Frame' avatar parts"},
                          Case{true, false, "Missing prefab for Part 'Frame'"}}) {
        SCOPED_TRACE(c.error);
        log.Clear();
        parts = {Part("pilot", AvatarPart::Portrait, true, true),
                 Part("steel", AvatarPart::Frame, true, true)};
        avatar::AvatarManager& started = Start();
        AvatarWindow& window = MakeWindow(c.framePanel, c.framePrefab);
        Frames(1);
        // Comparing the whole list also rules out a second error.
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(portraitPanel.Content->ChildCount(), 1);
        engine::GameObject::Destroy(window.gameObject());
        engine::GameObject::Destroy(started.gameObject());
        // Lets the old manager and window go before the next round builds its own in the same
        // engine.
        Frames(1);
    }
}

TEST_F(AvatarWindowTest, TheNameLabelFollowsTheNamePopupWhileEnabled) {
    AvatarWindow& window = Ready();
    engine::GameObject& popupObject = engine::GameObject::Create("NamePopup");
    avatar::ChangeNamePopup& popup = popupObject.AddComponent<avatar::ChangeNamePopup>();
    engine::InputField& input =
        engine::GameObject::Create("Input", &popupObject.transform()).AddComponent<engine::InputField>();
    popup.SetNameInput(input);
    Frames(1);
    const engine::Text* label = window.gameObject().GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(label->GetText(), "Player name");

    // No frame runs from here on: the input and the label must change within the calls themselves.
    window.OpenPlayerInputPopup();
    EXPECT_EQ(input.GetText(), "Player name");
    input.SetText("Nova");
    popup.ValidateNameChangeAndClose();
    EXPECT_EQ(label->GetText(), "Nova");
}

}  // namespace
