#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        field.OnValueChanged.Unsubscribe(&changes);
        field.OnEndEdit.Unsubscribe(&ended);
    }

    void Type(std::string_view text) {
        input.Type(text);
        Frames(1);
    }
    void Press(KeyCode key) {
        input.PressKey(key);
        Frames(1);
        input.ReleaseKey(key);
        Frames(1);
    }

    RectTransform& rect;
    InputField& field;
    Text& label;
    Text& placeholder;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingGoesInOnlyOnceAClickFocusedTheField) {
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
    for (const char* expected : {"a\xC3\xA9\xE6\x97\xA5", "a\xC3\xA9", "a", "", ""}) {
        Press(KeyCode::Backspace);
        EXPECT_EQ(field.GetText(), expected);
    }
    EXPECT_TRUE(placeholder.Enabled());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field.SetCharacterLimit(3);
    Click(Screen({0, 0}));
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
    Time::Current().SetTimeScale(0.0f);
    Click(Screen({0, 0}));
    std::vector<bool> visible;
    for (int i = 0; i < 8; ++i) {
        visible.push_back(label.CaretVisible());
        Frames(1, 0.15f);
    }
    // 0.85 blinks a second: on for about 0.59 s, then off.
    EXPECT_EQ(visible, (std::vector<bool>{true, true, true, true, false, false, false, false}));
    Press(KeyCode::Return);
    EXPECT_FALSE(label.CaretVisible());
}

}  // namespace
