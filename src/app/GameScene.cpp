/*
 * Registers the Loader and Game scenes and builds their objects in code. The game build runs in
 * two passes: the first makes the camera, the playfield and the canvas, noting in one shared Refs
 * the objects that later steps need; the second creates the managers, hands them those objects and
 * subscribes the buttons to them. The passes cannot be swapped, since the second dereferences
 * pointers that the first fills in. Within the canvas pass the order of calls also settles what
 * lies over what. Once the build returns, Refs is gone and the scene runs on its components.
 */
#include "app/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/AdScreenTemplate.h"
#include "ads/KyAdsManager.h"
#include "analytics/KySceneLoader.h"
#include "analytics/PackageOrveshAdapter.h"
#include "app/AvatarBuilder.h"
#include "app/CurrencyShopBuilder.h"
#include "app/HudWeaponBuilder.h"
#include "app/JuiceBuilder.h"
#include "app/NavBarBuilder.h"
#include "app/NextUnlockProgress.h"
#include "app/PauseBuilder.h"
#include "app/PlayerNameLink.h"
#include "app/PopupWindowsBuilder.h"
#include "app/ResultPopupBuilder.h"
#include "app/ShopScreenBuilder.h"
#include "app/StartupCheck.h"
#include "app/SwitchFollower.h"
#include "app/UiFactory.h"
#include "avatar/AvatarPartButtonTemplate.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Asteroid.h"
#include "game/GameLayers.h"
#include "game/GameManager.h"
#include "game/GameSounds.h"
#include "game/GameUI.h"
#include "game/HapticsManager.h"
#include "game/MainMenu.h"
#include "game/PlayerTouchArea.h"
#include "game/PopupEndgame.h"
#include "game/PseudoPool.h"
#include "game/ResourcesManager.h"
#include "game/SettingsManager.h"
#include "game/ShipTemplate.h"
#include "game/TouchArea.h"
#include "game/WeaponTemplate.h"
#include "offers/ProgressBarHandler.h"
#include "offers/PurchaseConfig.h"
#include "shop/ShopPopupShip.h"
#include "shop/ShopPopupWeapon.h"
#include "ui/NavBarView.h"
#include "ui/Theme.h"
#include "ui/TweenCapacitySetter.h"
#include "ui/UISwitch.h"

namespace app {

using engine::GameObject;
using engine::RectTransform;
using engine::TextAlignment;
using engine::Transform;
using ui::Theme;

namespace {

constexpr float CAMERA_DISTANCE = 10.0f;
// Tied to CAMERA_DISTANCE: half the visible height is 10 * tan(31 degrees), about 6.0. Changing
// either constant alone changes how much of the playfield shows, while the pads, markers and
// asteroids below keep their fixed world positions.
constexpr float FIELD_OF_VIEW = 62.0f;  // the playfield's y -6..6 from 10 units away
constexpr const char* STARTER_SHIP = "Ships/00_Sparrow";
constexpr glm::vec2 SWITCH_SIZE{180.0f, 84.0f};

// What the behaviours are wired to once every part of the scene exists.
struct Refs {
    // These pointers do not own anything; the scene's objects do. Each starts null and is set by
    // exactly one build step, and the wiring code dereferences them without a check, so a new
    // field must be filled before BuildManagers runs.
    engine::Camera* Camera = nullptr;
    Transform* PlayerTarget = nullptr;
    Transform* EnemyTarget = nullptr;
    game::TouchArea* TouchArea = nullptr;
    game::PlayerTouchArea* P1Pad = nullptr;
    game::PlayerTouchArea* P2Pad = nullptr;
    GameObject* TutoHand = nullptr;
    engine::TrailRenderer* TutoTrail = nullptr;
    GameObject* MenuUI = nullptr;
    GameObject* IngameUI = nullptr;
    GameObject* NavBar = nullptr;
    GameObject* GoldUI = nullptr;
    engine::Text* GoldCounter = nullptr;
    engine::Image* FreezeOverlay = nullptr;
    game::PopupEndgame* ResultPopup = nullptr;
    GameObject* VsScreen = nullptr;
    engine::Text* VsP1 = nullptr;
    engine::Text* VsP2 = nullptr;
    engine::Text* P1Life = nullptr;
    engine::Text* P2Life = nullptr;
    engine::Text* CentreText = nullptr;
    engine::Image* PlayerLifeBar = nullptr;
    engine::Image* EnemyLifeBar = nullptr;
    engine::Button* Play = nullptr;
    engine::Button* Versus = nullptr;
    // A list because MainMenu takes several icons for player 1; this scene adds one, the portrait
    // on the main menu. Player 2 has a single icon, hence the plain pointer below.
    std::vector<engine::Handle<engine::Image>> P1Icons;
    engine::Image* P2Icon = nullptr;
    engine::InputField* NameField = nullptr;
    engine::Text* ProfileText = nullptr;
    engine::Button* SwitchProfile = nullptr;
    engine::Text* HapticsText = nullptr;
    engine::Button* HapticsButton = nullptr;
    GameObject* VibrationIcon = nullptr;
};

// Makes a fresh material on each call, so recolouring one object later leaves the others as they
// are.
std::shared_ptr<engine::Material> Lit(const glm::vec4& color) {
    return std::make_shared<engine::Material>(color);
}

// The mesh comes in by value and is moved into a shared pointer, so callers can pass a temporary
// straight from a Mesh factory. A null `parent` is what the markers and asteroids pass, as they
// hang under nothing.
GameObject& MeshObject(const std::string& name, Transform* parent, engine::Mesh mesh,
                       const glm::vec4& color) {
    GameObject& object = GameObject::Create(name, parent);
    object.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)), Lit(color));
    return object;
}

