/*
 * Builds the game's popup windows and the main menu badges that open them. BuildWindow is the
 * shared path: it takes a Content, builds the shell through PopupShell, adds the icon, texts and
 * action button, and returns a Built so callers can add rows or further click handlers. Windows go
 * under the canvas and badges under the main menu; a window must exist before its badge, which
 * needs a reference to it. The two victory windows get no badge and are handed to a
 * VictoryCelebration instead.
 */
#include "app/PopupWindowsBuilder.h"

#include <string>

#include "app/PopupShell.h"
#include "app/SettingToggle.h"
#include "app/UiFactory.h"
#include "app/VictoryCelebration.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameSounds.h"
#include "offers/ShopMenuOpener.h"
#include "ui/BattlePassScreen.h"
#include "ui/ExtraBoosterPopup.h"
#include "ui/ExtraLifePopup.h"
#include "ui/GiftOfferPopup.h"
#include "ui/NavBarManager.h"
#include "ui/SettingWindow.h"
#include "ui/Theme.h"
#include "ui/VictoryScreen1.h"
#include "ui/VictoryScreen2.h"
#include "ui/WinterPopup.h"

namespace app {

using engine::RectTransform;
using engine::Transform;
using ui::Theme;
using Window = ui::UniquePopupWindowBase;

namespace {

// The vertical fractions below are of this height: 0.01 is about 10 units.
constexpr glm::vec2 PANEL_SIZE{880.0f, 1040.0f};
constexpr glm::vec4 PASS_PURPLE{0.72f, 0.55f, 1.00f, 1.0f};
constexpr float ICON_SIZE = 220.0f;
constexpr float BADGE_SIZE = 130.0f;
constexpr float BADGE_MARGIN = 110.0f;  // from the screen's edge to a badge's centre

// What a window says. A window with an empty body lays out its own rows there.
struct Content {
    // The texts are views and pointers, not copies, so whatever they refer to must live until
    // BuildWindow returns.
    const char* Name;
    std::string_view Icon;
    glm::vec4 Accent;
    std::string_view Title;
    std::string_view Body;
    std::string_view Action;
    // Adds the "COMING SOON" line under the title; a Content that leaves it out gets none.
    bool ComingSoon = false;
};

// Refers to parts that live in the scene and owns none of them. Body is null when the content had
// no body text, so check it or know the text before using it.
struct Built {
    Window& Popup;
    RectTransform& Panel;
    engine::Button& Action;
    engine::Text* Body;
};

// The shell of every window, then its icon, title, body and action button.
template <class W>
Built BuildWindow(Transform& canvas, const Content& content, engine::SpriteLibrary* sprites) {
    // The concrete type W matters only here, where the shell adds the component; from then on the
    // window is handled through its base.
    const auto [window, panel] = PopupShell::Build<W>(canvas, content.Name, PANEL_SIZE);

    // The centre is 160 below the panel's top, so the 220-unit icon spans 50 to 270 down. The
    // title starts at 0.73 of the height, about 281 down, and just clears it.
    RectTransform& icon =
        UiFactory::Place(panel.transform(), "Icon", {0.5f, 1.0f}, {0.0f, -160.0f}, glm::vec2(ICON_SIZE));
    UiFactory::Picture(icon).SetSprite(UiFactory::SpriteOrNone(sprites, content.Icon));
    UiFactory::Caption(panel.transform(), "Title", {0.0f, 0.63f}, {1.0f, 0.73f}, content.Title,
                       Theme::HEADING_SIZE, content.Accent, true);
    // Fits the gap between the title, which ends at 0.63, and the body, which begins at 0.55.
    if (content.ComingSoon)
        UiFactory::Caption(panel.transform(), "ComingSoon", {0.0f, 0.565f}, {1.0f, 0.625f}, "COMING SOON",
                           Theme::SMALL_SIZE, Theme::GOLD, true);
    engine::Text* body = nullptr;
    // An empty body leaves the band from 0.28 to 0.55 free for the caller's own rows.
    if (!content.Body.empty()) {
        RectTransform& rect = UiFactory::Stretch(panel.transform(), "Body", {0.0f, 0.28f}, {1.0f, 0.55f},
                                                 {Theme::PADDING * 1.5f, 0.0f, Theme::PADDING * 1.5f, 0.0f});
        body = &UiFactory::Label(rect, content.Body, Theme::BODY_SIZE, Theme::TEXT_DIM);
        body->SetWrap(true);
    }
    RectTransform& action = UiFactory::Stretch(panel.transform(), "Action", {0.18f, 0.07f}, {0.82f, 0.20f});
    engine::Button& button = UiFactory::Button(action, content.Action, content.Accent, Theme::BODY_SIZE);
    // Every window's action button closes it. Callers that want more, such as opening a screen,
    // subscribe a second handler to the same button.
    PopupShell::HideOnClick(button, window);
    return {window, panel, button, body};
}

// A round badge on the main menu that opens `window`.
void BuildBadge(Transform& menu, const char* name, glm::vec2 anchor, float x, std::string_view icon,
                Window& window, engine::SpriteLibrary* sprites) {
    // The anchor picks the screen edge and the height, and x moves the centre inward: positive
    // from the left edge, negative from the right. With a margin of 110 and a half size of 65, a
    // badge stays 45 units clear of the edge.
    RectTransform& rect = UiFactory::Place(menu, name, anchor, {x, 0.0f}, glm::vec2(BADGE_SIZE));
    // A corner radius of half the size turns the square panel into a circle.
    engine::Image& face = UiFactory::Panel(rect, Theme::PANEL, BADGE_SIZE * 0.5f);
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    button.OnClick.Subscribe(&game::GameSounds::ButtonTap);
    PopupShell::ShowOnClick(button, window);
    // The inset of 14 on each side leaves a picture of 102 units inside the 130-unit circle.
    UiFactory::Picture(UiFactory::Full(rect.transform(), "Icon", glm::vec4(14.0f)))
        .SetSprite(UiFactory::SpriteOrNone(sprites, icon));
}

// A row of the quick settings: a wide button showing and flipping one stored switch.
void BuildToggle(RectTransform& panel, const char* name, float bottom, std::string_view label,
                 SettingToggle::Setting setting, engine::Event<>& changed) {
    RectTransform& rect =
        UiFactory::Stretch(panel.transform(), name, {0.12f, bottom}, {0.88f, bottom + 0.11f});
    // Built with an empty caption because the toggle is given the label and supplies its text.
    engine::Button& button = UiFactory::Button(rect, "", Theme::PANEL_LIGHT, Theme::BODY_SIZE);
    auto& toggle = rect.gameObject().AddComponent<SettingToggle>();
    // The setting and the event must belong to the same switch, or the row would follow changes of
    // the other one.
    toggle.SetSetting(setting, changed);
    toggle.SetCaption(*rect.transform().Find("Caption")->gameObject().GetComponent<engine::Text>(),
                      std::string(label));
    toggle.SetFace(*rect.gameObject().GetComponent<engine::Image>());
    button.OnClick.Subscribe<&SettingToggle::Flip>(&toggle);
}

// Does nothing when there is no navigation bar manager.
void OpenSettingsScreen() {
    if (ui::NavBarManager* navBar = ui::NavBarManager::Instance())
        navBar->OpenMenu(ui::ScrollMenuType::Settings);
}

Window& BuildSettingWindow(Transform& canvas, engine::SpriteLibrary* sprites) {
    // The body is left empty on purpose: the two toggles take its place.
    const Built built = BuildWindow<ui::SettingWindow>(canvas,
                                                       {"SettingWindow", PopupWindowsBuilder::GEAR_ICON,
                                                        Theme::PRIMARY, "Quick Settings", "", "ALL SETTINGS"},
                                                       sprites);
    // Each row is 0.11 high, so Music spans 0.43 to 0.54 and Sound effects 0.29 to 0.40. Both stay
    // within the free body band, above the action button that ends at 0.20.
    BuildToggle(built.Panel, "Music", 0.43f, "Music", &data::DataManager::EnableMusic,
                data::DataManager::OnEnableMusicChanged);
    BuildToggle(built.Panel, "SoundEffects", 0.29f, "Sound effects", &data::DataManager::EnableSFX,
                data::DataManager::OnEnableSFXChanged);
    // Adds to the handler from BuildWindow, so one tap both closes this window and opens the
    // settings screen.
    built.Action.OnClick.Subscribe(&OpenSettingsScreen);
    return built.Popup;
}

Window& BuildSpecialPopup(Transform& canvas, engine::SpriteLibrary* sprites) {
    const Built built = BuildWindow<ui::SpecialPopup>(
        canvas,
        {"SpecialPopup", PopupWindowsBuilder::GIFT_ICON, Theme::SECONDARY, "Special Offer",
         "Fresh deals just docked at the shop: credits, crystals and more. Catch them before they warp away!",
         "TO THE SHOP"},
        sprites);
    // The opener sits on the action button's own object, so it lasts as long as the button whose
    // click it handles.
    auto& opener = built.Action.gameObject().AddComponent<offers::ShopMenuOpener>();
    opener.Category = offers::ShopViewCategory::SpecialOffer;
    built.Action.OnClick.Subscribe<&offers::ShopMenuOpener::OnClicked>(&opener);
    return built.Popup;
}

void BuildVictories(Transform& canvas, engine::SpriteLibrary* sprites) {
    Window& first = BuildWindow<ui::VictoryScreen1>(
                        canvas,
                        {"VictoryScreen1", PopupWindowsBuilder::TROPHY_ICON, Theme::GOLD, "First Victory!",
                         "You won your first duel. The galaxy has a new ace pilot!", "AWESOME"},
                        sprites)
                        .Popup;
    // Kept in a local because Content only views the text, and the string must outlive the build
    // call.
    const std::string streakText = VictoryCelebration::StreakText(VictoryCelebration::STREAK_WINS);
    const Built streak =
        BuildWindow<ui::VictoryScreen2>(canvas,
                                        {"VictoryScreen2", PopupWindowsBuilder::TROPHY_ICON, Theme::SUCCESS,
                                         "Win Streak!", streakText, "KEEP GOING"},
                                        sprites);
    // Created at the root rather than under a window, so it stays active while both windows are
    // hidden.
    auto& celebration = engine::GameObject::Create("VictoryCelebration").AddComponent<VictoryCelebration>();
    celebration.SetFirstWinWindow(first);
    // Body can be dereferenced because the streak window is built with text; an empty streak text
    // would leave it null.
    celebration.SetStreakWindow(streak.Popup, *streak.Body);
}

}  // namespace

// The plain windows are described first as data, then built in the same statement as their badge.
// The settings and special offer windows have their own builders because their action buttons do
// more than close.
void PopupWindowsBuilder::Build(Transform& canvas, Transform& mainMenu, engine::SpriteLibrary* sprites) {
    const Content winter{"WinterPopup",
                         SNOWFLAKE_ICON,
                         Theme::PRIMARY,
                         "Season's Greetings",
                         "Frost on the hull, stars on the visor: warm wishes from the whole fleet. Fly safe!",
                         "THANKS!"};
    const Content pass{"BattlePassScreen",
                       PASS_ICON,
                       PASS_PURPLE,
                       "Star Pass",
                       "Duel through the season and unlock a reward at every tier.",
                       "OK",
                       true};
    const Content booster{"ExtraBoosterPopup",
                          BOLT_ICON,
                          Theme::PRIMARY,
                          "Boosters",
                          "Charge your ship before a duel with a one-match boost.",
                          "OK",
                          true};
    const Content life{"ExtraLifePopup",
                       HEART_ICON,
                       Theme::DANGER,
                       "Extra Life",
                       "A second chance to stay in the fight when your hull gives out.",
                       "OK",
                       true};

    // Built before any badge, since BuildBadge takes the window by reference.
    Window& settings = BuildSettingWindow(canvas, sprites);
    Window& special = BuildSpecialPopup(canvas, sprites);
    BuildBadge(mainMenu, "QuickSettingsBadge", {0.0f, 0.85f}, BADGE_MARGIN, GEAR_ICON, settings, sprites);
    BuildBadge(mainMenu, "SpecialOfferBadge", {1.0f, 0.85f}, -BADGE_MARGIN, GIFT_ICON, special, sprites);
    BuildBadge(mainMenu, "WinterBadge", {0.0f, 0.745f}, BADGE_MARGIN, SNOWFLAKE_ICON,
               BuildWindow<ui::WinterPopup>(canvas, winter, sprites).Popup, sprites);
    BuildBadge(mainMenu, "PassBadge", {0.0f, 0.665f}, BADGE_MARGIN, PASS_ICON,
               BuildWindow<ui::BattlePassScreen>(canvas, pass, sprites).Popup, sprites);
    // The lower pair sits 25 units further in than the upper badges, 135 from the edge to the
    // centre, on both sides.
    BuildBadge(mainMenu, "BoosterBadge", {0.0f, 0.15f}, BADGE_MARGIN + 25.0f, BOLT_ICON,
               BuildWindow<ui::ExtraBoosterPopup>(canvas, booster, sprites).Popup, sprites);
    BuildBadge(mainMenu, "ExtraLifeBadge", {1.0f, 0.15f}, -BADGE_MARGIN - 25.0f, HEART_ICON,
               BuildWindow<ui::ExtraLifePopup>(canvas, life, sprites).Popup, sprites);
    // Built last, so these windows come after the others on the canvas and draw over them.
    BuildVictories(canvas, sprites);
}

}  // namespace app
