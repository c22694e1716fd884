/*
 * Assembles the toolkit demo in code: a camera, a ship that flies by itself, and a canvas with a
 * header, a scrolling list, a name field and two buttons. DemoControls is created before the ship
 * and the canvas because it is their meeting point: BuildShip returns the particle system for it
 * to hold, and BuildUi gives it the greeting label and subscribes its handlers. From then on a
 * burst click or a finished edit reaches the ship or the header through that component.
 */
#include "app/DemoScene.h"

#include <memory>
#include <string>

#include "app/DemoControls.h"
#include "app/DemoFlight.h"
#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace app {

using engine::GameObject;
using engine::RectTransform;
using ui::Theme;

namespace {

constexpr float CAMERA_DISTANCE = 10.0f;
constexpr float FIELD_OF_VIEW = 62.0f;  // shows y -6..6 at the playfield from 10 units away

void BuildCamera() {
    GameObject& object = GameObject::Create("Main Camera");
    object.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    object.transform().SetPosition({0.0f, 0.0f, -CAMERA_DISTANCE});
    object.AddComponent<engine::Camera>().SetFieldOfView(FIELD_OF_VIEW);
}

// The parent object carries no mesh; hull and trail are its children, so DemoFlight moves and
// turns them together while the hull's own rotation stays a local correction. The burst is
// returned so that Build can hand it to DemoControls.
engine::ParticleSystem& BuildShip() {
    GameObject& ship = GameObject::Create("Demo Ship");
    const std::vector<glm::vec2> outline{{0.0f, 0.9f},    {0.25f, 0.2f}, {0.8f, -0.35f},  {0.75f, -0.6f},
                                         {0.2f, -0.45f},  {0.0f, -0.6f}, {-0.2f, -0.45f}, {-0.75f, -0.6f},
                                         {-0.8f, -0.35f}, {-0.25f, 0.2f}};
    // The hull is drawn in the xy plane nose up; lay it along the object's forward (+z).
    GameObject& body = GameObject::Create("Hull", &ship.transform());
    body.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto material = std::make_shared<engine::Material>(Theme::PLAYER_SHIP);
    body.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::Mesh::Hull(outline, 0.25f, 0.45f, glm::vec4(1.0f))), material);

    GameObject& tail = GameObject::Create("Trail", &ship.transform());
    // After the hull's quarter turn its rear edge, y -0.6 in the outline, lies at z -0.6, so the
    // trail starts just inside the tail.
    tail.transform().SetLocalPosition({0.0f, 0.0f, -0.55f});
    auto& trail = tail.AddComponent<engine::TrailRenderer>();
    trail.SetTime(0.6f);
    trail.SetStartWidth(0.22f);
    trail.SetEndWidth(0.0f);
    trail.SetStartColor(Theme::PRIMARY);
    // The same colour with zero alpha, so the tail of the trail fades out instead of shifting hue.
    trail.SetEndColor({Theme::PRIMARY.r, Theme::PRIMARY.g, Theme::PRIMARY.b, 0.0f});

    auto& burst = ship.AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& settings = burst.Settings();
    // The burst stays idle until DemoControls::OnBurstClicked calls Play.
    settings.PlayOnAwake = false;
    settings.Burst = 60;
    settings.StartSpeed = {1.5f, 4.0f};
    settings.StartLifetime = {0.4f, 0.9f};
    settings.StartSize = {0.08f, 0.2f};
    settings.StartColor = Theme::GOLD;
    settings.EndColor = {Theme::SECONDARY.r, Theme::SECONDARY.g, Theme::SECONDARY.b, 0.0f};
    ship.AddComponent<DemoFlight>();
    return burst;
}

