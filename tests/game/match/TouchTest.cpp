/*
 * Drives the touch pads with scripted fingers and a scripted mouse instead of calling them
 * directly. Events go in as screen pixels, TouchArea uses the camera to find the pad under them,
 * and the pad moves its marker or switches the ship's weapon. BuildTouchPlane must run before any
 * event is queued, since it places the pads and camera and hands the scripted input to the engine.
 */
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/GameLayers.h"
#include "game/Ship.h"
#include "game/TouchArea.h"
#include "game/match/MatchFixture.h"

namespace match_test {
namespace {

// 80 pixels per unit: the screen (540 x 960) shows x -3.375..3.375 and y -6..6.
constexpr float PIXELS_PER_UNIT = 80.0f;
constexpr glm::vec2 SCREEN_CENTRE{270.0f, 480.0f};

// Pixel y grows upwards like world y, so nothing is flipped: Pixel(1.5, -2.5) is (270 + 120, 480 -
// 200) = (390, 280).
glm::vec2 Pixel(float x, float y) {
    return SCREEN_CENTRE + glm::vec2(x, y) * PIXELS_PER_UNIT;
}

class MatchTouch : public MatchFixture {
protected:
    engine::ScriptedInput input;

    void BuildTouchPlane() {
        AddShip("Sparrow", 0, true);
        AddWeapon("Pulse", 0, true);
        AddWeapon("Needle", 10, true);
        Build();
        engine::GameObject& cameraObject = engine::GameObject::Create("ShipCam");
        cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
        engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetOrthographic(true);
        // This is half the visible height: 12 units over 960 pixels give the 80 pixels per unit
        // that Pixel() assumes.
        camera.SetOrthographicSize(6.0f);
        camera.SetScreenSize(540.0f, 960.0f);
        // The boxes are 6 high, so the pads cover y -6..0 and 0..6 and meet at the middle of the
        // screen.
        PlacePad(*pad1, -3.0f);
        PlacePad(*pad2, 3.0f);
        engine::GameObject::Create("Touch").AddComponent<game::TouchArea>().SetShipCam(&camera);
        engine.SetInputBackend(&input);
        Frames(1);
    }
    void TearDown() override {
        // The engine was given a pointer to a member of this class, which is destroyed before the
        // base fixture, so it is detached first.
        engine.SetInputBackend(nullptr);
        MatchFixture::TearDown();
    }

    void Step() {
        input.EndFrame();
        engine.Step(testing_support::FRAME);
    }

private:
    static void PlacePad(game::PlayerTouchArea& pad, float y) {
        engine::GameObject& object = pad.gameObject();
        object.SetLayer(game::GameLayers::TOUCH_PLANE);
        object.transform().SetPosition({0.0f, y, 0.0f});
        object.AddComponent<engine::BoxCollider>().SetSize({10.0f, 6.0f});
    }
};

TEST_F(MatchTouch, TwoFingersDragBothMarkersAtOnce) {
    BuildTouchPlane();
    pad2->SetEnabled(true);  // versus
    input.FingerDown(0, Pixel(0.5f, -2.0f));
    input.FingerDown(1, Pixel(-0.5f, 2.0f));
    Step();
    EXPECT_TRUE(pad1->Moving());
    EXPECT_TRUE(pad2->Moving());
    input.FingerMove(0, Pixel(1.5f, -1.5f));
    input.FingerMove(1, Pixel(-1.5f, 2.25f));
    Step();
    input.FingerMove(0, Pixel(1.5f, -2.5f));
    Step();
    Frames(2);
    // Markers move by the finger's travel, not to its position: finger 0 goes from (0.5, -2) to
    // (1.5, -2.5), which takes the marker from (0, -3) to (1, -3.5).
    EXPECT_NEAR(playerTarget->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(playerTarget->Position().y, -3.5f, 1e-4f);
    EXPECT_NEAR(enemyTarget->Position().x, -1.0f, 1e-4f);
    EXPECT_NEAR(enemyTarget->Position().y, 3.25f, 1e-4f);

    // Lifting and pressing elsewhere does not jump the marker.
    input.FingerUp(0, Pixel(1.5f, -2.5f));
    Step();
    EXPECT_FALSE(pad1->Moving());
    // Were the drag still measured from the lift at x 1.5, this press would pull the marker 3.5
    // units left.
    input.FingerDown(0, Pixel(-2.0f, -4.0f));
    Step();
    Frames(2);
    EXPECT_NEAR(playerTarget->Position().x, 1.0f, 1e-4f);
}

TEST_F(MatchTouch, MouseDrivesThePadWhenNoFingerIsDown) {
    BuildTouchPlane();
    input.MouseDown(Pixel(0.0f, -3.0f));
    Step();
    input.MouseMove(Pixel(1.0f, -3.0f));
    Step();
    Frames(2);
    EXPECT_NEAR(playerTarget->Position().x, 1.0f, 1e-4f);
    input.MouseUp(Pixel(1.0f, -3.0f));
    Step();
    EXPECT_FALSE(pad1->Moving());
}

// A double tap switches the weapon; taps further apart than the window do not. Works during the
// countdown too: nothing waits for "FIGHT!".
TEST_F(MatchTouch, DoubleTapWindowSwitchesTheWeaponOnce) {
    BuildTouchPlane();
    Prefs().SetString("WeaponB1", "Needle");
    manager->StartGame();
    RunUntil([&] { return manager->PlayerShip && !manager->PlayerShip->weapons.empty(); });
    const game::Ship& ship = *manager->PlayerShip;
    ASSERT_EQ(ship.WeaponIndex(), 0);

    // The gap runs from the last release to the next press. The small tolerance keeps float
    // rounding from adding a step, so 0.2 s takes four steps of 0.05.
    const auto tap = [&](float gapSeconds) {
        for (float waited = 0.0f; waited + 1e-4f < gapSeconds; waited += 0.05f) engine.Step(0.05f);
        input.FingerDown(0, Pixel(0.0f, -3.0f));
        Step();
        input.FingerUp(0, Pixel(0.0f, -3.0f));
        Step();
    };
    tap(0.0f);
    tap(0.2f);
    EXPECT_EQ(ship.WeaponIndex(), 1);
    tap(0.2f);  // a third tap opens a new window
    EXPECT_EQ(ship.WeaponIndex(), 1);
    // The third tap's window has run out by now, so this tap opens its own, which is why one is
    // still open at the end.
    tap(0.3f);
    EXPECT_EQ(ship.WeaponIndex(), 1) << "0.3 s apart is two single taps";
    EXPECT_TRUE(pad1->DoubleTapWindowOpen());
}

}  // namespace
}  // namespace match_test
