/*
 * Checks that pictures asked for with ShowSoon() are drawn one per Pump(), in the order asked, and
 * that a picture already drawn is shown without waiting. Drawing goes through a software renderer
 * on a tiny surface in memory, so the test needs no window.
 */
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>

#include "avatar/AvatarPartData.h"
#include "avatar/AvatarPictures.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdlDeleter.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

class AvatarPicturesTest : public testing_support::EngineFixture {
protected:
    AvatarPicturesTest() {
        pictures.SetSprites(sprites.get());
        first.Image = "Avatar/Pictures/pilot_ace";
        // Differs from plain white, so the colour check after the first pump shows that the part's
        // tint was applied.
        first.Color = {0.5f, 1.0f, 1.0f, 1.0f};
        second.Image = "Avatar/Pictures/robot_boxy";
    }
    static engine::Image& NewImage() {
        return engine::GameObject::Create("Picture").AddComponent<engine::Image>();
    }

    // The order of these members matters: the renderer draws on the surface and the library uses
    // the renderer. Members are destroyed in reverse, so each outlives its user.
    engine::SdlPtr<SDL_Surface> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_XRGB8888)};
    engine::SdlPtr<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
    std::unique_ptr<engine::SpriteLibrary> sprites =
        std::make_unique<engine::SpriteLibrary>(renderer.get(), engine::Resources::Current().Root());
    avatar::AvatarPictures pictures;
    avatar::AvatarPartData first;
    avatar::AvatarPartData second;
};

// The editor's buttons stay clear until their picture is drawn, one per frame, in the order asked;
// a button gone meanwhile costs nothing, and a picture already drawn shows at once.
TEST_F(AvatarPicturesTest, PicturesAskedForSoonArriveOnePerPump) {
    engine::Image& a = NewImage();
    engine::Image& gone = NewImage();
    engine::Image& b = NewImage();
    pictures.ShowSoon(a, first);
    pictures.ShowSoon(gone, second);
    pictures.ShowSoon(b, second);
    EXPECT_FALSE(a.GetSprite());
    EXPECT_EQ(a.Color().a, 0.0f) << "clear, not a coloured square";

    pictures.Pump();
    EXPECT_TRUE(a.GetSprite());
    EXPECT_EQ(a.Color(), first.Color);
    EXPECT_FALSE(b.GetSprite());

    // The destroyed image was queued ahead of b, yet a single pump reaches b: the dead entry does
    // not use up a turn.
    engine::GameObject::Destroy(gone.gameObject());
    Frames(1);
    pictures.Pump();
    EXPECT_TRUE(b.GetSprite());

    engine::Image& again = NewImage();
    pictures.ShowSoon(again, first);
    EXPECT_TRUE(again.GetSprite());
}

}  // namespace
