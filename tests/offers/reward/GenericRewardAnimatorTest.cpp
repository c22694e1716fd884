/*
 * Plays currency fly-ins on the fixture's canvas and checks, at chosen moments, where the icons
 * and text are, which of them are active and when the callbacks run. Animate starts a call and
 * marks its time, RunUntil steps frames up to a time counted from that mark, and the CallLog then
 * holds the tick and final times that ExpectAt compares. A later call moves the mark, so RunUntil
 * counts from the latest one while an earlier log keeps its own start. Logs are captured by
 * reference and must outlive the calls that write to them.
 */
#include <algorithm>
#include <array>
#include <set>

#include <SDL_render.h>
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/platform/SdlDeleter.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "offers/GenericRewardAnimator.h"
#include "offers/reward/RewardFixture.h"

using offers::GenericRewardAnimator;
using offers::ImageAnimationItem;
using offers::TextAnimatedItem;
using reward_test::CallLog;
using reward_test::RewardFixture;

namespace {

class GenericRewardAnimatorTest : public RewardFixture {};

TEST_F(GenericRewardAnimatorTest, ThreeIconsScatterTakeOffInTurnAndTickAsEachLands) {
    CallLog log;
    Animate(log, 3, false, true);
    // Taken once and kept: Icons() lists in hierarchy order and a landed icon goes back under the
    // layer, so asking again later could break the take-off order that the indexes below rely on.
    const std::vector<ImageAnimationItem*> icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    for (const ImageAnimationItem* icon : icons) {
        EXPECT_TRUE(icon->gameObject().ActiveSelf());
        EXPECT_EQ(icon->transform().Parent(), &canvas->transform());
        EXPECT_LT(glm::distance(World(*icon), World(*origin)), 1e-3f);
        EXPECT_EQ(icon->Img->rectTransform().SizeDelta(), ICON_SIZE);
    }

    // After the scatter the waiting icons rest within the spread; each leaves its rest at take-off.
    RunUntil(0.305);
    std::array<glm::vec2, 3> rest{};
    // Icon 0 is no longer waiting by now, so its slot in rest stays zero and is not compared.
    for (int k = 1; k < 3; ++k) {
        rest[k] = World(*icons[k]);
        EXPECT_GT(glm::distance(rest[k], World(*origin)), 0.0f);
        EXPECT_LE(glm::distance(rest[k], World(*origin)), SPREAD + 1e-3f);
    }
    struct Sample {
        double Time;
        bool SecondFlying;
        bool ThirdFlying;
    };
    constexpr Sample SAMPLES[] = {
        {0.395, false, false}, {0.405, true, false}, {0.49, true, false}, {0.5, true, true}};
    // The samples bracket the take-offs: the second icon leaves between 0.395 and 0.405 s, the
    // third between 0.49 and 0.5 s. Exact comparison with rest works because a waiting icon must
    // not move at all.
    for (const Sample& sample : SAMPLES) {
        RunUntil(sample.Time);
        SCOPED_TRACE(sample.Time);
        EXPECT_NE(World(*icons[0]), World(*origin));
        EXPECT_EQ(World(*icons[1]) != rest[1], sample.SecondFlying);
        EXPECT_EQ(World(*icons[2]) != rest[2], sample.ThirdFlying);
    }

    RunUntil(0.995);
    EXPECT_TRUE(log.Ticks.empty());
    RunUntil(1.005);
    EXPECT_FALSE(icons[0]->gameObject().ActiveSelf()) << "hidden on landing";
    EXPECT_LT(glm::distance(World(*icons[0]), World(*destination)), 1e-3f);
    EXPECT_EQ(CountActive(icons), 2);

    RunUntil(1.3);
    ASSERT_EQ(log.Ticks.size(), 3u);
    ExpectAt(log.Ticks[0], 1.0);
    ExpectAt(log.Ticks[1], 1.08);
    ExpectAt(log.Ticks[2], 1.155);
    // The call ends with its last landing: the final callback shares the 1.155 s of the third
    // tick. It may run in the same frame as that tick but not before it.
    ASSERT_EQ(log.Finals.size(), 1u);
    ExpectAt(log.Finals[0], 1.155);
    EXPECT_GE(log.Finals[0], log.Ticks[2]);
    for (const ImageAnimationItem* icon : icons) {
        EXPECT_FALSE(icon->gameObject().ActiveSelf());
        EXPECT_EQ(icon->transform().Parent(), &layer->transform());
    }
}

TEST_F(GenericRewardAnimatorTest, TextAloneShowsAfterHalfASecondRisesFadesAndEndsASecondLater) {
    // The second pass shifts the times by its delay: shown at 0.75 s instead of 0.5 s, ended at
    // 1.75 s instead of 1.5 s. It also starts from the pooled text that the first pass left raised
    // and partly faded, so position and alpha must be set anew.
    for (const float delay : {0.0f, 0.25f}) {
        SCOPED_TRACE(delay);
        CallLog log;
        Animate(log, 3, true, false, delay);
        ASSERT_EQ(Texts().size(), 1u);
        TextAnimatedItem& text = *Texts()[0];
        EXPECT_EQ(text.Text->GetText(), "+ 250");
        EXPECT_EQ(text.Tr->SizeDelta(), glm::vec2(SPREAD));

        RunUntil(delay + 0.495);
        EXPECT_FALSE(text.gameObject().ActiveSelf());
        RunUntil(delay + 0.505);
        EXPECT_TRUE(text.gameObject().ActiveSelf());
        EXPECT_NEAR(text.Text->Alpha(), 1.0f, 0.01f);
        EXPECT_NEAR(World(text).x, World(*origin).x, 1e-3f);
        // The rise starts 100 units above the origin. OutQuad is fastest at its start: 5 ms in, it
        // has covered 1 - 0.995² of 200 units, about 2, hence the tolerance of 4.
        EXPECT_NEAR(World(text).y, World(*origin).y + 100.0f, 4.0f);

        // Half-way through the rise: OutQuad has covered three quarters of its 200 units, and a
        // quarter of the 2 s fade.
        RunUntil(delay + 1.0);
        // 100 + 0.75 * 200 = 250 units. The fade follows the same curve: 0.5 s of its 2 s gives 1
        // - 0.75² = 0.4375 of the way to transparent.
        EXPECT_NEAR(World(text).y, World(*origin).y + 250.0f, 2.0f);
        EXPECT_NEAR(text.Text->Alpha(), 1.0f - 0.4375f, 0.01f);

        RunUntil(delay + 1.49);
        EXPECT_TRUE(log.Finals.empty());
        RunUntil(delay + 1.6);
        ASSERT_EQ(log.Finals.size(), 1u);
        ExpectAt(log.Finals[0], delay + 1.5);
        EXPECT_FALSE(text.gameObject().ActiveSelf());
        EXPECT_EQ(text.transform().Parent(), &layer->transform());
        EXPECT_TRUE(Icons().empty());
    }
    EXPECT_EQ(Texts().size(), 1u) << "the second call reused the pooled text";
}

TEST_F(GenericRewardAnimatorTest, WithNeitherIconsNorTextOnlyTheFinalCallbackComesAfterOneSecond) {
    CallLog log;
    // The 0.5 s delay has no effect here: the final callback is still expected at 1.0 s, not 1.5
    // s.
    Animate(log, 3, false, false, 0.5f);
    RunUntil(0.99);
    EXPECT_TRUE(log.Finals.empty());
    RunUntil(1.1);
    ASSERT_EQ(log.Finals.size(), 1u);
    ExpectAt(log.Finals[0], 1.0);
    EXPECT_TRUE(Icons().empty());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(GenericRewardAnimatorTest, NoStepsOrNoAmountEndsAtOnceShowingNothing) {
    struct Case {
        int Steps;
        int Qty;
    };
    for (const Case c : {Case{0, 250}, Case{3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.Steps << " steps, qty " << c.Qty);
        CallLog log;
        Animate(log, c.Steps, true, true, 0.0f, c.Qty);
        // The final callback runs inside the call itself, before any frame. The clock has not
        // moved, so its time is exactly 0.0 and needs no tolerance.
        ASSERT_EQ(log.Finals.size(), 1u);
        EXPECT_EQ(log.Finals[0], 0.0);
        RunUntil(2.0);
        EXPECT_TRUE(log.Ticks.empty());
        EXPECT_EQ(log.Finals.size(), 1u);
        EXPECT_TRUE(Icons().empty());
        EXPECT_TRUE(Texts().empty());
    }
}

TEST_F(GenericRewardAnimatorTest, OverlappingCallsKeepTheirOwnItemsAndCallbacks) {
    CallLog first;
    CallLog second;
    Animate(first, 3, true, true);
    RunUntil(0.6);
    Animate(second, 2, true, true);
    // At 0.6 s none of the first three icons has landed, so the second call cannot take one from
    // the pool and two more are made: 3 + 2 = 5.
    EXPECT_EQ(Icons().size(), 5u) << "the first call's icons are all busy";
    EXPECT_EQ(Texts().size(), 2u);

    // 0.6 s into the second call the first one has ended; the second has its text up and its two
    // icons in flight.
    RunUntil(0.6);
    // The second Animate moved the mark, so this is 1.2 s into the first call, just past its last
    // landing at 1.155 s.
    EXPECT_EQ(first.Ticks.size(), 3u);
    EXPECT_EQ(first.Finals.size(), 1u);
    EXPECT_EQ(second.Ticks.size(), 0u);
    EXPECT_EQ(CountActive(Icons()), 2);
    // The text still up is the second call's. When icons fly too, the text goes with the last
    // landing, here at 1.155 s, and does not stay for the 1.5 s that a text alone takes.
    EXPECT_EQ(CountActive(Texts()), 1);

    RunUntil(1.2);
    ASSERT_EQ(second.Ticks.size(), 2u);
    ExpectAt(second.Ticks[0], 1.0);
    ExpectAt(second.Ticks[1], 1.08);
    ASSERT_EQ(second.Finals.size(), 1u);
    ExpectAt(second.Finals[0], 1.08);
    EXPECT_EQ(first.Ticks.size(), 3u);
    EXPECT_EQ(first.Finals.size(), 1u);
    EXPECT_EQ(CountActive(Icons()), 0);
    EXPECT_EQ(CountActive(Texts()), 0);
    for (const ImageAnimationItem* icon : Icons()) EXPECT_EQ(icon->transform().Parent(), &layer->transform());
}

TEST_F(GenericRewardAnimatorTest, DisablingMidFlightHidesEverythingSilentlyAndTheNextCallReusesThePools) {
    CallLog interrupted;
    Animate(interrupted, 3, true, true);
    RunUntil(0.7);  // icons in flight, the text rising
    const std::vector<ImageAnimationItem*> icons = Icons();
    const std::vector<TextAnimatedItem*> texts = Texts();
    // 0.7 s lies after the third take-off and before the first landing at 1.0 s, so the whole call
    // is on screen when it is cut short.
    ASSERT_EQ(CountActive(icons), 3);
    ASSERT_EQ(CountActive(texts), 1);

    animator->SetEnabled(false);
    EXPECT_EQ(CountActive(icons), 0);
    EXPECT_EQ(CountActive(texts), 0);
    // The text's rise and fade too: they would move the text in its next use.
    EXPECT_EQ(engine.Tweens().ActiveTweenCount(), 0);
    EXPECT_EQ(engine.Tweens().ActiveSequenceCount(), 0);
    animator->SetEnabled(true);

    CallLog next;
    Animate(next, 3, true, true);
    const std::vector<ImageAnimationItem*> reused = Icons();
    // Compared as sets because the hierarchy order depends on how the icons were parked and taken
    // out again; what matters is that no new icon was made.
    EXPECT_EQ(std::set(reused.begin(), reused.end()), std::set(icons.begin(), icons.end()));
    EXPECT_EQ(Texts(), texts);
    EXPECT_EQ(CountActive(reused), 3);
    RunUntil(0.505);
    // The same values as for a fresh text: nothing of the interrupted rise or fade may carry over.
    EXPECT_NEAR(World(*texts[0]).y, World(*origin).y + 100.0f, 4.0f);
    EXPECT_NEAR(texts[0]->Text->Alpha(), 1.0f, 0.01f);

    // Well past the end of both calls, so a callback that survived the disabling would have
    // written to its log by now.
    RunUntil(3.0);
    EXPECT_TRUE(interrupted.Ticks.empty());
    EXPECT_TRUE(interrupted.Finals.empty());
    EXPECT_EQ(next.Ticks.size(), 3u);
    ASSERT_EQ(next.Finals.size(), 1u);
    ExpectAt(next.Finals[0], 1.155);
}

TEST_F(GenericRewardAnimatorTest, CallsWithoutEndsUseTheNextOriginAndDestination) {
    // The ends are swapped on purpose: an icon that starts at the counter and lands on the origin
    // can have got its ends from these two setters alone.
    animator->SetNextOrigin(destination);
    animator->SetNextDestination(origin);
    // AnimateCurrency is called directly here, so the mark that RunUntil counts from has to be set
    // by hand.
    MarkCall();
    animator->AnimateCurrency(QTY, 1, nullptr, nullptr, ICON_SIZE, false, true, nullptr, nullptr, 0.0f,
                              nullptr, SPREAD, nullptr);
    ImageAnimationItem& icon = *Icons()[0];
    EXPECT_LT(glm::distance(World(icon), World(*destination)), 1e-3f);
    RunUntil(1.01);
    EXPECT_LT(glm::distance(World(icon), World(*origin)), 1e-3f);

    // Without an argument, the animator's own rectangle.
    RunUntil(1.5);
    animator->SetNextOrigin();
    // The first fly-in has ended by 1.5 s and its icon is back in the pool, so this call takes the
    // same one and the reference stays good.
    animator->AnimateCurrency(QTY, 1, nullptr, nullptr, ICON_SIZE, false, true, nullptr, nullptr, 0.0f,
                              nullptr, SPREAD, nullptr);
    EXPECT_LT(glm::distance(World(icon), World(*animator)), 1e-3f);
}

TEST_F(GenericRewardAnimatorTest, ItemsFlyUnderTheGivenParentOrTheOriginsRootCanvas) {
    engine::RectTransform& panel = Rect(canvas->transform(), "Panel", {0.0f, 0.0f});
    // The panel gets a canvas of its own, so a search that stopped at the nearest canvas would
    // return the panel instead of the root.
    panel.gameObject().AddComponent<engine::Canvas>();
    engine::RectTransform& nested = Rect(panel.transform(), "Button", {10.0f, 20.0f});
    EXPECT_EQ(&GenericRewardAnimator::FindRootCanvasTransform(nested.transform()), &canvas->transform());
    // With no canvas above it, a transform counts as its own root.
    engine::GameObject& loose = engine::GameObject::Create("Loose");
    EXPECT_EQ(&GenericRewardAnimator::FindRootCanvasTransform(loose.transform()), &loose.transform());

    CallLog log;
    Animate(log, 1, true, true, 0.0f, QTY, &panel.transform());
    EXPECT_EQ(Icons()[0]->transform().Parent(), &panel.transform());
    EXPECT_EQ(Texts()[0]->transform().Parent(), &panel.transform());
    // The parent decides where an item hangs, not where it starts: in world space it still begins
    // at the origin.
    EXPECT_EQ(World(*Icons()[0]), World(*origin));
}

TEST_F(GenericRewardAnimatorTest, CallbacksMayClearOrStartTheNextFlyIn) {
    // Clearing from the first tick stops the rest of that call.
    int clearedTicks = 0;
    int clearedFinals = 0;
    // Clear runs here from inside the animator's own tick, while two icons are still in flight.
    // Neither their ticks nor the final callback may follow.
    animator->AnimateCurrency(
        QTY, 3, origin, destination, ICON_SIZE, false, true,
        [this, &clearedTicks] {
            ++clearedTicks;
            animator->Clear();
        },
        [&clearedFinals] { ++clearedFinals; }, 0.0f, nullptr, SPREAD, nullptr);
    Frames(120);
    EXPECT_EQ(clearedTicks, 1);
    EXPECT_EQ(clearedFinals, 0);
    EXPECT_EQ(CountActive(Icons()), 0);

    // A final callback that starts another fly-in gets the items just returned.
    CallLog chained;
    // Items must be back in the pool before the final callback runs. Otherwise the chained call
    // would find them busy and the scene would end up with six icons and two texts.
    animator->AnimateCurrency(
        QTY, 3, origin, destination, ICON_SIZE, true, true, nullptr,
        [this, &chained] { Animate(chained, 3, true, true); }, 0.0f, nullptr, SPREAD, nullptr);
    Frames(150);
    ASSERT_EQ(chained.Finals.size(), 1u);
    EXPECT_EQ(chained.Ticks.size(), 3u);
    EXPECT_EQ(Icons().size(), 3u);
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(GenericRewardAnimatorTest, AMissingOriginIsLoggedOnceAndEndsTheCallAtOnce) {
    engine::LogCapture capture;
    int finals = 0;
    for (int call = 0; call < 2; ++call)
        animator->AnimateCurrency(
            QTY, 3, nullptr, destination, ICON_SIZE, true, true, nullptr, [&finals] { ++finals; }, 0.0f,
            nullptr, SPREAD, nullptr);
    // Both calls still report their end, so a caller waiting for the final callback is not left
    // hanging; only the log line is limited to one.
    EXPECT_EQ(finals, 2);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].Level, engine::LogLevel::Error);
    EXPECT_TRUE(Icons().empty());
}

// A picture for the icons, on a software renderer ahead of the engine so that it outlives the
// images holding it.
struct CoinSprite {
    // Member order matters: the renderer draws on the surface and the sprite is made with both, so
    // they are built in this order and destroyed in reverse.
    engine::SdlPtr<SDL_Surface> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_XRGB8888)};
    engine::SdlPtr<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
    engine::Sprite coin = engine::Sprite::FromSurface(renderer.get(), surface.get());
};

class RewardIconSpriteTest : protected CoinSprite, public RewardFixture {
protected:
    // Compares textures across the whole pool, parked icons included. It is also true for an empty
    // pool, so call it after a fly-in has made some icons.
    bool IconsShow(const engine::Sprite& sprite) const {
        const std::vector<ImageAnimationItem*> icons = Icons();
        return std::all_of(icons.begin(), icons.end(), [&sprite](const ImageAnimationItem* icon) {
            return icon->Img->GetSprite().Texture() == sprite.Texture();
        });
    }
};

TEST_F(RewardIconSpriteTest, IconsKeepTheGivenSpriteUntilClearRemovesIt) {
    ASSERT_TRUE(coin.Valid());
    CallLog log;
    Animate(log, 2, false, true, 0.0f, QTY, nullptr, &coin);
    EXPECT_TRUE(IconsShow(coin));
    // A two-icon call ends at 1.08 s, so by 1.2 s both icons are parked and the next call reuses
    // them with the coin still on.
    RunUntil(1.2);
    Animate(log, 2, false, true);
    EXPECT_TRUE(IconsShow(coin)) << "no sprite keeps the current one";
    animator->Clear();
    EXPECT_TRUE(IconsShow(engine::Sprite{}));
}

}  // namespace
