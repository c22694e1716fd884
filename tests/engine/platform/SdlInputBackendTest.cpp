/*
 * Feeds hand-made SDL events to the input backend and checks what comes out. Input events land in
 * an InputFrame as engine events, with positions in pixels from the bottom left, while focus and
 * quit events change the state of the engine. Translate starts each batch with an empty frame, but
 * the backend lives as long as the test, so held fingers and focus carry over from one batch to
 * the next. No window is needed, since the target only supplies sizes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputFrame.h"
#include "engine/platform/RenderTarget.h"
#include "engine/platform/SdlInputBackend.h"
#include "support/EngineFixture.h"

using engine::InputEvent;
using engine::InputEventType;
using engine::InputFrame;
using engine::KeyCode;
using engine::SdlInputBackend;

namespace {

// A target of any size, without drawing: the backend only reads its sizes.
class SizedTarget final : public engine::RenderTarget {
public:
    SDL_Renderer* Renderer() const override { return nullptr; }
    int Width() const override { return Pixels.x; }
    int Height() const override { return Pixels.y; }
    glm::ivec2 WindowSize() const override { return Window; }
    void Present() override {}

    glm::ivec2 Window{540, 960};
    glm::ivec2 Pixels{540, 960};
};

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the SDL event's own fields
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    // SDL_Event is a union whose members all begin with the type, so setting it through tfinger
    // also sets event.type. The other builders rely on the same layout.
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the SDL event's own fields
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.button.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the SDL event's own fields
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, Uint8 repeat = 0) {
    SDL_Event event{};
    event.key.type = type;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

class SdlInputBackendTest : public testing_support::EngineFixture {
protected:
    // Returns copies of the events of this batch alone. The frame itself stays filled until the
    // next call, so tests can still ask it for the screen size or an event's text.
    std::vector<InputEvent> Translate(const std::vector<SDL_Event>& events) {
        frame.Clear();
        for (const SDL_Event& event : events) backend.Translate(event, frame);
        return {frame.Events().begin(), frame.Events().end()};
    }

    SizedTarget target;
    // Takes the target declared above it, so the two must keep this order.
    SdlInputBackend backend{engine, target};
    InputFrame frame;
};

// Uses EXPECT rather than ASSERT, so one wrong field does not hide the others.
void ExpectEvent(const InputEvent& event, InputEventType type, int id, glm::vec2 position) {
    EXPECT_EQ(event.Type, type);
    EXPECT_EQ(event.Id, id);
    EXPECT_FLOAT_EQ(event.Position.x, position.x);
    EXPECT_FLOAT_EQ(event.Position.y, position.y);
}

TEST_F(SdlInputBackendTest, FingersBecomePixelTouchesFromTheBottomLeftWithSmallIds) {
    // SDL gives finger positions as fractions from the top left. On 540x960 pixels, (0.25, 0.25)
    // becomes x = 0.25 * 540 = 135 and y = (1 - 0.25) * 960 = 720. Finger 9001 gets id 0 and 77
    // gets id 1; once 9001 lifts, 42 takes the lowest free id, 0, while 1 is still held. Six
    // inputs give five events, as the move of an unknown finger is dropped.
    const auto events = Translate({
        Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f),
        Finger(SDL_FINGERDOWN, 77, 0.5f, 1.0f, 2),  // another device, same screen
        Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.75f), Finger(SDL_FINGERUP, 9001, 0.5f, 0.75f),
        Finger(SDL_FINGERDOWN, 42, 0.0f, 0.0f),     // takes the freed id
        Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f),  // never went down
    });
    ASSERT_EQ(events.size(), 5u);
    ExpectEvent(events[0], InputEventType::FingerDown, 0, {135, 720});
    ExpectEvent(events[1], InputEventType::FingerDown, 1, {270, 0});
    ExpectEvent(events[2], InputEventType::FingerMove, 0, {270, 240});
    ExpectEvent(events[3], InputEventType::FingerUp, 0, {270, 240});
    ExpectEvent(events[4], InputEventType::FingerDown, 0, {0, 960});
}

TEST_F(SdlInputBackendTest, FingersBeyondTheLastIdAreIgnoredUntilOneLifts) {
    std::vector<SDL_Event> downs;
    // The bound is inclusive, so one finger more than the limit goes down. That last one gets no
    // id, and its up must vanish as well.
    for (int i = 0; i <= SdlInputBackend::MAX_FINGERS; ++i)
        downs.push_back(Finger(SDL_FINGERDOWN, 100 + i, 0.5f, 0.5f));
    EXPECT_EQ(Translate(downs).size(), static_cast<size_t>(SdlInputBackend::MAX_FINGERS));
    EXPECT_TRUE(Translate({Finger(SDL_FINGERUP, 100 + SdlInputBackend::MAX_FINGERS, 0.5f, 0.5f)}).empty());

    const auto events =
        Translate({Finger(SDL_FINGERUP, 103, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 200, 0.5f, 0.5f)});
    ASSERT_EQ(events.size(), 2u);
    // Finger 103 was the fourth to go down and held id 3, which the new finger takes over. This
    // needs MAX_FINGERS to be at least 4.
    EXPECT_EQ(events[1].Id, 3);
}

TEST_F(SdlInputBackendTest, RealMouseIsScaledToPixelsAndTouchMouseIsDropped) {
    // A high-DPI window: 540x960 in window coordinates, twice that in pixels.
    target.Pixels = {1080, 1920};
    Translate({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)});
    EXPECT_EQ(frame.ScreenSize(), glm::ivec2(1080, 1920));

    // SDL also sends mouse events made from touches, marked SDL_TOUCH_MOUSEID; passing them on
    // would count a finger twice. Real positions are doubled and turned upside down: (100, 200)
    // becomes x = 200 and y = 1920 - 400 = 1520. Left, right and middle become 0, 1 and 2, unlike
    // SDL's own order, and the X1 button is dropped, which leaves four events.
    const auto events = Translate({
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 40, SDL_TOUCH_MOUSEID),
        MouseMotion(10, 40, SDL_TOUCH_MOUSEID),
        MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 40, SDL_TOUCH_MOUSEID),
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200),
        MouseMotion(120, 0),
        MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 540, 960),
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0),
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0),
    });
    ASSERT_EQ(events.size(), 4u);
    ExpectEvent(events[0], InputEventType::MouseDown, 0, {200, 1520});
    ExpectEvent(events[1], InputEventType::MouseMove, 0, {240, 1920});
    ExpectEvent(events[2], InputEventType::MouseUp, 1, {1080, 0});
    ExpectEvent(events[3], InputEventType::MouseDown, 2, {0, 1920});
}

TEST_F(SdlInputBackendTest, WheelStepsKeepTheirSignUnlessFlippedAndTouchWheelIsDropped) {
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the SDL event's own fields
    auto wheel = [](float y, uint32_t direction, uint32_t which = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.which = which;
        event.wheel.preciseY = y;
        event.wheel.direction = direction;
        return event;
    };
    // The scroll amount travels in Position.y. A flipped wheel reports the opposite sign, so 2.0
    // has to come out as -2.0.
    const auto events = Translate({wheel(1.5f, SDL_MOUSEWHEEL_NORMAL), wheel(2.0f, SDL_MOUSEWHEEL_FLIPPED),
                                   wheel(3.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(events.size(), 2u);
    ExpectEvent(events[0], InputEventType::MouseWheel, 0, {0.0f, 1.5f});
    ExpectEvent(events[1], InputEventType::MouseWheel, 0, {0.0f, -2.0f});
}

TEST_F(SdlInputBackendTest, KeysMapByMeaningThenByPosition) {
    struct KeyCase {
        SDL_Keycode Sym;
        SDL_Scancode Scancode;
        KeyCode Expected;
    };
    // The keycode is tried first and the scancode only when the keycode has no match: SDLK_a at
    // the place of Q is still A, while an ampersand at the place of 1 falls back to Alpha1. Zero
    // is listed beside 1 and 9 because SDL numbers it after 9 on the keypad and in the scancodes,
    // so one offset cannot cover all ten digits. F1 matches neither way and gives None.
    const KeyCase cases[] = {
        {SDLK_g, SDL_SCANCODE_G, KeyCode::G},
        {SDLK_a, SDL_SCANCODE_Q, KeyCode::A},  // a French layout's A sits where Q is
        {SDLK_z, SDL_SCANCODE_Z, KeyCode::Z},
        {SDLK_0, SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDLK_1, SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDLK_9, SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, KeyCode::Alpha1},  // digits need Shift there
        {0xe0, SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KeyCode::Keypad0},
        {SDLK_KP_1, SDL_SCANCODE_KP_1, KeyCode::Keypad1},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, KeyCode::Keypad9},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDLK_RALT, SDL_SCANCODE_RALT, KeyCode::RightAlt},
        {SDLK_F1, SDL_SCANCODE_F1, KeyCode::None},
    };
    for (const KeyCase& c : cases) {
        SDL_Keysym key{};
        key.sym = c.Sym;
        key.scancode = c.Scancode;
        EXPECT_EQ(SdlInputBackend::KeyCodeOf(key), c.Expected) << SDL_GetKeyName(c.Sym);
    }

    // The auto-repeat and the unmapped F1 leave no event, so four inputs give one down and one up.
    const auto events = Translate({
        Key(SDL_KEYDOWN, SDLK_g),
        Key(SDL_KEYDOWN, SDLK_g, SDL_SCANCODE_G, 1),  // auto-repeat
        Key(SDL_KEYUP, SDLK_g),
        Key(SDL_KEYDOWN, SDLK_F1),
    });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Type, InputEventType::KeyDown);
    EXPECT_EQ(events[0].Key, KeyCode::G);
    EXPECT_EQ(events[1].Type, InputEventType::KeyUp);
}

TEST_F(SdlInputBackendTest, TypedTextKeepsItsUtf8) {
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\xc3\xa9t\xc3\xa9", sizeof(text.text.text));
    const auto events = Translate({text});
    ASSERT_EQ(events.size(), 1u);
    // The text is looked up through the frame, so it must be read before another Translate clears
    // it. The bytes have to come back unchanged.
    EXPECT_EQ(frame.TextOf(events[0]), "\xc3\xa9t\xc3\xa9");
}

TEST_F(SdlInputBackendTest, FocusChangesReachTheEngineAndLosingItCancelsHeldFingers) {
    Translate({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_TRUE(engine.HasFocus());

    // Fingers 5 and 6 get ids 0 and 1. Finger 6 has lifted by the time focus goes, so only id 0 is
    // cancelled. The cancel also forgets finger 5, so its late up is dropped and four events
    // remain.
    const auto events = Translate({
        Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 6, 0.5f, 0.5f), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
        Finger(SDL_FINGERUP, 5, 0.5f, 0.5f),  // the lost finger's late up
    });
    EXPECT_FALSE(engine.HasFocus());
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3].Type, InputEventType::FingerCancel);
    EXPECT_EQ(events[3].Id, 0);

    // Focus has to be back first, or the check after the background event would pass without it.
    Translate({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_TRUE(engine.HasFocus());
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Translate({background});
    EXPECT_FALSE(engine.HasFocus());
}

// A hidden window whose window manager leaves it the focus is still in the background; shown
// again without the focus (no window here has it), it stays there until a gain arrives.
TEST_F(SdlInputBackendTest, HidingOrMinimisingTheWindowLosesFocus) {
    for (const SDL_WindowEventID away : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
        // Each round starts by gaining focus, since the one before ends without it.
        Translate({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
        ASSERT_TRUE(engine.HasFocus());
        Translate({WindowEvent(away)});
        EXPECT_FALSE(engine.HasFocus()) << away;
        Translate({WindowEvent(SDL_WINDOWEVENT_SHOWN), WindowEvent(SDL_WINDOWEVENT_RESTORED)});
        EXPECT_FALSE(engine.HasFocus()) << away;
    }
}

TEST_F(SdlInputBackendTest, QuitEventAsksTheEngineToStop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Translate({quit});
    // The event only records the request in the engine, where it can be read back.
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