// ---- World ----

void BuildCamera(Refs& refs) {
    // Must run before BuildTouchPlane, which gives this camera to the touch area.
    GameObject& object = GameObject::Create("Main Camera");
    object.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    object.transform().SetPosition({0.0f, 0.0f, -CAMERA_DISTANCE});
    refs.Camera = &object.AddComponent<engine::Camera>();
    refs.Camera->SetFieldOfView(FIELD_OF_VIEW);
    JuiceBuilder::AddHitFeedback(*refs.Camera);
}

Transform& BuildMarker(const std::string& name, const glm::vec3& position, const glm::vec4& color) {
    // A flat four-pointed star: it spins, so its points show the turn.
    const std::vector<glm::vec2> star{{0.0f, 0.35f},  {0.08f, 0.08f},   {0.35f, 0.0f},  {0.08f, -0.08f},
                                      {0.0f, -0.35f}, {-0.08f, -0.08f}, {-0.35f, 0.0f}, {-0.08f, 0.08f}};
    GameObject& marker = MeshObject(name, nullptr, engine::Mesh::Prism(star, 0.04f), color);
    marker.transform().SetPosition(position);
    marker.SetActive(false);
    return marker.transform();
}

// Splits the playfield into two touch pads that meet at y = 0. Each box is 6.5 high and centred
// 3.25 from the middle, so P1 covers y -6.5..0 and P2 covers 0..6.5, a little past the visible
// -6..6. Changing the height without the centre would leave a gap or an overlap along the middle
// line.
void BuildTouchPlane(Refs& refs) {
    GameObject& plane = GameObject::Create("TouchPlane");
    refs.TouchArea = &plane.AddComponent<game::TouchArea>();
    refs.TouchArea->SetShipCam(refs.Camera);
    auto pad = [&](const std::string& name, float centreY, bool p2) -> game::PlayerTouchArea& {
        GameObject& object = GameObject::Create(name, &plane.transform());
        object.SetLayer(game::GameLayers::TOUCH_PLANE);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize({8.0f, 6.5f});
        // The collider is offset rather than the object moved, so both pads keep their own
        // transforms at the plane's origin.
        box.SetOffset({0.0f, centreY, 0.0f});
        auto& area = object.AddComponent<game::PlayerTouchArea>();
        area.SetP2(p2);
        return area;
    };
    refs.P1Pad = &pad("P1Pad", -3.25f, false);
    refs.P2Pad = &pad("P2Pad", 3.25f, true);
}

// Scatters four rocks near the edges of the view. `places` and `sizes` are matched by index and
// the loop count is written out, so adding a rock means changing all three. Their z of 1 to 2 puts
// them behind the ships' plane at z = 0, as the camera sits at z = -10.
void BuildAsteroids() {
    const glm::vec3 places[] = {
        {-2.9f, 4.6f, 1.5f}, {2.8f, 1.2f, 2.0f}, {-2.7f, -1.8f, 1.0f}, {3.0f, -4.9f, 1.8f}};
    const float sizes[] = {0.45f, 0.3f, 0.35f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        GameObject& rock = MeshObject("Asteroid", nullptr, engine::Mesh::Sphere(sizes[i], 3, 5),
                                      {0.46f, 0.40f, 0.52f, 1.0f});
        rock.transform().SetPosition(places[i]);
        rock.AddComponent<game::Asteroid>();
    }
}

void BuildTutoHand(Refs& refs) {
    // The hand draws its figure of eight around the player's start box.
    GameObject& anchor = GameObject::Create("TutoHandAnchor");
    // The hand is a child of this anchor, so it can move in local coordinates around the origin
    // while the anchor alone decides where on the field the figure is drawn. The z of -0.5 brings
    // it nearer to the camera than the ships' plane.
    anchor.transform().SetPosition({0.0f, -4.3f, -0.5f});
    GameObject& hand = MeshObject("TutoHand", &anchor.transform(), engine::Mesh::Cone(0.18f, 0.45f, 6),
                                  {1.0f, 0.92f, 0.8f, 1.0f});
    hand.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& trail = hand.AddComponent<engine::TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetStartWidth(0.12f);
    trail.SetEndWidth(0.0f);
    trail.SetStartColor({1.0f, 1.0f, 1.0f, 0.8f});
    trail.SetEndColor({1.0f, 1.0f, 1.0f, 0.0f});
    // The hand starts with two things off: its trail does not emit and its object is inactive.
    // Activating the object is not enough to draw the trail; emission has to be turned on as well,
    // which is why the game manager is given both the hand and the trail.
    trail.SetEmitting(false);
    hand.SetActive(false);
    refs.TutoHand = &hand;
    refs.TutoTrail = &trail;
}

// ---- Screens ----

