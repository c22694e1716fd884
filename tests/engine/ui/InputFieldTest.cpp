/*
 * Exercises a text field from the click that focuses it to the end of the edit, including which
 * bytes it accepts as text. The base fixture builds a field with a label and a placeholder, feeds
 * it text and keys frame by frame, and collects what its callbacks report in two vectors. A
 * derived fixture adds two probes that run before and after the UI components, to show that a
 * frame's keys go either to the field or to the game. One table of byte sequences is run both
 * through typing and through SetText, with the same expected result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest()
        : rect(Box(Root(), "field", {0, 0}, {600, 100})),
          field(rect.gameObject().AddComponent<InputField>()),
          label(Element(rect.transform(), "text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                    .gameObject()
                    .AddComponent<Text>()),
          placeholder(Element(rect.transform(), "placeholder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                          .gameObject()
                          .AddComponent<Text>()) {
        field.SetTextComponent(&label);
        field.SetPlaceholder(&placeholder);
        field.OnValueChanged.Subscribe(&changes,
                                       [this](const std::string& text) { changes.push_back(text); });
        field.OnEndEdit.Subscribe(&ended, [this](const std::string& text) { ended.push_back(text); });
    }
    // The engine goes after this fixture's members and ends a running edit as it does.
    ~InputFieldTest() override {
        // Without this, the callbacks fired during that late end of edit would push into vectors
        // that are already destroyed. The keys are the same addresses that were used to subscribe.
        field.OnValueChanged.Unsubscribe(&changes);
        field.OnEndEdit.Unsubscribe(&ended);
    }

    // The whole text arrives in one frame, yet the field reports a change for each character:
    // "Ace" gives "A", "Ac", "Ace".
    void Type(std::string_view text) {
        input.Type(text);
        Frames(1);
    }
    // Holds the key for one frame and gives the release a frame of its own, so that pressing the
    // same key again counts as a new key press.
    void Press(KeyCode key) {
        input.PressKey(key);
        Frames(1);
        input.ReleaseKey(key);
        Frames(1);
    }

    // Members are initialised in declaration order, and the other three are built on rect's
    // object, so rect has to stay first.
    RectTransform& rect;
    InputField& field;
    Text& label;
    Text& placeholder;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingGoesInOnlyOnceAClickFocusedTheField) {
    // Text typed without focus is dropped, not kept for later: after the click the field holds
    // "Ace" alone.
    Type("ignored");
    EXPECT_EQ(field.GetText(), "");
    EXPECT_TRUE(placeholder.Enabled());
    Click(Screen({0, 0}));
    ASSERT_TRUE(field.IsFocused());
    Type("Ace");
    EXPECT_EQ(field.GetText(), "Ace");
    EXPECT_EQ(label.GetText(), "Ace");
    EXPECT_FALSE(placeholder.Enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"A", "Ac", "Ace"}));
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersOfAnyByteLength) {
    Click(Screen({0, 0}));
    Type("a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x9A\x80");  // a, e acute, a CJK ideograph, a rocket
    // The presses remove 4, 3, 2 and 1 bytes in turn. The fifth finds the field empty and must
    // change nothing.
    for (const char* expected : {"a\xC3\xA9\xE6\x97\xA5", "a\xC3\xA9", "a", "", ""}) {
        Press(KeyCode::Backspace);
        EXPECT_EQ(field.GetText(), expected);
    }
    EXPECT_TRUE(placeholder.Enabled());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field.SetCharacterLimit(3);
    Click(Screen({0, 0}));
    // Four two-byte characters and an x: the limit keeps three characters, which are six bytes.
    // SetText below is cut by the same limit.
    Type("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x");
    EXPECT_EQ(field.GetText(), "\xC3\xA9\xC3\xA9\xC3\xA9");
    field.SetText("abcdef");
    EXPECT_EQ(field.GetText(), "abc");
}

TEST_F(InputFieldTest, ReturnEndsTheEditOnceAndLaterTypingIsIgnored) {
    Click(Screen({0, 0}));
    Type("Nova");
    Press(KeyCode::Return);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Nova"}));
    Type("x");
    Click(Screen({0, 400}));  // a press elsewhere ends nothing more
    EXPECT_EQ(field.GetText(), "Nova");
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
    Click(Screen({0, 0}));
    Type("Vega");
    // The button is never released here: going down elsewhere is enough to end the edit.
    input.MouseDown(Screen({0, 400}));
    Frames(1);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Vega"}));
}

TEST_F(InputFieldTest, NotInteractableFieldCannotBeFocused) {
    field.SetInteractable(false);
    Click(Screen({0, 0}));
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(InputFieldTest, CaretBlinksInUnscaledTime) {
    // With scaled time standing still, a caret driven by it would stay on for good.
    Time::Current().SetTimeScale(0.0f);
    Click(Screen({0, 0}));
    std::vector<bool> visible;
    for (int i = 0; i < 8; ++i) {
        // Sampled before each frame, so at roughly 0, 0.15, 0.3 and 0.45 s (on), then 0.6 to 1.05
        // s (off). The caret would come back only at about 1.18 s, after the last sample.
        visible.push_back(label.CaretVisible());
        Frames(1, 0.15f);
    }
    // 0.85 blinks a second: on for about 0.59 s, then off.
    EXPECT_EQ(visible, (std::vector<bool>{true, true, true, true, false, false, false, false}));
    Press(KeyCode::Return);
    EXPECT_FALSE(label.CaretVisible());
}

// A game shortcut on G that honours the UI's claim on the keyboard, run before every UI
// component or after all of them.
class ShortcutProbe final : public Component {
public:
    explicit ShortcutProbe(int order) : _order(order) {}
    int ExecutionOrder() const override { return _order; }
    int Fired = 0;

protected:
    void Update() override {
        const Input& input = Input::Current();
        // Return is watched as well as G because it can end an edit. If the field gave up its
        // claim within that same frame, a probe running later would take the key for a shortcut.
        if (!input.KeyboardTakenByUi() && (input.GetKeyDown(KeyCode::G) || input.GetKeyDown(KeyCode::Return)))
            ++Fired;
    }

private:
    int _order;
};

class KeyboardTakenTest : public InputFieldTest {
protected:
    KeyboardTakenTest()
        : early(GameObject::Create("early").AddComponent<ShortcutProbe>(-5000)),
          late(GameObject::Create("late").AddComponent<ShortcutProbe>(5000)) {}

    // G pressed (and typed) in the next frame, released in the one after.
    void PressG() {
        input.PressKey(KeyCode::G);
        // The key and the character are separate inputs. The probes look at the key and the field
        // takes the text, so both are sent for the same frame.
        input.Type("g");
        Frames(1);
        input.ReleaseKey(KeyCode::G);
    }
    // Both probes must agree. If the claim changed in the middle of a frame, the early and the
    // late one would count differently.
    void ExpectFired(int count) const {
        EXPECT_EQ(early.Fired, count);
        EXPECT_EQ(late.Fired, count);
    }

    ShortcutProbe& early;
    ShortcutProbe& late;
};

// Each frame's keys belong wholly to the field or wholly to the game, whichever component asks.
TEST_F(KeyboardTakenTest, KeysOfAFocusedFieldReachNoShortcutUntilTheEditEnds) {
    // Each ending leaves the field usable again for the next round. The change of interactable
    // gets a frame to take effect, while disabling and deactivating have to end the edit at once,
    // as focus is checked right after the call.
    const std::vector<std::pair<std::string, std::function<void()>>> endings{
        {"Return", [this] { Press(KeyCode::Return); }},
        {"press elsewhere",
         [this] {
             Click(Screen({0, 400}));
         }},
        {"not interactable",
         [this] {
             field.SetInteractable(false);
             Frames(1);
             field.SetInteractable(true);
         }},
        {"disabled",
         [this] {
             field.SetEnabled(false);
             field.SetEnabled(true);
         }},
        {"deactivated",
         [this] {
             rect.gameObject().SetActive(false);
             rect.gameObject().SetActive(true);
         }},
    };
    // Running total over all rounds: each adds two, one G in the focusing frame and one after the
    // edit has ended.
    int fired = 0;
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        // The frame of the click that focuses still belongs to the game: G is a shortcut, not text.
        input.MouseDown(Screen({0, 0}));
        Frames(1);
        // The release completes the click, so it is queued together with G to put the focusing and
        // the key press into one frame.
        input.MouseUp(Screen({0, 0}));
        PressG();
        ASSERT_TRUE(field.IsFocused());
        ExpectFired(++fired);
        EXPECT_FALSE(Input::Current().KeyboardTakenByUi());

        // The claim on the keyboard starts only with the frame after the focusing one, which is
        // why it was still false above.
        Frames(1);
        EXPECT_TRUE(Input::Current().KeyboardTakenByUi());
        PressG();
        PressG();
        ExpectFired(fired);
        EXPECT_EQ(field.GetText(), "gg");

        end();
        EXPECT_FALSE(field.IsFocused());
        // Some endings ran no frame of their own, so this one lets the claim lapse before it is
        // checked.
        Frames(1);
        EXPECT_FALSE(Input::Current().KeyboardTakenByUi());
        ExpectFired(fired);  // the Return that ended the edit is the field's, not a shortcut
        PressG();
        ExpectFired(++fired);
        // Typing appends, so without this the next round would find more than "gg".
        field.SetText("");
    }
}

TEST_F(KeyboardTakenTest, FieldDestroyedWhileFocusedGivesTheKeyboardBack) {
    // A second field is destroyed rather than the fixture's own, because the fixture's references
    // and its destructor still need that one.
    RectTransform& other = Box(Root(), "other", {0, -400}, {600, 100});
    other.gameObject().AddComponent<InputField>();
    Click(Screen({0, -400}));
    Frames(1);
    ASSERT_TRUE(Input::Current().KeyboardTakenByUi());
    GameObject::Destroy(other.gameObject());
    Frames(2);
    EXPECT_FALSE(Input::Current().KeyboardTakenByUi());
    PressG();
    ExpectFired(1);
}

struct Utf8Case {
    const char* Name;
    // A std::string because the controls case has a zero byte in the middle. That case passes its
    // length of 11, or the text would stop at the zero.
    std::string Bytes;
    std::string Kept;
};

// Well-formed UTF-8 without controls goes in whole; anything else is dropped byte by byte, so the
// characters around it stay (x and y: letters no hex escape swallows).
const std::vector<Utf8Case> UTF8_CASES{
    {"one to four bytes", "x\xC3\xA9\xE6\x97\xA5\xF0\x9F\x9A\x80", "x\xC3\xA9\xE6\x97\xA5\xF0\x9F\x9A\x80"},
    {"lowest non-control of each length", "\xC2\xA0\xE0\xA0\x80\xF0\x90\x80\x80",
     "\xC2\xA0\xE0\xA0\x80\xF0\x90\x80\x80"},
    {"highest of each length", "\xDF\xBF\xED\x9F\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
     "\xDF\xBF\xED\x9F\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
    {"overlong two bytes", "x\xC0\xAF\xC1\xBFy", "xy"},
    {"overlong three bytes", "x\xE0\x80\xAF\xE0\x9F\xBFy", "xy"},
    {"overlong four bytes", "x\xF0\x8F\xBF\xBFy", "xy"},
    {"surrogates", "x\xED\xA0\x80\xED\xBF\xBFy", "xy"},
    {"past U+10FFFF", "x\xF4\x90\x80\x80\xF5\x80\x80\x80y", "xy"},
    {"stray continuation bytes", "\x80x\xBF\xBFy\x80", "xy"},
    {"bytes no code point uses", "x\xFE\xFFy", "xy"},
    {"sequences cut short", "\xE6\x97x\xF0\x9F\x9Ay\xC3", "xy"},
    {"controls", std::string("x\t\x01\x1B\x7F\0y\xC2\x80\xC2\x9F", 11), "xy"},
};

TEST_F(InputFieldTest, TypedTextKeepsOnlyWellFormedCharacters) {
    Click(Screen({0, 0}));
    for (const Utf8Case& c : UTF8_CASES) {
        SCOPED_TRACE(c.Name);
        Type(c.Bytes);
        EXPECT_EQ(field.GetText(), c.Kept);
        EXPECT_EQ(label.GetText(), c.Kept);
        // Emptied between cases because typing appends. The field has to keep its focus through
        // this, or the next case would type into nothing.
        field.SetText("");
    }
    EXPECT_TRUE(field.IsFocused());
}

TEST_F(InputFieldTest, TextSetByCodeKeepsOnlyWellFormedCharacters) {
    for (const Utf8Case& c : UTF8_CASES) {
        SCOPED_TRACE(c.Name);
        field.SetText(c.Bytes);
        EXPECT_EQ(field.GetText(), c.Kept);
        EXPECT_EQ(label.GetText(), c.Kept);
    }
    // The backspace character is dropped like the others and deletes nothing; if it were carried
    // out, the result would be "ac".
    field.SetText("a\nb\bc\r");  // editing keys are no text
    EXPECT_EQ(field.GetText(), "abc");
}

// Malformed bytes never count toward the limit nor sneak in past it.
TEST_F(InputFieldTest, CharacterLimitHoldsWhateverTheBytes) {
    field.SetCharacterLimit(4);
    Click(Screen({0, 0}));
    // The 40 stray bytes use up none of the limit: a, b and two rockets make four characters, and
    // the x is the fifth.
    Type("ab" + std::string(40, '\x80') + "\xF0\x9F\x9A\x80\xF0\x9F\x9A\x80x");
    EXPECT_EQ(field.GetText(), "ab\xF0\x9F\x9A\x80\xF0\x9F\x9A\x80");
    field.SetText(std::string(40, '\xBF') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field.GetText(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
}

}  // namespace
