/*
 * Feeds scripted events to the input system one frame at a time and checks the state that game
 * code would poll. A test queues events on the script, calls Step to let the input take one frame
 * of them, then reads touches, mouse buttons, keys or typed text. States such as a key press or an
 * ended touch last a single frame, so the number of steps between checks matters. The clock is
 * advanced by hand, which makes tap timing exact.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using engine::Input;
using engine::KeyCode;
using engine::ScriptedInput;
using engine::Touch;
using engine::TouchPhase;

namespace {

class InputTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    // The frame begins at the current time and the clock moves on afterwards, so the argument is
    // the gap before the next frame, not the one before this.
    void Step(double seconds = FRAME) {
        input.BeginFrame(&script, now);
        now += seconds;
    }
    // A wrong count is recorded but does not stop the test. With no touches, index 0 yields a
    // touch with finger id -1, as the drag test shows.
    const Touch& Only() {
        EXPECT_EQ(input.TouchCount(), 1);
        return input.GetTouch(0);
    }

    Input input;
    ScriptedInput script;
    double now = 0.0;
};

TEST_F(InputTest, DragGoesThroughEveryPhaseAndEndedTouchDisappears) {
    script.FingerDown(3, {100, 200});
    Step();
    EXPECT_EQ(Only().FingerId, 3);
    EXPECT_EQ(Only().Phase, TouchPhase::Began);
    EXPECT_EQ(Only().Position, glm::vec2(100, 200));
    EXPECT_EQ(Only().DeltaPosition, glm::vec2(0, 0));

    script.FingerMove(3, {120, 220});
    Step();
    EXPECT_EQ(Only().Phase, TouchPhase::Moved);
    EXPECT_EQ(Only().DeltaPosition, glm::vec2(20, 20));

    Step();
    EXPECT_EQ(Only().Phase, TouchPhase::Stationary);
    EXPECT_EQ(Only().DeltaPosition, glm::vec2(0, 0));

    // Several moves in one frame add up to one Moved with the last position.
    script.FingerMove(3, {130, 220});
    script.FingerMove(3, {150, 210});
    Step();
    EXPECT_EQ(Only().Phase, TouchPhase::Moved);
    EXPECT_EQ(Only().Position, glm::vec2(150, 210));
    // The delta spans the whole frame: from (120, 220) to (150, 210) is (30, -10), not just the
    // last move.
    EXPECT_EQ(Only().DeltaPosition, glm::vec2(30, -10));

    script.FingerUp(3, {155, 210});
    Step();
    EXPECT_EQ(Only().Phase, TouchPhase::Ended);
    EXPECT_EQ(Only().Position, glm::vec2(155, 210));

    // Ended is visible for one frame; the touch leaves the list at the next one.
    Step();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.GetTouch(0).FingerId, -1);
}

TEST_F(InputTest, QuickTapInOneFrameStillShowsBeganThenEnded) {
    script.FingerDown(0, {10, 10});
    script.FingerMove(0, {12, 10});
    script.FingerUp(0, {12, 10});
    // The release is held back by a frame, since a touch shows one phase per frame and Began would
    // otherwise be lost. The move waits with it, so Began still reports the position of the press.
    Step();
    EXPECT_EQ(Only().Phase, TouchPhase::Began);
    EXPECT_EQ(Only().Position, glm::vec2(10, 10));

    Step();
    EXPECT_EQ(Only().Phase, TouchPhase::Ended);
    EXPECT_EQ(Only().Position, glm::vec2(12, 10));
    // The move held back from the first frame shows up here as the step from 10 to 12.
    EXPECT_EQ(Only().DeltaPosition, glm::vec2(2, 0));

    Step();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, FingerLiftedAndPressedAgainInOneFrameGetsSeparateFrames) {
    script.FingerDown(0, {10, 10});
    Step();
    script.FingerUp(0, {10, 10});
    script.FingerDown(0, {300, 300});
    // The new press has the same finger id and waits until the old touch has shown its Ended
    // frame.
    Step();
    EXPECT_EQ(Only().Phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Only().Phase, TouchPhase::Began);
    EXPECT_EQ(Only().Position, glm::vec2(300, 300));
}

TEST_F(InputTest, FingersAreIndependentAndKeepTheirOrder) {
    script.FingerDown(0, {10, 10});
    script.FingerDown(1, {500, 900});
    Step();
    script.FingerMove(1, {510, 900});
    script.FingerCancel(0);
    Step();
    // ASSERT, because the lines below index two touches. The canceled one keeps its place for this
    // frame, then goes, and finger 1 moves up to index 0.
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Moved);

    script.FingerDown(2, {50, 50});
    Step();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).FingerId, 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).FingerId, 2);
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Began);
}

TEST_F(InputTest, EventsForUnknownFingersAreIgnored) {
    script.FingerMove(7, {1, 1});
    script.FingerUp(8, {1, 1});
    script.FingerCancel(9);
    Step();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, QuickTapsNearbyCountUp) {
    // Reads the count on the press frame, then releases with the given pause. The pause thus
    // delays the next tap, not the one being counted.
    auto tap = [this](glm::vec2 at, double pause) {
        script.FingerDown(0, at);
        Step();
        const int count = input.GetTouch(0).TapCount;
        script.FingerUp(0, at);
        Step(pause);
        return count;
    };
    EXPECT_EQ(tap({100, 100}, FRAME), 1);
    EXPECT_EQ(tap({110, 105}, FRAME), 2);
    // The long pause does not affect this third tap, which still counts 3; the tap after it starts
    // again at 1.
    EXPECT_EQ(tap({100, 100}, Input::MULTI_TAP_SECONDS), 3);
    EXPECT_EQ(tap({100, 100}, FRAME), 1);  // the pause above closed the window
    EXPECT_EQ(tap({400, 100}, FRAME), 1);  // too far away
}

TEST_F(InputTest, MouseButtonFlagsLastExactlyOneFrame) {
    script.MouseMove({5, 6});
    Step();
    EXPECT_EQ(input.MousePosition(), glm::vec2(5, 6));
    EXPECT_FALSE(input.GetMouseButtonDown(0));

    script.MouseDown({40, 50});
    Step();
    EXPECT_EQ(input.MousePosition(), glm::vec2(40, 50));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButton(1));

    script.MouseMove({45, 55});
    Step();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(45, 55));

    script.MouseUp({45, 55});
    Step();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    Step();
    EXPECT_FALSE(input.GetMouseButtonUp(0));

    // A click within one frame shows both edges; out-of-range buttons read as never pressed.
    script.MouseDown({1, 1}, 2);
    script.MouseUp({1, 1}, 2);
    script.MouseDown({1, 1}, 3);
    Step();
    // Both edges are kept although the button is already up by the time the frame is read, so a
    // fast click is not missed.
    EXPECT_TRUE(input.GetMouseButtonDown(2) && input.GetMouseButtonUp(2));
    EXPECT_FALSE(input.GetMouseButton(2));
    EXPECT_FALSE(input.GetMouseButtonDown(3) || input.GetMouseButton(-1));
}

TEST_F(InputTest, KeyDownAndUpLastOneFrameAndHeldLastsUntilRelease) {
    // One input serves all the keys in turn, so the closing step must clear the release flag
    // before the next key begins.
    for (KeyCode key : {KeyCode::G, KeyCode::Alpha0, KeyCode::Keypad0, KeyCode::Alpha1, KeyCode::Keypad1}) {
        script.PressKey(key);
        Step();
        EXPECT_TRUE(input.GetKeyDown(key));
        EXPECT_TRUE(input.GetKey(key));

        script.PressKey(key);  // auto-repeat
        Step();
        EXPECT_FALSE(input.GetKeyDown(key));
        EXPECT_TRUE(input.GetKey(key));

        script.ReleaseKey(key);
        Step();
        EXPECT_TRUE(input.GetKeyUp(key));
        EXPECT_FALSE(input.GetKey(key));

        Step();
        EXPECT_FALSE(input.GetKeyUp(key) || input.GetKeyDown(key));
    }
    script.PressKey(KeyCode::None);
    Step();
    // None and Count are not real keys; both must read as not pressed.
    EXPECT_FALSE(input.GetKeyDown(KeyCode::None) || input.GetKey(KeyCode::Count));
}

TEST_F(InputTest, TypedTextLastsOneFrameWithEditingKeysInOrder) {
    script.Type("h\xC3\xA9");  // "hé"
    script.PressKey(KeyCode::Backspace);
    script.ReleaseKey(KeyCode::Backspace);
    script.Type("y");
    script.PressKey(KeyCode::Return);
    Step();
    // Backspace and Return enter the text as \b and \n at the point where they were pressed, so a
    // reader can apply the edits in order. Key state is tracked separately and still reports the
    // press.
    EXPECT_EQ(input.InputString(), "h\xC3\xA9\by\n");
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Backspace));

    Step();
    EXPECT_EQ(input.InputString(), "");
}

TEST_F(InputTest, EndFrameScriptsFramesAhead) {
    script.SetScreenSize(1080, 1920);
    script.FingerDown(0, {0, 0});
    script.EndFrame();
    script.FingerMove(0, {10, 0});
    script.Type("a");
    script.EndFrame();
    // The last group has no EndFrame, yet the third Step delivers it: events still being collected
    // form a frame of their own.
    script.FingerUp(0, {10, 0});

    Step();
    EXPECT_EQ(input.ScreenWidth(), 1080);
    EXPECT_EQ(input.ScreenHeight(), 1920);
    EXPECT_EQ(Only().Phase, TouchPhase::Began);
    // The typed "a" belongs to the second scripted frame and must not show up early.
    EXPECT_EQ(input.InputString(), "");
    Step();
    EXPECT_EQ(Only().Phase, TouchPhase::Moved);
    EXPECT_EQ(input.InputString(), "a");
    Step();
    EXPECT_EQ(Only().Phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(input.TouchCount(), 0);

    // Spare frames are reused once the queue has drained.
    script.PressKey(KeyCode::A);
    script.EndFrame();
    script.PressKey(KeyCode::B);
    Step();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A) && !input.GetKey(KeyCode::B));
    Step();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::B));
    // The screen size was set once and outlasts the drained queue and the reused frames.
    EXPECT_EQ(input.ScreenWidth(), 1080);
}

TEST_F(InputTest, FrameWithoutBackendStillEndsOneFrameStates) {
    script.FingerDown(0, {1, 1});
    script.PressKey(KeyCode::Escape);
    Step();
    // With no source of events the frame still moves on: Began turns into Stationary and the
    // key-down flag drops, while a held key stays held.
    input.BeginFrame(nullptr, now);
    EXPECT_EQ(Only().Phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
}

TEST_F(InputTest, CurrentFallsBackToAnIdleInput) {
    Input::SetCurrent(&input);
    EXPECT_EQ(&Input::Current(), &input);
    // Null brings back the fallback. It also drops the reference to the fixture's input, which is
    // destroyed when the test ends.
    Input::SetCurrent(nullptr);
    EXPECT_NE(&Input::Current(), &input);
    EXPECT_EQ(Input::Current().TouchCount(), 0);
}

}  // namespace