// The gold toward the next ship or weapon to buy, between the pilot and the Play button. Only shows:
// the slider takes no input.
void BuildNextUnlock(Transform& screen) {
    UiFactory::Caption(screen, "NextUnlockLabel", {0.2f, 0.345f}, {0.8f, 0.375f}, "NEXT UNLOCK",
                       Theme::SMALL_SIZE, Theme::TEXT_DIM);
    // The bar is built in layers: the panel, the fill inset by 6, an input-free slider and the
    // progress text. The fill's corner radius of 18 is the panel's 24 less that inset, which keeps
    // the two outlines parallel.
    RectTransform& bar = UiFactory::Stretch(screen, "NextUnlock", {0.2f, 0.305f}, {0.8f, 0.34f});
    UiFactory::Panel(bar, Theme::PANEL, 24.0f).SetRaycastTarget(false);
    RectTransform& fill = UiFactory::Full(bar.transform(), "Fill", glm::vec4(6.0f));
    engine::Image& fillImage = UiFactory::Panel(fill, Theme::GOLD, 18.0f);
    fillImage.SetType(engine::Image::Type::Filled);
    fillImage.SetFillMethod(engine::FillMethod::Horizontal);
    fillImage.SetRaycastTarget(false);
    auto& slider = UiFactory::Full(bar.transform(), "Slider").gameObject().AddComponent<engine::Slider>();
    slider.SetFillRect(&fill);
    slider.SetInteractable(false);
    engine::Text& text = UiFactory::Caption(bar.transform(), "Progress", {0.0f, 0.0f}, {1.0f, 1.0f}, "",
                                            Theme::SMALL_SIZE, Theme::TEXT, true);
    engine::Text& ready = UiFactory::Caption(screen, "Ready", {0.8f, 0.305f}, {1.0f, 0.34f}, "READY!",
                                             Theme::SMALL_SIZE, Theme::SUCCESS, true);
    // The data runs one way through a chain: NextUnlockProgress holds the handler, the handler
    // holds the slider and the text, and the slider holds the fill. The "READY!" caption sits
    // beside the bar, outside its rect, so it is passed to the handler as an object of its own.
    auto& handler = bar.gameObject().AddComponent<offers::ProgressBarHandler>();
    handler.ProgressText = text;
    handler.Slider = slider;
    handler.ProgressFull = ready.gameObject();
    bar.gameObject().AddComponent<NextUnlockProgress>().Bar = handler;
}

void BuildMainMenu(Transform& screens, Refs& refs) {
    // BuildUi and BuildManagers later find this screen by the name "MainMenuScreen" and
    // dereference the result, so the name has to change in all three places together.
    RectTransform& screen = UiFactory::Full(screens, "MainMenuScreen");
    NavBarBuilder::AddScreen(screen.gameObject(), ui::ScrollMenuType::MainMenu);
    JuiceBuilder::AddBreathing(UiFactory::Caption(screen.transform(), "Title", {0.0f, 0.80f}, {1.0f, 0.90f},
                                                  "STARDUEL", Theme::TITLE_SIZE, Theme::GOLD, true)
                                   .gameObject());

    RectTransform& p1 =
        UiFactory::Place(screen.transform(), "P1Ship", {0.5f, 0.56f}, {0.0f, 0.0f}, {460.0f, 460.0f});
    // A radius of half the side turns the square panel into a disc: 460 wide with 230 here, 200
    // wide with 100 for player 2.
    UiFactory::Panel(p1, Theme::PANEL, 230.0f);
    RectTransform& p1Icon = UiFactory::Full(p1.transform(), "Icon", glm::vec4(60.0f));
    // The image is left without a sprite; MainMenu receives the icons, along with the sprite
    // library, in BuildManagers.
    refs.P1Icons.emplace_back(&p1Icon.gameObject().AddComponent<engine::Image>());
    UiFactory::Caption(screen.transform(), "P1Label", {0.0f, 0.39f}, {1.0f, 0.43f}, "Player 1",
                       Theme::BODY_SIZE, Theme::TEXT_DIM);
    // The pilot's avatar beside the ship: a tap opens the editor.
    AvatarBuilder::EditorIcon(UiFactory::Place(screen.transform(), "P1Avatar", {0.5f, 0.56f},
                                               {-330.0f, -160.0f}, glm::vec2(190.0f)));

    RectTransform& p2 =
        UiFactory::Place(screen.transform(), "P2Ship", {1.0f, 0.72f}, {-150.0f, 0.0f}, {200.0f, 200.0f});
    UiFactory::Panel(p2, Theme::PANEL, 100.0f);
    RectTransform& p2Icon = UiFactory::Full(p2.transform(), "Icon", glm::vec4(30.0f));
    refs.P2Icon = &p2Icon.gameObject().AddComponent<engine::Image>();
    UiFactory::Caption(p2.transform(), "P2Label", {0.0f, -0.3f}, {1.0f, 0.0f}, "Player 2", Theme::SMALL_SIZE,
                       Theme::TEXT_DIM);

    // Both anchors share y = 0.24, so the height comes from the insets alone. Negative insets grow
    // the rect: 0.6 of BUTTON_HEIGHT above and below the line makes a button 1.2 times the
    // standard height. The versus button does the same with 0.45, giving 0.9.
    RectTransform& play =
        UiFactory::Stretch(screen.transform(), "Play", {0.15f, 0.24f}, {0.85f, 0.24f},
                           {0.0f, -Theme::BUTTON_HEIGHT * 0.6f, 0.0f, -Theme::BUTTON_HEIGHT * 0.6f});
    refs.Play = &UiFactory::Button(play, "PLAY", Theme::PRIMARY, Theme::HEADING_SIZE);
    RectTransform& versus =
        UiFactory::Stretch(screen.transform(), "Versus", {0.25f, 0.15f}, {0.75f, 0.15f},
                           {0.0f, -Theme::BUTTON_HEIGHT * 0.45f, 0.0f, -Theme::BUTTON_HEIGHT * 0.45f});
    refs.Versus = &UiFactory::Button(versus, "VERSUS", Theme::SECONDARY, Theme::BODY_SIZE);
    BuildNextUnlock(screen.transform());
}