void BuildList(RectTransform& panel) {
    RectTransform& content = UiFactory::ScrollList(panel, Theme::SPACING * 0.5f);
    for (int i = 1; i <= 16; ++i) {
        RectTransform& row =
            UiFactory::Place(content.transform(), "Row", {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 110.0f});
        // The row is placed with no width and a height of 110, and the layout element repeats that
        // 110 as the preferred height, so change both together. Sixteen rows come to 1760 units
        // before the gaps between them.
        row.gameObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(110.0f);
        UiFactory::Panel(row, Theme::PANEL_LIGHT, Theme::CORNER_RADIUS * 0.5f);
        UiFactory::Label(UiFactory::Stretch(row.transform(), "Label", glm::vec2(0.0f), glm::vec2(1.0f),
                                            {Theme::PADDING, 0.0f, Theme::PADDING, 0.0f}),
                         "Sector " + std::to_string(i), Theme::BODY_SIZE, Theme::TEXT,
                         engine::TextAlignment::MiddleLeft);
    }
}

void BuildUi(DemoControls& controls) {
    engine::Canvas& canvas = UiFactory::Canvas("Canvas");
    engine::Transform& root = canvas.transform();

    // The four insets run left, bottom, right, top, and a negative one reaches past its anchor
    // line. Both vertical anchors sit on the canvas top here, so the header spans from PADDING to
    // 300 units below it.
    RectTransform& header = UiFactory::Stretch(root, "Header", {0.0f, 1.0f}, {1.0f, 1.0f},
                                               {Theme::PADDING, -300.0f, Theme::PADDING, Theme::PADDING});
    UiFactory::Panel(header, Theme::PANEL, Theme::CORNER_RADIUS);
    UiFactory::Label(UiFactory::Stretch(header.transform(), "Title", {0.0f, 0.45f}, {1.0f, 1.0f}), "STARDUEL",
                     Theme::TITLE_SIZE, Theme::GOLD, engine::TextAlignment::MiddleCenter, true);
    engine::Text& greeting =
        UiFactory::Label(UiFactory::Stretch(header.transform(), "Greeting", {0.0f, 0.0f}, {1.0f, 0.45f}),
                         "Hello, pilot!", Theme::BODY_SIZE, Theme::TEXT_DIM);

    // The lower blocks stack up from the canvas bottom: the buttons end at 190, the name field
    // runs from 270 to 400, and the list starts at 440 and ends at 55% of the height. Making one
    // taller means moving those above it.
    RectTransform& list = UiFactory::Stretch(root, "List", {0.0f, 0.0f}, {0.45f, 0.55f},
                                             {Theme::PADDING, 440.0f, Theme::SPACING * 0.5f, 0.0f});
    BuildList(list);

    RectTransform& field = UiFactory::Stretch(root, "Name", {0.0f, 0.0f}, {1.0f, 0.0f},
                                              {Theme::PADDING, 270.0f, Theme::PADDING, -400.0f});
    engine::InputField& name = UiFactory::TextField(field, "Type your name", 16);

    RectTransform& burst =
        UiFactory::Stretch(root, "Burst", {0.0f, 0.0f}, {0.5f, 0.0f},
                           {Theme::PADDING, Theme::PADDING, Theme::SPACING * 0.5f, -190.0f});
    engine::Button& burstButton = UiFactory::Button(burst, "BURST!", Theme::GOLD, Theme::HEADING_SIZE);
    // Burst and Play each stop half a SPACING short of the middle, which leaves one whole SPACING
    // between them.
    RectTransform& play =
        UiFactory::Stretch(root, "Play", {0.5f, 0.0f}, {1.0f, 0.0f},
                           {Theme::SPACING * 0.5f, Theme::PADDING, Theme::PADDING, -190.0f});
    UiFactory::Button(play, "PLAY", Theme::PRIMARY, Theme::HEADING_SIZE);

    controls.Greeting = greeting;
    burstButton.OnClick.Subscribe<&DemoControls::OnBurstClicked>(&controls);
    name.OnEndEdit.Subscribe<&DemoControls::OnNameEdited>(&controls);
}

}  // namespace

void DemoScene::Build(engine::Scene&) {
    BuildCamera();
    GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    auto& controls = GameObject::Create("Demo").AddComponent<DemoControls>();
    controls.Burst = BuildShip();
    BuildUi(controls);
}

}  // namespace app
