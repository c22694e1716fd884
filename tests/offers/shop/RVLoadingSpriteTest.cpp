/*
 * Drives a rewarded-video button through its waiting states and checks whether it can be pressed
 * and whether it shows its own picture or the turning spinner. Each test first installs an adapter
 * in the analytics bridge, then calls Build, then steps time. VideoAdapter stands for the
 * provider: its VideoReady flag answers the component's check, and Loaded tells the subscribed
 * listeners how a load went. ShowsPicture and Spins read the image that Build stores, so neither
 * may be called before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <SDL_render.h>
#include <glm/gtc/quaternion.hpp>

#include "analytics/PackageOrveshAdapter.h"
#include "analytics/VantorPackagesGlimmBridge.h"
#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlDeleter.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "offers/OffersFixture.h"
#include "offers/RVLoadingSprite.h"
#include "offers/VideoAdapter.h"
#include "support/EngineFixture.h"

namespace offers_test {
namespace {

// The button's picture and the spinner, on a software renderer. A base ahead of the engine, so it
// outlives every image holding one of its textures.
struct SpinnerSprites {
    // Each member needs the one before it, so the order must stay: the renderer draws on the
    // surface, and both sprites are made from the two.
    engine::SdlPtr<SDL_Surface> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_XRGB8888)};
    engine::SdlPtr<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
    engine::Sprite picture = engine::Sprite::FromSurface(renderer.get(), surface.get());
    // Same pixels as the picture but a texture of its own, since the tests tell the two sprites
    // apart by texture.
    engine::Sprite spinner = engine::Sprite::FromSurface(renderer.get(), surface.get());
};

class RVLoadingSpriteTest : protected SpinnerSprites, public OffersFixture {
protected:
    // A distinct tint, so that ShowsPicture notices a button left with another colour after the
    // spin.
    static constexpr glm::vec4 PICTURE_COLOR{0.2f, 0.6f, 0.9f, 1.0f};

    engine::Image* image = nullptr;
    engine::Button* button = nullptr;

    // A rewarded-video button with the spinner on its own object, enabled at once.
    offers::RVLoadingSprite& Build() {
        // Carries the pointer out of the lambda. The picture and its colour are set before the
        // component is added, as they are what it has to put back after a spin.
        std::optional<offers::RVLoadingSprite*> built;
        engine->Scenes().Assemble([&] {
            engine::Transform& canvas = app::UiFactory::Canvas("Canvas").transform();
            engine::RectTransform& rect =
                app::UiFactory::Place(canvas, "Watch", glm::vec2(0.5f), glm::vec2(0.0f), {300.0f, 100.0f});
            image = &rect.gameObject().AddComponent<engine::Image>();
            image->SetSprite(picture);
            image->SetColor(PICTURE_COLOR);
            button = &rect.gameObject().AddComponent<engine::Button>();
            auto& component = rect.gameObject().AddComponent<offers::RVLoadingSprite>();
            component.LoadingSprite = spinner;
            component.HandleInteractivity = true;
            built = &component;
        });
        return **built;
    }

    void Frames(int count) { engine->RunFrames(count, testing_support::FRAME); }

    // Sprite, tint and rotation must all be back. The rotation is compared exactly, so the image
    // has to return to no rotation at all, not merely close to it.
    bool ShowsPicture() const {
        return image->GetSprite().Texture() == picture.Texture() && image->Color() == PICTURE_COLOR &&
               image->transform().LocalRotation() == glm::identity<glm::quat>();
    }
    // Reads a single moment: it sees that the image is turned, not that it is turning, so some
    // frames must have run since the spin began.
    bool Spins() const {
        return image->GetSprite().Texture() == spinner.Texture() &&
               image->Color() == offers::RVLoadingSprite::SPINNER_COLOR &&
               image->transform().LocalRotation() != glm::identity<glm::quat>();
    }
};

TEST_F(RVLoadingSpriteTest, WithoutRewardedVideosTheButtonStaysOffAndNothingSpins) {
    analytics::VantorPackagesGlimmBridge::Init(std::make_unique<analytics::PackageOrveshAdapter>());
    Build();
    EXPECT_FALSE(button->Interactable());
    Frames(30);
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(ShowsPicture());
}

TEST_F(RVLoadingSpriteTest, AReadyVideoTurnsTheButtonOnAfterATenthOfARealSecond) {
    VideoAdapter::Register();
    Build();
    EXPECT_FALSE(button->Interactable());
    // Real time: a frozen game does not hold the check back.
    engine::Time::Current().SetTimeScale(0.0f);
    // 0.09 s falls short of the 0.1 s wait and a further 0.02 s makes 0.11 s, so the two steps
    // bracket the check. At time scale zero a timer on game time would never get there.
    engine->Step(0.09f);
    EXPECT_FALSE(button->Interactable());
    engine->Step(0.02f);
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(ShowsPicture());
}

TEST_F(RVLoadingSpriteTest, SpinsUntilAVideoLoadsThenRestoresTheButton) {
    VideoAdapter& adapter = VideoAdapter::Register();
    adapter.VideoReady = false;
    offers::RVLoadingSprite& spinnerComponent = Build();
    // Long enough for the first check to run, find no video and start the spin.
    Frames(20);
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(Spins());
    ASSERT_EQ(adapter.LoadedListeners.size(), 1u);

    // Checked again while waiting: no second subscription.
    spinnerComponent.PrepareCheckRV();
    Frames(20);
    EXPECT_TRUE(Spins());
    EXPECT_EQ(adapter.LoadedListeners.size(), 1u);

    // A failed load keeps the component waiting and subscribed, so the successful one that follows
    // still reaches it.
    adapter.Loaded(false);
    EXPECT_TRUE(Spins());
    adapter.Loaded(true);
    // No frame runs between the load and these checks: the button is restored within the callback
    // itself.
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(ShowsPicture());
    Frames(20);
    EXPECT_TRUE(ShowsPicture());  // the spin is over
}

TEST_F(RVLoadingSpriteTest, DisablingStopsTheSpinAndLeavesTheProvider) {
    VideoAdapter& adapter = VideoAdapter::Register();
    adapter.VideoReady = false;
    offers::RVLoadingSprite& spinner = Build();
    Frames(20);
    ASSERT_EQ(adapter.LoadedListeners.size(), 1u);
    spinner.SetEnabled(false);
    // The adapter drops a listener that compares equal to the one passed in, so an empty list
    // shows that the component left with the same callback it had subscribed.
    EXPECT_TRUE(adapter.LoadedListeners.empty());
    // Taken after disabling and at whatever angle the spin had reached; the frames that follow
    // must not turn the image further.
    const glm::quat stopped = image->transform().LocalRotation();
    Frames(10);
    EXPECT_EQ(image->transform().LocalRotation(), stopped);
    // Enabled again, it starts over from its own picture.
    adapter.VideoReady = true;
    // The flag was set directly, without Loaded, so no listener hears of the video: the enabled
    // component has to find it through a new check of its own.
    spinner.SetEnabled(true);
    Frames(10);
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(ShowsPicture());
}

}  // namespace
}  // namespace offers_test
