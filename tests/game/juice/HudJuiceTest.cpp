/*
 * Checks the timed effects laid over play and menus: camera shake and sparks on a hit, the ghost
 * that trails the life bar, and the scale pops of the centre text and of a popup's card. The
 * fixtures build a small scene in their constructors and end with one frame, so the components
 * have run once before a test changes anything. A test then raises an event or sets a value, steps
 * frames, and reads the effect back from a transform or an image. Lengths come from the
 * components' own constants through FramesIn, with a frame or two added or taken off to land
 * clearly on one side of an edge.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "app/JuiceBuilder.h"
#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/CentreTextPunch.h"
#include "game/HitEvents.h"
#include "game/HitFeedback.h"
#include "game/LifeBarGhost.h"
#include "game/Popup.h"
#include "game/PopupContentPop.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using testing_support::FRAME;

// Rounds down and adds one, so the frames last longer than `seconds`. With FRAME at 1/60 s, 0.49 s
// is 29.4 frames and gives 30. Subtracting 2 from the result stays inside the span, which the
// ghost tests rely on.
int FramesIn(float seconds) {
    return static_cast<int>(seconds / FRAME) + 1;
}

// ---- Hits ----

class HitFeedbackTest : public testing_support::EngineFixture {
protected:
    static constexpr glm::vec3 REST{0.0f, 0.0f, -10.0f};

    // The camera stands at REST before the feedback is added, and it has no parent, so its local
    // position can be compared with REST directly.
    HitFeedbackTest() {
        engine::GameObject& object = engine::GameObject::Create("Main Camera");
        object.transform().SetPosition(REST);
        app::JuiceBuilder::AddHitFeedback(object.AddComponent<engine::Camera>());
        feedback = object.GetComponent<HitFeedback>();
        Frames(1);
    }

    float Offset() const { return glm::length(feedback->transform().LocalPosition() - REST); }
    // The largest offset over `seconds`, after which the camera must be back at rest.
    float LargestShake(float seconds) {
        // Samples after each step, so a shake that begins on the first frame is counted. The rest
        // check is left to the caller.
        float largest = 0.0f;
        for (int frame = 0; frame < FramesIn(seconds); ++frame) {
            Frames(1);
            largest = std::max(largest, Offset());
        }
        return largest;
    }

    HitFeedback* feedback = nullptr;
};

TEST_F(HitFeedbackTest, EachHitSparksAndShakesByItsWeightThenTheCameraIsBackExactly) {
    struct Case {
        const char* Name;
        void (*Raise)();
        HitFeedback::Shake Shake;
    };
    // Ordered from lightest to heaviest, because each case must shake more than the one before it.
    // A new kind of hit has to go in at its place by weight.
    const Case cases[] = {
        {"enemy hit",
         [] {
             HitEvents::OnShipHit.Raise({1.0f, 3.0f, 0.0f}, false);
         },
         HitFeedback::ENEMY_HIT},
        {"player hit",
         [] {
             HitEvents::OnShipHit.Raise({0.0f, -3.0f, 0.0f}, true);
         },
         HitFeedback::PLAYER_HIT},
        {"explosion",
         [] {
             HitEvents::OnShipExploded.Raise({0.0f, 3.0f, 0.0f});
         },
         HitFeedback::EXPLOSION},
    };
    // Starting at zero makes the first case prove that there is a shake at all.
    float previous = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Raise();
        EXPECT_GT(feedback->Sparks->ParticleCount(), 0);
        const float largest = LargestShake(c.Shake.Seconds);
        EXPECT_GT(largest, previous) << "heavier hits shake more";
        EXPECT_LE(largest, c.Shake.Amplitude);
        // Compared exactly, not nearly: a small leftover offset would add up over many hits.
        EXPECT_EQ(feedback->transform().LocalPosition(), REST);
        previous = largest;
        Frames(FramesIn(0.5f));
    }
}

// A light hit during an explosion's shake does not cut it short (had it replaced the shake, all
// would be still after the hit's own length); the shake runs in the end-of-match freeze.
TEST_F(HitFeedbackTest, ALighterHitLeavesAStrongerShakeRunningAndTheFreezeDoesNotHoldIt) {
    // With scaled time stopped, only an effect driven by unscaled time can still move.
    engine::Time::Current().SetTimeScale(0.0f);
    HitEvents::OnShipExploded.Raise(glm::vec3(0.0f));
    const int hitFrame = FramesIn(HitFeedback::EXPLOSION.Seconds * 0.3f);
    Frames(hitFrame);
    HitEvents::OnShipHit.Raise(glm::vec3(0.0f), false);
    Frames(FramesIn(HitFeedback::ENEMY_HIT.Seconds));
    // Frames of the explosion's shake that remain once the light hit's own length has passed.
    const int left =
        FramesIn(HitFeedback::EXPLOSION.Seconds) - hitFrame - FramesIn(HitFeedback::ENEMY_HIT.Seconds);
    // At 2 or less there would be no tail to measure, so a change to the shake constants fails
    // here and not in a confusing way below.
    ASSERT_GT(left, 2);
    // Stops just before the explosion's end. With 5 frames left, the span is 3 frames and FramesIn
    // makes it 3 or 4, depending on rounding; the 4 frames that follow then pass the end.
    EXPECT_GT(LargestShake(FRAME * static_cast<float>(left - 2)), 0.0f);
    Frames(4);
    EXPECT_EQ(feedback->transform().LocalPosition(), REST);
}

TEST_F(HitFeedbackTest, ADisabledFeedbackPutsTheCameraBackAndIgnoresHits) {
    HitEvents::OnShipHit.Raise(glm::vec3(0.0f), true);
    Frames(2);
    // Without a real offset here, the return to REST below would prove nothing.
    ASSERT_GT(Offset(), 0.0f);
    feedback->SetEnabled(false);
    // No frame has run since the switch, so disabling itself must restore the position.
    EXPECT_EQ(feedback->transform().LocalPosition(), REST);
    HitEvents::OnShipHit.Raise(glm::vec3(0.0f), true);
    Frames(2);
    EXPECT_EQ(feedback->transform().LocalPosition(), REST);
}

// ---- Life bar ghost ----

class LifeBarGhostTest : public testing_support::EngineFixture {
protected:
    // The ghost is looked up by name among the bar's children, so the builder must keep calling it
    // "Ghost" and placing it beside the fill.
    LifeBarGhostTest() {
        engine::Transform& canvas = app::UiFactory::Canvas("Canvas").transform();
        engine::RectTransform& bar = app::UiFactory::Stretch(canvas, "Bar", {0.0f, 0.9f}, {1.0f, 0.95f});
        engine::RectTransform& fillRect = app::UiFactory::Full(bar.transform(), "Fill", glm::vec4(6.0f));
        fill = &fillRect.gameObject().AddComponent<engine::Image>();
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillAmount(1.0f);
        app::JuiceBuilder::AddLifeGhost(*fill);
        ghost = bar.transform().Find("Ghost")->gameObject().GetComponent<engine::Image>();
        Frames(1);
    }

    engine::Image* fill = nullptr;
    engine::Image* ghost = nullptr;
};

TEST_F(LifeBarGhostTest, TheGhostSitsBehindTheFillHoldsTheLostLifeThenSlidesDownToIt) {
    EXPECT_LT(ghost->transform().GetSiblingIndex(), fill->transform().GetSiblingIndex());
    EXPECT_EQ(ghost->rectTransform().WorldCorners(), fill->rectTransform().WorldCorners());
    fill->SetFillAmount(0.6f);
    // Ends inside the hold: a hold of 30.5 frames gives 31 - 2 = 29. The half slide that follows
    // then lands between the old life and the new.
    Frames(FramesIn(LifeBarGhost::HOLD_SECONDS) - 2);
    EXPECT_FLOAT_EQ(ghost->FillAmount(), 1.0f);
    Frames(FramesIn(LifeBarGhost::SLIDE_SECONDS * 0.5f));
    EXPECT_GT(ghost->FillAmount(), 0.6f);
    EXPECT_LT(ghost->FillAmount(), 1.0f);

    // A hit during the slide holds the ghost where the slide had it.
    const float midway = ghost->FillAmount();
    fill->SetFillAmount(0.3f);
    Frames(FramesIn(LifeBarGhost::HOLD_SECONDS) - 2);
    EXPECT_FLOAT_EQ(ghost->FillAmount(), midway);
    // The two extra frames make up for the two left off the hold. With a hold of 30.5 frames and a
    // slide of 20.5, 29 + 21 + 2 = 52 frames pass the 51 needed.
    Frames(FramesIn(LifeBarGhost::SLIDE_SECONDS) + 2);
    EXPECT_FLOAT_EQ(ghost->FillAmount(), 0.3f);

    // A refill for the next match shows at once.
    fill->SetFillAmount(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(ghost->FillAmount(), 1.0f);
}

// Between matches the HUD hides: whatever was held, it comes back level with the bar.
TEST_F(LifeBarGhostTest, HidingTheBarLevelsTheGhost) {
    fill->SetFillAmount(0.2f);
    Frames(2);
    // Off and on again with no frame between, so the levelling has to come from the switch and not
    // from a later update.
    ghost->gameObject().SetActive(false);
    ghost->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(ghost->FillAmount(), 0.2f);
}

// ---- Centre text ----

class CentreTextPunchTest : public testing_support::EngineFixture {
protected:
    CentreTextPunchTest() {
        engine::Transform& canvas = app::UiFactory::Canvas("Canvas").transform();
        text = &app::UiFactory::Caption(canvas, "CentreText", {0.0f, 0.44f}, {1.0f, 0.56f}, "", 96,
                                        glm::vec4(1.0f));
        app::JuiceBuilder::AddCentrePunch(*text);
        Frames(1);
    }

    float Scale() const { return text->transform().LocalScale().x; }

    engine::Text* text = nullptr;
};

TEST_F(CentreTextPunchTest, EachNewTextPopsAndSettlesEvenInTheFreeze) {
    engine::Time::Current().SetTimeScale(0.0f);  // "FINISH!" shows while the match is frozen
    for (const char* shown : {"3", "2", "1", "FIGHT!", "FINISH!"}) {
        SCOPED_TRACE(shown);
        text->SetText(shown);
        Frames(1);
        // One frame in, the scale has jumped up and barely begun to settle, hence a floor close to
        // the peak.
        EXPECT_GT(Scale(), 1.3f);
        EXPECT_LE(Scale(), CentreTextPunch::POP_SCALE);
        Frames(FramesIn(CentreTextPunch::SETTLE_SECONDS));
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
    }
}

TEST_F(CentreTextPunchTest, TheSameTextOrAClearedOneDoesNotPop) {
    text->SetText("GO");
    Frames(FramesIn(CentreTextPunch::SETTLE_SECONDS) + 1);
    // The order matters: "GO" repeats the text already shown, and the empty text is then a real
    // change that must still not pop.
    for (const char* shown : {"GO", ""}) {
        text->SetText(shown);
        Frames(1);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << shown;
    }
}

// ---- Simple popups ----

class PopupContentPopTest : public testing_support::EngineFixture {
protected:
    PopupContentPopTest() {
        engine::Transform& canvas = app::UiFactory::Canvas("Canvas").transform();
        engine::RectTransform& root = app::UiFactory::Full(canvas, "Popup");
        auto& group = root.gameObject().AddComponent<engine::CanvasGroup>();
        popup = &root.gameObject().AddComponent<Popup>();
        popup->SetCanvas(&group);
        card = &app::UiFactory::Place(root.transform(), "Card", glm::vec2(0.5f), glm::vec2(0.0f),
                                      {400.0f, 400.0f});
        // The pop scales the card, not the popup's root, so Scale() reads the card.
        root.gameObject().AddComponent<PopupContentPop>().Content = *card;
        popup->Open(false);
        Frames(1);
    }

    float Scale() const { return card->transform().LocalScale().x; }

    Popup* popup = nullptr;
    engine::RectTransform* card = nullptr;
};

// Every opening pops the card, in the freeze too; staying open or closing does not.
TEST_F(PopupContentPopTest, EachOpeningPopsTheContentAndSettles) {
    engine::Time::Current().SetTimeScale(0.0f);
    // The second round shows that closing readies the pop for the next opening.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        popup->Open(true);
        Frames(1);
        EXPECT_LT(Scale(), 1.0f);
        float largest = 0.0f;
        // The overshoot comes partway through, so the peak is tracked over the whole pop and the
        // final scale is checked afterwards.
        for (int frame = 0; frame < FramesIn(PopupContentPop::SECONDS); ++frame) {
            Frames(1);
            largest = std::max(largest, Scale());
        }
        EXPECT_GT(largest, 1.0f) << "overshoots";
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        // Opening a popup that is already open must not start the pop again.
        popup->Open(true);
        Frames(1);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        popup->Open(false);
        Frames(1);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
    }
}

}  // namespace
}  // namespace game