// A row of the settings screen: a panel with a label on the left.
RectTransform& SettingPanel(Transform& parent, const std::string& name, float top, engine::Text*& label) {
    // `top` is the row's upper edge as a fraction of the screen, and the row takes 0.09 below it.
    // The settings screen steps `top` by 0.12 (0.62, 0.50, 0.38, 0.26), which leaves a gap of 0.03
    // between rows; a taller row would need a larger step.
    RectTransform& row = UiFactory::Stretch(parent, name, {0.0f, top - 0.09f}, {1.0f, top},
                                            {Theme::PADDING, 0.0f, Theme::PADDING, 0.0f});
    UiFactory::Panel(row, Theme::PANEL, Theme::CORNER_RADIUS);
    // The label is made empty and handed back through the reference to a pointer, so the caller
    // either writes the text itself or passes the label on to the manager that will.
    label = &UiFactory::Label(UiFactory::Stretch(row.transform(), "Label", {0.0f, 0.0f}, {0.62f, 1.0f},
                                                 {Theme::PADDING, 0.0f, 0.0f, 0.0f}),
                              "", Theme::BODY_SIZE, Theme::TEXT, TextAlignment::MiddleLeft);
    return row;
}

// ... and a button on the right.
engine::Button& SettingRow(Transform& parent, const std::string& name, float top, engine::Text*& label,
                           std::string_view caption) {
    RectTransform& row = SettingPanel(parent, name, top, label);
    // Starts at 0.64 of the width because the label ends at 0.62; widening one means moving the
    // other.
    RectTransform& button = UiFactory::Stretch(row.transform(), "Button", {0.64f, 0.0f}, {1.0f, 1.0f},
                                               {0.0f, Theme::SPACING, Theme::SPACING, Theme::SPACING});
    return UiFactory::Button(button, caption, Theme::PRIMARY, Theme::SMALL_SIZE);
}

// A setting kept in the data store, written to the file at once so it survives a kill.
template <data::SavedBool& (*Setting)()>
void StoreSetting(bool on) {
    // The accessor is a template argument rather than a captured value, so each setting gets a
    // plain function that can be subscribed directly, with no object that must outlive the event.
    Setting().SetValue(on);
    engine::Prefs::Current().Save();
}

// A row with an on/off switch on the right. Its authored initial state is `initial`; the caller
// binds the track's button (which plays the tap) and the switch's event.
ui::UISwitch& SwitchRow(Transform& parent, const std::string& name, float top, engine::Text*& label,
                        bool initial) {
    RectTransform& row = SettingPanel(parent, name, top, label);
    RectTransform& track = UiFactory::Place(row.transform(), "Switch", {1.0f, 0.5f}, {-Theme::PADDING, 0.0f},
                                            SWITCH_SIZE, {1.0f, 0.5f});
    engine::Image& trackImage = UiFactory::Panel(track, Theme::PANEL_LIGHT, SWITCH_SIZE.y * 0.5f);
    auto& button = track.gameObject().AddComponent<engine::Button>();
    // Only the tap sound is subscribed here. What a tap does to the value differs per switch, so a
    // caller that adds no click handler of its own gets a switch that sounds but does not move.
    button.OnClick.Subscribe(&game::GameSounds::ButtonTap);
    // The handle travels half the difference between the track's width and height: (180 - 84) / 2
    // = 48. The handle is 72 wide, so at +48 it spans 12 to 84 from the centre and stops 6 short
    // of the track's edge at 90, the same margin it has above and below.
    const float travel = (SWITCH_SIZE.x - SWITCH_SIZE.y) * 0.5f;
    // "On" and "Off" are zero-sized rects that draw nothing; they only mark the two places where
    // the handle rests.
    RectTransform& on =
        UiFactory::Place(track.transform(), "On", glm::vec2(0.5f), {travel, 0.0f}, glm::vec2(0.0f));
    RectTransform& off =
        UiFactory::Place(track.transform(), "Off", glm::vec2(0.5f), {-travel, 0.0f}, glm::vec2(0.0f));
    RectTransform& handle = UiFactory::Place(track.transform(), "Handle", glm::vec2(0.5f), glm::vec2(0.0f),
                                             glm::vec2(SWITCH_SIZE.y - 12.0f));
    // The handle ignores raycasts so that a tap on it reaches the track, which carries the button.
    UiFactory::Panel(handle, Theme::TEXT, (SWITCH_SIZE.y - 12.0f) * 0.5f).SetRaycastTarget(false);
    auto& toggle = track.gameObject().AddComponent<ui::UISwitch>();
    toggle.SetHandle(handle.gameObject());
    toggle.SetPositions(on, off);
    toggle.SetInitialState(initial);
    // The track lights up while the switch is on.
    toggle.OnValueChanged.Subscribe(&trackImage, [image = &trackImage](bool state) {
        // The capture holds the image component's own address, not that of the local reference, so
        // it remains good after this function returns and for as long as the component exists.
        image->SetColor(state ? Theme::SUCCESS : Theme::PANEL_LIGHT);
    });
    return toggle;
}

