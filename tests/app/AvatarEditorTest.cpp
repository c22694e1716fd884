/*
 * Drives the avatar editor in the real game scene, mostly by mouse clicks at the places where the
 * elements are, and checks that the equipped parts and the player's name agree wherever they are
 * kept or shown. StartWith writes the preferences first and then launches the game on them, so a
 * test chooses the state the player comes back to. The other helpers need the running engine and
 * work only after that. Windows animate, so clicks are followed by enough frames for them to
 * settle before anything is checked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "avatar/AvatarIcon.h"
#include "avatar/AvatarManager.h"
#include "avatar/AvatarPartData.h"
#include "avatar/AvatarPartEquipButton.h"
#include "avatar/AvatarWindow.h"
#include "avatar/ChangeNamePopup.h"
#include "avatar/UnlockPartPopup.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/SettingsManager.h"
#include "support/GameSceneFixture.h"

using avatar::AvatarManager;
using avatar::AvatarPart;

namespace {

constexpr const char* WINDOW = "Canvas/AvatarWindow/Window";
constexpr const char* SETTINGS_FIELD = "Canvas/Screens/SettingsScreen/NameField";
// Locked, paid in credits, tinted cyan.
constexpr const char* LOCKED_FRAME = "neon_cyan";

class AvatarEditorTest : public testing_support::GameSceneFixture {
protected:
    // The inner scope ends the life of this Prefs object before the game opens the same file. The
    // values have to be saved before Start, as the game reads them while launching. The 30 frames
    // let the start hooks and first animations finish.
    void StartWith(const std::vector<std::pair<const char*, int>>& ints,
                   const std::vector<std::pair<const char*, const char*>>& strings = {}) {
        {
            engine::Prefs stored(folder.Path() / "prefs.json");
            for (const auto& [key, value] : ints) stored.SetInt(key, value);
            for (const auto& [key, value] : strings) stored.SetString(key, value);
            stored.Save();
        }
        Start();
        Frames(30);
    }
    void Frames(int count) { engine->RunFrames(count, testing_support::FRAME); }
    // Press and release each get a frame of their own, so that the game sees both as separate
    // changes of the button.
    void Click(glm::vec2 at) {
        input.MouseDown(at);
        engine->Step(testing_support::FRAME);
        input.MouseUp(at);
        engine->Step(testing_support::FRAME);
    }
    // A failed ASSERT leaves only this helper, not the test, so a wrong path is reported here and
    // the test's later checks may fail as well.
    void Click(const std::string& path) {
        ASSERT_NE(Find(path), nullptr) << path;
        Click(Centre(path));
    }
    // The search includes inactive objects, so parts on the hidden panel are found too. An unknown
    // id throws, which fails the test instead of handing back a null. The reference is good only
    // as long as the engine that owns the button.
    avatar::AvatarPartEquipButton& PartButton(const std::string& id) const {
        for (avatar::AvatarPartEquipButton* button :
             Find(WINDOW)->GetComponentsInChildren<avatar::AvatarPartEquipButton>(true))
            if (button->Data()->Id == id) return *button;
        throw std::runtime_error("no button for " + id);
    }
    void ClickPart(const std::string& id) {
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (10, 10) and (50,
        // 30) give (30, 20).
        const auto corners = engine::RectTransform::Of(PartButton(id).gameObject()).WorldCorners();
        Click(glm::vec2(corners[0] + corners[2]) * 0.5f);
        Frames(20);
    }
    // True only once the window has fully appeared: its panel is active and its alpha is exactly
    // 1, so one still fading in or out counts as not shown. A null window, as Instance() gives
    // when none is registered, counts as not shown too.
    static bool Shown(const ui::UniquePopupWindowBase* window) {
        const engine::CanvasGroup* panel = window ? window->Windows() : nullptr;
        return panel && panel->gameObject().ActiveInHierarchy() && panel->Alpha() == 1.0f;
    }
    // Inactive icons are included, so callers check for themselves which are on show. A scene
    // without root objects gives an empty list, as there is no Canvas to search.
    std::vector<avatar::AvatarIcon*> Icons() const {
        return engine->Scenes().ActiveScene().RootTransforms().empty()
                   ? std::vector<avatar::AvatarIcon*>{}
                   : Find("Canvas")->GetComponentsInChildren<avatar::AvatarIcon>(true);
    }
    std::string SettingsName() const {
        return Find(SETTINGS_FIELD)->GetComponent<engine::InputField>()->GetText();
    }
};

// The player's path: the menu icon opens the editor, the frames tab swaps the panels, a locked
// frame is paid for in credits and equipped, every icon shows it, the name popup renames the pilot
// for the settings too, and a relaunch keeps all of it.
TEST_F(AvatarEditorTest, EditsTheAvatarFromTheMenuAndARelaunchKeepsIt) {
    // Enough credits for the locked frame; the balance below must fall by exactly its price.
    StartWith({{data::DataManager::SOFT_KEY, 2000}});
    EXPECT_FALSE(Shown(avatar::AvatarWindow::Instance())) << "hidden at launch";
    Click("Canvas/Screens/MainMenuScreen/P1Avatar");
    Frames(30);
    ASSERT_TRUE(Shown(avatar::AvatarWindow::Instance()));

    Click(std::string(WINDOW) + "/FramesTab");
    Frames(150);  // the portraits shrink one after another, then the frames grow in
    EXPECT_FALSE(Find(std::string(WINDOW) + "/Panels/Portraits")->ActiveSelf());
    EXPECT_TRUE(Find(std::string(WINDOW) + "/Panels/Frames")->ActiveSelf());

    // Kept for its price, colour and address; the checks during this run compare parts by pointer.
    const avatar::AvatarPartData& frame = *PartButton(LOCKED_FRAME).Data();
    // A click on a locked part opens the unlock popup. Once the part is paid for, the same click
    // equips it.
    ClickPart(LOCKED_FRAME);
    ASSERT_TRUE(Shown(avatar::UnlockPartPopup::Instance()));
    Click("Canvas/UnlockPartPopup/Window/Confirm");
    Frames(30);
    AvatarManager& avatars = *AvatarManager::Instance();
    EXPECT_TRUE(avatars.IsUnlocked(&frame));
    EXPECT_EQ(data::DataManager::Soft(), 2000 - frame.Price.Amount);
    EXPECT_FALSE(PartButton(LOCKED_FRAME).LockIcon->ActiveSelf());
    ClickPart(LOCKED_FRAME);
    EXPECT_EQ(avatars.GetEquippedPart(AvatarPart::Frame), &frame);
    ASSERT_GE(Icons().size(), 4u) << "menu, settings, intro and the editor's preview";
    // Those on show at once, the others (hidden screens) when they appear.
    for (const avatar::AvatarIcon* icon : Icons()) {
        if (icon->gameObject().ActiveInHierarchy()) {
            EXPECT_EQ(icon->FrameImage->Color(), frame.Color);
        }
    }
    // Shows the screen directly instead of clicking through the menu; one frame is enough for its
    // icon to take the equipped colour. It is hidden again before the clicks in the editor go on.
    Find("Canvas/Screens/SettingsScreen")->SetActive(true);
    Frames(1);
    EXPECT_EQ(
        Find("Canvas/Screens/SettingsScreen/Avatar")->GetComponent<avatar::AvatarIcon>()->FrameImage->Color(),
        frame.Color);
    Find("Canvas/Screens/SettingsScreen")->SetActive(false);

    Click(std::string(WINDOW) + "/Rename");
    Frames(30);
    ASSERT_TRUE(Shown(avatar::ChangeNamePopup::Instance()));
    avatar::ChangeNamePopup::Instance()->NameInput()->SetText("Nova");
    Click("Canvas/ChangeNamePopup/Window/Confirm");
    Frames(30);
    EXPECT_EQ(avatars.GetPlayerName(), "Nova");
    EXPECT_EQ(game::SettingsManager::PlayerName(), "Nova");
    // The settings screen is hidden at this point, yet its field must already hold the new name.
    EXPECT_EQ(SettingsName(), "Nova");
    EXPECT_EQ(Find(std::string(WINDOW) + "/PlayerName")->GetComponent<engine::Text>()->GetText(), "Nova");

    // The old game is torn down before the new one starts on the same folder. From here on avatars
    // and frame belong to the ended run and are not used; the equipped frame is compared by its
    // id.
    engine.reset();
    // Start alone, since StartWith would write to the preferences and this launch must read just
    // what the first run left.
    Start();
    Frames(30);
    EXPECT_EQ(AvatarManager::Instance()->GetEquippedPart(AvatarPart::Frame)->Id, LOCKED_FRAME);
    EXPECT_EQ(AvatarManager::Instance()->GetPlayerName(), "Nova");
    EXPECT_EQ(SettingsName(), "Nova");
    // The intro names the pilot.
    game::GameManager::Instance()->StartGame();
    Frames(20);
    EXPECT_EQ(Find("Canvas/VsScreen/P1Name")->GetComponent<engine::Text>()->GetText(), "Nova");
}

// An install from before the editor has only the pilot name: the editor shows it from the start.
TEST_F(AvatarEditorTest, AnInstallWithOnlyThePilotNameTakesItAsTheDisplayName) {
    StartWith({{"FirstPlay", 1}}, {{game::SettingsManager::PLAYER_NAME_KEY.data(), "Ace"}});
    EXPECT_EQ(AvatarManager::Instance()->GetPlayerName(), "Ace");
    // The name must also be stored under the avatar's own key, not merely shown from the pilot's.
    EXPECT_EQ(engine::Prefs::Current().GetString(AvatarManager::PP_PLAYER_NAME), "Ace");
}

// Either editor changes the one name for both keys; a blank one (only spaces) changes neither.
TEST_F(AvatarEditorTest, BothEditorsChangeTheOneNameAndABlankChangesNeither) {
    StartWith({});
    AvatarManager& avatars = *AvatarManager::Instance();
    engine::InputField& settings = *Find(SETTINGS_FIELD)->GetComponent<engine::InputField>();
    // OnEndEdit is raised by hand, with the text the field holds after SetText, because no
    // keyboard input ends the edit here.
    const auto viaSettings = [&](const char* name) {
        settings.SetText(name);
        settings.OnEndEdit.Raise(settings.GetText());
    };
    const auto viaPopup = [&](const char* name) {
        // Shown without animation, so the popup can be filled in and confirmed without stepping
        // any frames.
        avatar::ChangeNamePopup::Instance()->Show(true);
        avatar::ChangeNamePopup::Instance()->NameInput()->SetText(name);
        avatar::ChangeNamePopup::Instance()->ValidateNameChangeAndClose();
    };
    struct Case {
        bool Settings;
        const char* Typed;
        const char* Expected;
    };
    // The order matters, as each case starts from the name the one before it left: both blanks
    // expect the "Io" of the second case. In the last one 17 characters are typed and the first 16
    // are kept.
    for (const Case& c : {Case{true, "Zed", "Zed"}, Case{false, "Io", "Io"}, Case{true, "   ", "Io"},
                          Case{false, "   ", "Io"}, Case{false, "Kaleidoscope Ace!", "Kaleidoscope Ace"}}) {
        SCOPED_TRACE(c.Typed);
        c.Settings ? viaSettings(c.Typed) : viaPopup(c.Typed);
        EXPECT_EQ(avatars.GetPlayerName(), c.Expected);
        EXPECT_EQ(game::SettingsManager::PlayerName(), c.Expected);
        // After a blank typed in the settings this also proves that the field itself goes back to
        // the kept name.
        EXPECT_EQ(SettingsName(), c.Expected);
    }
}

}  // namespace
