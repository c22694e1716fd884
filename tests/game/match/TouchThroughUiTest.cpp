#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "analytics/Orvesh.h"
#include "app/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/CursorHand.h"
#include "game/GameInfo.h"
#include "game/GameManager.h"
#include "game/PlayerTouchArea.h"
#include "game/PopupEndgame.h"
#include "game/Ship.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"

namespace match_test {
namespace {

using engine::GameObject;

// The game's own scenes with a match under way: the HUD, the backdrops and the result popup lie
// over the touch pads as they do in play.
class TouchThroughUi : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        Start();
        // The presenter sizes the camera to the window; here the screen is the scripted one.
        engine::Camera::Main()->SetScreenSize(WIDTH, HEIGHT);
        pad = Find("TouchPlane/P1Pad")->GetComponent<game::PlayerTouchArea>();
        popup = Find("Canvas/PopupEndgame")->GetComponent<game::PopupEndgame>();
    }

    static glm::vec2 Pixel(float x, float y) {
        return glm::vec2(engine::Camera::Main()->WorldToScreenPoint({x, y, 0.0f}));
    }

    void Step() {
        input.EndFrame();
        engine->Step(testing_support::FRAME);
    }
    // Down and up in one frame, as a quick finger does; the up shows the frame after.
    void Tap(glm::vec2 at) {
        input.FingerDown(0, at);
        input.FingerUp(0, at);
        Step();
        Step();
    }
    // Presses PLAY with the mouse and runs the intro and countdown until the ships fly.
    const game::Ship& StartMatch() {
        const glm::vec2 play = Centre("Canvas/Screens/MainMenuScreen/Play");
        input.MouseDown(play);
        Step();
        input.MouseUp(play);
        Step();
        game::GameManager& manager = *game::GameManager::Instance();
        const auto flying = [&manager] { return manager.PlayerShip && manager.PlayerShip->Started(); };
        for (int frame = 0; frame < 60 * 12 && !flying(); ++frame) Step();
        EXPECT_TRUE(flying());
        return *manager.PlayerShip;
    }
    glm::vec3 Marker() const { return game::GameManager::Instance()->PlayerShipTarget->Position(); }

    game::PlayerTouchArea* pad = nullptr;
    game::PopupEndgame* popup = nullptr;
};

// A HUD graphic takes no press: a double tap on the life bar, over the pad, is the pad's.
TEST_F(TouchThroughUi, HudGraphicsLetADoubleTapThroughToThePad) {
    const game::Ship& ship = StartMatch();
    const glm::vec2 lifeBar = Centre("Canvas/IngameUI/PlayerLife");
    ASSERT_NE(engine::EventSystem::Raycast(lifeBar), nullptr);
    Tap(lifeBar);
    EXPECT_TRUE(pad->DoubleTapWindowOpen());
    Tap(lifeBar);
    EXPECT_EQ(ship.WeaponIndex(), 1);
}

TEST_F(TouchThroughUi, QuickTapsOnAPopupButtonOverThePadSwitchNoWeapon) {
    const game::Ship& ship = StartMatch();
    popup->Open(true);  // opened over the live ship; nothing is due, so its buttons do nothing
    const glm::vec2 collect = Centre("Canvas/PopupEndgame/Card/CollectButton");
    ASSERT_LT(collect.y, HEIGHT * 0.5f) << "the button must lie over player 1's pad";

    Tap(collect);
    EXPECT_FALSE(pad->DoubleTapWindowOpen());
    Tap(collect);
    EXPECT_EQ(ship.WeaponIndex(), 0);
    EXPECT_FALSE(pad->Moving());

    // The mouse's press on the button is the UI's too, through its drag and release.
    const glm::vec3 before = Marker();
    input.MouseDown(collect);
    Step();
    input.MouseMove(collect + glm::vec2(60.0f, 0.0f));
    Step();
    input.MouseUp(collect + glm::vec2(60.0f, 0.0f));
    Step();
    EXPECT_EQ(Marker(), before);
    EXPECT_FALSE(pad->DoubleTapWindowOpen());
}

// The open popup's backdrop covers the screen but takes no press: a drag that begins on it, over
// the playfield, moves the marker, also while it passes over a button and when it lifts there.
TEST_F(TouchThroughUi, DragFromThePlayfieldOverAButtonStillMovesTheMarker) {
    StartMatch();
    popup->Open(true);
    const glm::vec2 collect = Centre("Canvas/PopupEndgame/Card/CollectButton");
    const glm::vec3 before = Marker();
    const glm::vec2 start = Pixel(-1.0f, -5.5f);
    const float unit = Pixel(1.0f, 0.0f).x - Pixel(0.0f, 0.0f).x;  // pixels per playfield unit at z 0
    input.FingerDown(0, start);
    Step();
    input.FingerMove(0, collect);
    Step();
    input.FingerMove(0, collect + glm::vec2(unit, 0.0f));
    Step();
    EXPECT_TRUE(pad->Moving());
    input.FingerUp(0, collect + glm::vec2(unit, 0.0f));
    Step();
    EXPECT_FALSE(pad->Moving());
    const glm::vec2 travelled = (collect + glm::vec2(unit, 0.0f) - start) / unit;
    EXPECT_NEAR(Marker().x - before.x, travelled.x, 1e-3f);
}

// A second finger pressing the button, its release included, leaves the first finger's drag alone.
TEST_F(TouchThroughUi, FingerOnAButtonDoesNotDisturbADragOnThePad) {
    StartMatch();
    popup->Open(true);
    const glm::vec2 collect = Centre("Canvas/PopupEndgame/Card/CollectButton");
    const float unit = Pixel(1.0f, 0.0f).x - Pixel(0.0f, 0.0f).x;
    const glm::vec2 start = Pixel(-1.0f, -5.5f);
    const glm::vec3 before = Marker();
    input.FingerDown(0, start);
    Step();
    input.FingerDown(1, collect);
    input.FingerMove(0, start + glm::vec2(unit, 0.0f));
    Step();
    input.FingerUp(1, collect);
    Step();
    EXPECT_TRUE(pad->Moving());
    input.FingerMove(0, start + glm::vec2(2.0f * unit, 0.0f));
    Step();
    EXPECT_NEAR(Marker().x - before.x, 2.0f, 1e-3f);
}

// The hand follows the mouse over the whole UI; a press under it still goes to the button there.
TEST_F(TouchThroughUi, CursorHandDoesNotHideTheButtonUnderIt) {
    StartMatch();
    popup->Open(true);
    GameObject& hand = GameObject::Create("Hand", &Find("Canvas")->transform());
    hand.AddComponent<engine::RectTransform>().SetSizeDelta({120.0f, 120.0f});
    engine::Image& image = hand.AddComponent<engine::Image>();
    GameObject::Create("CursorHand").AddComponent<game::CursorHand>().SetImage(&image);
    const glm::vec2 collect = Centre("Canvas/PopupEndgame/Card/CollectButton");
    input.MouseMove(collect);
    Step();
    ASSERT_EQ(hand.transform().Position(), glm::vec3(collect, 0.0f));
    input.MouseDown(collect);
    Step();
    input.MouseUp(collect);
    Step();
    EXPECT_FALSE(pad->DoubleTapWindowOpen());
}

}  // namespace
}  // namespace match_test