// A switch showing `Setting`: as its initial state is the stored value, the event it raises when
// it wakes writes back what is already there.
template <data::SavedBool& (*Setting)()>
void SettingSwitchRow(Transform& parent, const std::string& name, float top, std::string_view caption,
                      engine::Event<>& changed) {
    // SwitchRow always assigns the label, so the null lasts only until the next statement.
    engine::Text* label = nullptr;
    ui::UISwitch& toggle = SwitchRow(parent, name, top, label, Setting().Value());
    label->SetText(caption);
    // A tap flips the switch, the switch's event stores the new value, and the follower below
    // reads the stored value again whenever `changed` is raised. The store therefore has the last
    // word, and a change made elsewhere moves this switch too.
    toggle.gameObject().GetComponent<engine::Button>()->OnClick.Subscribe<&ui::UISwitch::OnSwitchClicked>(
        &toggle);
    toggle.OnValueChanged.Subscribe(&StoreSetting<Setting>);
    toggle.gameObject().AddComponent<SwitchFollower<>>().Follow(changed, [] { return Setting().Value(); });
}

// The haptics switch: a tap is the haptics manager's own toggle (with its confirming knock), and
// the switch slides to whatever the manager stores, from this screen or any other.
void HapticsSwitchRow(Transform& parent, Refs& refs) {
    ui::UISwitch& toggle =
        SwitchRow(parent, "Haptics", 0.50f, refs.HapticsText, game::HapticsManager::EnabledAtStart());
    // The button is only recorded here, because the haptics manager does not exist yet;
    // BuildManagers subscribes the manager's toggle to it. Unlike the other switches, this one is
    // not subscribed to OnSwitchClicked, so a tap changes the manager's value first and the switch
    // follows. Adding that subscription would have the tap drive the switch by two routes.
    refs.HapticsButton = toggle.gameObject().GetComponent<engine::Button>();
    toggle.gameObject().AddComponent<SwitchFollower<bool>>().Follow(
        game::HapticsManager::OnHapticsChanged, [] {
            const game::HapticsManager* haptics = game::HapticsManager::Instance();
            // The switch is built before the haptics manager, so a read may come while there is no
            // instance; it then falls back to the same start value the switch was created with.
            return haptics ? haptics->HapticsEnabled() : game::HapticsManager::EnabledAtStart();
        });
    RectTransform& icon =
        UiFactory::Place(toggle.transform(), "VibrationOn", {0.0f, 0.5f}, {-36.0f, 0.0f}, {28.0f, 28.0f});
    UiFactory::Panel(icon, Theme::SUCCESS, 14.0f).SetRaycastTarget(false);
    refs.VibrationIcon = &icon.gameObject();
}

void BuildSettings(Transform& screens, Refs& refs) {
    RectTransform& screen = UiFactory::Full(screens, "SettingsScreen");
    NavBarBuilder::AddScreen(screen.gameObject(), ui::ScrollMenuType::Settings);
    UiFactory::Caption(screen.transform(), "Title", {0.0f, 0.84f}, {1.0f, 0.92f}, "SETTINGS",
                       Theme::HEADING_SIZE, Theme::TEXT, true);
    UiFactory::Caption(screen.transform(), "NameLabel", {0.0f, 0.76f}, {1.0f, 0.80f}, "Pilot name",
                       Theme::SMALL_SIZE, Theme::TEXT_DIM);
    // The avatar is 140 wide and centred at PADDING + 70, so it ends at PADDING + 140; the name
    // field starts at PADDING + 170, leaving 30 between them. Its anchor at 0.715 is the middle of
    // the field's 0.68..0.75, which keeps the two level.
    AvatarBuilder::EditorIcon(UiFactory::Place(screen.transform(), "Avatar", {0.0f, 0.715f},
                                               {Theme::PADDING + 70.0f, 0.0f}, glm::vec2(140.0f)));
    RectTransform& field = UiFactory::Stretch(screen.transform(), "NameField", {0.0f, 0.68f}, {1.0f, 0.75f},
                                              {Theme::PADDING + 170.0f, 0.0f, Theme::PADDING, 0.0f});
    refs.NameField = &UiFactory::TextField(field, "Your name", AvatarBuilder::NAME_LIMIT);
    refs.SwitchProfile = &SettingRow(screen.transform(), "Profile", 0.62f, refs.ProfileText, "SWITCH");
    HapticsSwitchRow(screen.transform(), refs);
    // These two rows need no entry in Refs: they work directly on the data store and its change
    // events, with no manager in between.
    SettingSwitchRow<&data::DataManager::EnableMusic>(screen.transform(), "Music", 0.38f, "Music",
                                                      data::DataManager::OnEnableMusicChanged);
    SettingSwitchRow<&data::DataManager::EnableSFX>(screen.transform(), "SoundEffects", 0.26f,
                                                    "Sound effects", data::DataManager::OnEnableSFXChanged);
}

void BuildGoldCounter(Transform& canvas, Refs& refs) {
    RectTransform& gold = UiFactory::Place(canvas, "GoldUI", {1.0f, 1.0f}, {-Theme::PADDING, -Theme::PADDING},
                                           {340.0f, 100.0f}, {1.0f, 1.0f});
    UiFactory::Panel(gold, Theme::PANEL, 50.0f);
    // BuildUi looks this child up by the name "Coin" and passes its rect to the result popup, so
    // the name is part of the wiring. The coin's right edge is at 50 + 32 = 82, which is why the
    // amount starts at 100.
    RectTransform& coin =
        UiFactory::Place(gold.transform(), "Coin", {0.0f, 0.5f}, {50.0f, 0.0f}, {64.0f, 64.0f});
    UiFactory::Panel(coin, Theme::GOLD, 32.0f);
    refs.GoldCounter =
        &UiFactory::Label(UiFactory::Stretch(gold.transform(), "Amount", {0.0f, 0.0f}, {1.0f, 1.0f},
                                             {100.0f, 0.0f, Theme::PADDING, 0.0f}),
                          "0", Theme::BODY_SIZE, Theme::GOLD, TextAlignment::MiddleRight, true);
    // Doubles as the parent of the soft and hard counters, so hiding this object hides all three.
    refs.GoldUI = &gold.gameObject();
}

// `bottom` is a fraction of the canvas height, and the bar takes 0.022 above it. The HUD passes
// 0.955 and 0.023, so the bars span 0.955..0.977 and 0.023..0.045 and mirror each other about the
// middle. The fill starts at 1.0, a full bar, and the returned image is what the game's UI later
// shrinks through its fill amount.
engine::Image& LifeBar(Transform& parent, const std::string& name, float bottom, const glm::vec4& color) {
    RectTransform& frame = UiFactory::Stretch(parent, name, {0.0f, bottom}, {1.0f, bottom + 0.022f},
                                              {Theme::PADDING * 2.0f, 0.0f, Theme::PADDING * 2.0f, 0.0f});
    UiFactory::Panel(frame, Theme::PANEL, 20.0f);
    RectTransform& fillRect = UiFactory::Full(frame.transform(), "Fill", glm::vec4(6.0f));
    engine::Image& fill = fillRect.gameObject().AddComponent<engine::Image>();
    fill.SetColor(color);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillAmount(1.0f);
    return fill;
}

void BuildHud(Transform& canvas, Refs& refs) {
    GameObject& hud = UiFactory::Full(canvas, "IngameUI").gameObject();
    refs.EnemyLifeBar = &LifeBar(hud.transform(), "EnemyLife", 0.955f, Theme::ENEMY_SHIP);
    refs.PlayerLifeBar = &LifeBar(hud.transform(), "PlayerLife", 0.023f, Theme::PLAYER_SHIP);
    refs.P2Life = &UiFactory::Caption(hud.transform(), "P2LifeText", {0.0f, 0.915f}, {1.0f, 0.95f}, "",
                                      Theme::SMALL_SIZE, Theme::TEXT);
    refs.P1Life = &UiFactory::Caption(hud.transform(), "P1LifeText", {0.0f, 0.05f}, {1.0f, 0.085f}, "",
                                      Theme::SMALL_SIZE, Theme::TEXT);
    refs.CentreText = &UiFactory::Caption(hud.transform(), "CentreText", {0.0f, 0.44f}, {1.0f, 0.56f}, "",
                                          Theme::TITLE_SIZE, Theme::GOLD, true);
    // The juice effects attach to the finished bars and centre text, so they come after those are
    // made.
    JuiceBuilder::AddLifeGhost(*refs.EnemyLifeBar);
    JuiceBuilder::AddLifeGhost(*refs.PlayerLifeBar);
    JuiceBuilder::AddCentrePunch(*refs.CentreText);
    // The HUD starts hidden. HudWeaponBuilder adds its parts to it afterwards, while it is already
    // inactive.
    hud.SetActive(false);
    refs.IngameUI = &hud;
}

// The duellists' names; the opponent's slot is masked so the rolled names fall through it.
void BuildIntro(Transform& canvas, Refs& refs) {
    RectTransform& screen = UiFactory::Full(canvas, "VsScreen");
    UiFactory::Panel(screen, {Theme::SPACE_TOP.r, Theme::SPACE_TOP.g, Theme::SPACE_TOP.b, 0.85f}, 0.0f);
    refs.VsP1 = &UiFactory::Caption(screen.transform(), "P1Name", {0.0f, 0.36f}, {1.0f, 0.44f}, "",
                                    Theme::HEADING_SIZE, Theme::PLAYER_SHIP, true);
    AvatarBuilder::Icon(
        UiFactory::Place(screen.transform(), "P1Avatar", {0.5f, 0.29f}, glm::vec2(0.0f), glm::vec2(200.0f)));
    UiFactory::Caption(screen.transform(), "Vs", {0.0f, 0.46f}, {1.0f, 0.54f}, "VS", Theme::TITLE_SIZE,
                       Theme::GOLD, true);
    RectTransform& slot = UiFactory::Stretch(screen.transform(), "P2Slot", {0.0f, 0.56f}, {1.0f, 0.64f});
    slot.gameObject().AddComponent<engine::RectMask2D>();
    // The name's rect has a fixed size inside the slot, so moving it up or down slides the text
    // past the mask's edges instead of resizing it.
    RectTransform& name =
        UiFactory::Place(slot.transform(), "P2Name", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 120.0f});
    refs.VsP2 = &UiFactory::Label(name, "", Theme::HEADING_SIZE, Theme::ENEMY_SHIP,
                                  TextAlignment::MiddleCenter, true);
    screen.gameObject().SetActive(false);
    refs.VsScreen = &screen.gameObject();
}

void BuildFreezeOverlay(Transform& canvas, Refs& refs) {
    RectTransform& overlay = UiFactory::Full(canvas, "FreezeOverlay");
    refs.FreezeOverlay = &UiFactory::Panel(overlay, {0.75f, 0.85f, 1.0f, 0.18f}, 0.0f);
    // The image component is disabled while its object stays active, so showing the overlay means
    // enabling the image; activating the object would change nothing.
    refs.FreezeOverlay->SetEnabled(false);
}

void BuildUi(Refs& refs, engine::SpriteLibrary* sprites) {
    // Before the screens: the icons on them read the catalogue when they start.
    AvatarBuilder::BuildManager(sprites);
    Transform& canvas = UiFactory::Canvas("Canvas").transform();
    // The parent of all the screens, handed to the game manager as the menu UI. The shop screen
    // joins it later, in BuildManagers, because its tiles need the loaded catalogue.
    GameObject& screens = UiFactory::Full(canvas, "Screens").gameObject();
    BuildSettings(screens.transform(), refs);
    BuildMainMenu(screens.transform(), refs);
    refs.MenuUI = &screens;
    CurrencyShopBuilder::BuildView(canvas, offers::PurchaseConfig::LoadAll(engine::Resources::Current()),
                                   sprites);
    // Comes before the counters, which become its children, and before the result popup, which
    // takes its coin and amount text. Both steps read what this call stores in Refs.
    BuildGoldCounter(canvas, refs);
    CurrencyShopBuilder::BuildCounters(refs.GoldUI->transform(), sprites);
    BuildHud(canvas, refs);
    HudWeaponBuilder::Build(refs.IngameUI->transform(), sprites);
    BuildIntro(canvas, refs);
    BuildFreezeOverlay(canvas, refs);
    refs.ResultPopup = &ResultPopupBuilder::Build(
        canvas, {&RectTransform::Of(refs.GoldUI->transform().Find("Coin")->gameObject()), refs.GoldCounter});
    // Takes the touch area and both pads, so BuildTouchPlane has to run before the UI is built.
    PauseBuilder::Build(canvas, refs.TouchArea, {refs.P1Pad, refs.P2Pad});
    refs.NavBar = &NavBarBuilder::BuildBar(canvas, sprites).gameObject();
    // Over the navigation bar: their backdrops dim it too.
    PopupWindowsBuilder::Build(canvas, *refs.MenuUI->transform().Find("MainMenuScreen"), sprites);
    AvatarBuilder::BuildWindows(canvas, sprites);
    // Last on the canvas: the fly-in's icons cross everything on it.
    CurrencyShopBuilder::BuildManagers(canvas);
    GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
}

// ---- Managers and wiring ----

void WireGameManager(game::GameManager& manager, const Refs& refs, const ShopScreenBuilder::Parts& shop) {
    // Runs once every builder has finished. Some members are set from dereferenced pointers and
    // others through setters taking pointers; the first kind leaves no room for a null, so each of
    // those fields must already be filled.
    engine::Resources& resources = engine::Resources::Current();
    manager.PlayerShipTarget = *refs.PlayerTarget;
    manager.EnemyShipTarget = *refs.EnemyTarget;
    manager.P2TouchArea = *refs.P2Pad;
    manager.P1LifeText = *refs.P1Life;
    manager.P2LifeText = *refs.P2Life;
    manager.SetMenuUI(refs.MenuUI);
    manager.SetIngameUI(refs.IngameUI);
    manager.SetNavBar(refs.NavBar);
    manager.SetGoldUI(refs.GoldUI);
    manager.SetGoldCounter(refs.GoldCounter);
    manager.SetDefaultShip(resources.Load<game::ResourcesManager::ShipEntry>(STARTER_SHIP));
    manager.SetTutoHand(refs.TutoHand);
    manager.SetTutoHandTrail(refs.TutoTrail);
    manager.SetPseudoPool(resources.Load<game::PseudoPool>(game::PseudoPool::DEFAULT_PATH));
    manager.SetIngameUIScreen(refs.FreezeOverlay);
    manager.SetVsScreen(refs.VsScreen);
    manager.SetVsScreenP1Text(refs.VsP1);
    manager.SetVsScreenP2Text(refs.VsP2);
    // The result popup comes from the canvas pass and the other two from the shop screen, which is
    // why this wiring has to wait for both.
    manager.SetPopups({engine::Handle<game::Popup>(refs.ResultPopup),
                       engine::Handle<game::Popup>(&shop.PopupShip),
                       engine::Handle<game::Popup>(&shop.PopupWeapon)});
}

void BuildManagers(const Refs& refs, engine::SpriteLibrary* sprites) {
    NavBarBuilder::BuildManager();
    GameObject& catalogueObject = GameObject::Create("ResourcesManager");
    auto& catalogue = catalogueObject.AddComponent<game::ResourcesManager>();
    catalogueObject.AddComponent<StartupCheck>();
    // The shop's tiles are authored per catalogue item, so the lists are filled before they exist.
    catalogue.LoadFromFolders(engine::Resources::Current());
    // Built here rather than in BuildUi, since it needs the filled catalogue. AddScreen goes in as
    // a callback, so the shop screen registers with the navigation bar the same way as the
    // settings and main menu screens.
    const ShopScreenBuilder::Parts shop =
        ShopScreenBuilder::Build(refs.MenuUI->transform(), catalogue, sprites, &NavBarBuilder::AddScreen);

    auto& haptics = GameObject::Create("HapticsManager").AddComponent<game::HapticsManager>();
    haptics.SetVibrationIcons({refs.VibrationIcon});
    // Joins the tap sound that SwitchRow subscribed to the same button.
    refs.HapticsButton->OnClick.Subscribe<&game::HapticsManager::ChangeVibrationSettings>(&haptics);

    auto& settings = GameObject::Create("SettingsManager").AddComponent<game::SettingsManager>();
    settings.SetPlayerNameInputField(refs.NameField);
    settings.SetProfileText(refs.ProfileText);
    settings.SetHapticsText(refs.HapticsText);
    refs.NameField->OnEndEdit.Subscribe<&game::SettingsManager::ChangePlayerName>(&settings);
    refs.SwitchProfile->OnClick.Subscribe<&game::SettingsManager::SwitchProfile>(&settings);
    auto& names = GameObject::Create("PlayerNameLink").AddComponent<PlayerNameLink>();
    names.SetSettingsField(refs.NameField);
    // The field's end-of-edit event now has two listeners: the settings manager, subscribed above,
    // and this link. Dropping either would leave the other working on its own.
    refs.NameField->OnEndEdit.Subscribe<&PlayerNameLink::OnSettingsNameEdited>(&names);

    auto& hud = GameObject::Create("GameUI").AddComponent<game::GameUI>();
    hud.SetUiTextLabel(refs.CentreText);
    hud.SetPlayerLife(refs.PlayerLifeBar);
    hud.SetEnemyLife(refs.EnemyLifeBar);

    auto& manager = GameObject::Create("GameManager").AddComponent<game::GameManager>();
    WireGameManager(manager, refs, shop);
    // The play buttons were made long before the manager, so they stay without an action until
    // these two lines.
    refs.Play->OnClick.Subscribe<&game::GameManager::StartGame>(&manager);
    refs.Versus->OnClick.Subscribe<&game::GameManager::StartGameVersus>(&manager);

    // The behaviour sits on the screen's own object, so it is active or inactive together with
    // that screen. Its icon list is a copy, as Refs does not outlive the build.
    auto& menu = refs.MenuUI->transform().Find("MainMenuScreen")->gameObject().AddComponent<game::MainMenu>();
    menu.P1Icons = refs.P1Icons;
    menu.P2Icon = *refs.P2Icon;
    menu.SetSprites(sprites);
}

}  // namespace

// Puts the shared templates in place before either scene can be built. The Game entry captures the
// `sprites` pointer by value, so the library has to live as long as the scene can still be loaded.
void GameScene::Register(engine::SceneManager& scenes, engine::SpriteLibrary* sprites) {
    scenes.AddStartupHook(&analytics::PackageOrveshAdapter::RegisterAdapter);
    ads::AdScreenTemplate::Register(engine::Resources::Current(), sprites);
    avatar::AvatarPartButtonTemplate::Register(engine::Resources::Current());
    scenes.AddScene("Loader", &GameScene::BuildLoader);
    scenes.AddScene("Game", [sprites](engine::Scene& scene) { BuildGame(scene, sprites); });
}

void GameScene::BuildLoader(engine::Scene&) {
    // The ads manager lives from the first scene on, for the whole run.
    GameObject& ads = GameObject::Create("Orvesh");
    ads.AddComponent<ads::KyAdsManager>();
    // Only the ads object is kept across scene loads; the two objects made below belong to the
    // loader scene.
    GameObject::DontDestroyOnLoad(ads);
    GameObject::Create("TweenCapacity").AddComponent<ui::TweenCapacitySetter>();
    GameObject::Create("SceneLoader").AddComponent<analytics::KySceneLoader>();
}

// Refs lives on this stack frame and is gone on return, so components must take their own handles
// or pointers during the build and never keep a reference to it. The ship targets sit at y = -3
// and y = 3, one inside each player's pad.
void GameScene::BuildGame(engine::Scene&, engine::SpriteLibrary* sprites) {
    Refs refs;
    BuildCamera(refs);
    refs.PlayerTarget = &BuildMarker("PlayerShipTarget", {0.0f, -3.0f, 0.0f}, Theme::PLAYER_SHIP);
    refs.EnemyTarget = &BuildMarker("EnemyShipTarget", {0.0f, 3.0f, 0.0f}, Theme::ENEMY_SHIP);
    BuildTouchPlane(refs);
    BuildAsteroids();
    BuildTutoHand(refs);
    BuildUi(refs, sprites);
    BuildManagers(refs, sprites);
}

}  // namespace app
