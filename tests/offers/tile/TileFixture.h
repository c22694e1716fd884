/*
 * Builds one purchase tile in a headless engine and hands the test references to its parts.
 * Textures come from a small software renderer, so tests can compare which picture an image shows
 * without a window. A test calls BuildTile, runs at least one frame so that the tile starts and
 * fills itself in, then reads the labels and images or sends a click. A click goes through the
 * button to the tile's own handler, and the effect component only counts how often it was played.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <SDL_render.h>
#include <gtest/gtest.h>

#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlDeleter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "offers/OffersFixture.h"
#include "offers/PurchaseElement.h"
#include "offers/PurchaseFX.h"

namespace offers_test {

// Counts the plays it is asked for.
class CountingFX final : public offers::PurchaseFX {
public:
    int Plays = 0;
    void Play() override { ++Plays; }
};

// A software renderer with a picture for every name the tiles ask for. A base ahead of the
// engine, so it outlives every image holding one of its textures.
struct TileSprites {
    static constexpr std::string_view PICTURE = "Offers/Pictures/test";

    // The order of these three members matters: they are destroyed in reverse, so the library lets
    // go of its textures while the renderer still exists, and the renderer goes before the surface
    // it draws to.
    engine::SdlPtr<SDL_Surface> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_XRGB8888)};
    engine::SdlPtr<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
    std::unique_ptr<engine::SpriteLibrary> sprites =
        std::make_unique<engine::SpriteLibrary>(renderer.get(), STARDUEL_TEST_DATA_DIR "/offers");

    TileSprites() {
        // The same surface is the source of every sprite, so the pictures look alike and tests
        // tell them apart by texture pointer, not by pixels.
        for (const std::string_view name : {PICTURE, std::string_view("Icons/soft"),
                                            std::string_view("Icons/hard"), std::string_view("Icons/rv")})
            sprites->Add(name, engine::Sprite::FromSurface(renderer.get(), surface.get()));
    }
    SDL_Texture* Picture(std::string_view name) const { return sprites->Get(name).Texture(); }
};

// Offer tiles built as the shop screen builds them: labels, pictures, the buy button and the
// decorations as children of the tile's object, every reference authored before the tile wakes.
// The tile starts (and fills itself in) on the next frame.
class TileFixture : protected TileSprites, public OffersFixture {
protected:
    // The price label's authored colour; the tile keeps it opaque.
    static constexpr glm::vec4 PRICE_COLOR{0.9f, 0.8f, 0.2f, 0.5f};
    // Same red, green and blue with alpha raised from 0.5 to 1, so a comparison shows both that
    // the tile kept the colour and that it replaced the alpha.
    static constexpr glm::vec4 OPAQUE_PRICE_COLOR{PRICE_COLOR.x, PRICE_COLOR.y, PRICE_COLOR.z, 1.0f};

    // Holds references only, so it cannot be default-constructed or reassigned, and it is usable
    // only while the scene's objects live.
    struct Tile {
        offers::PurchaseElement& Element;
        engine::Text& Title;
        engine::Text& Price;
        engine::Text& OldPrice;
        engine::Text& PercentOff;
        engine::Text& Hard;
        engine::Text& Soft;  // the same as Hard when the tile shares one quantity label
        engine::Text& SkipIts;
        engine::Image& Picture;
        engine::Image& Badge;
        engine::Image& CurrencyIcon;
        engine::Button& Button;
        engine::GameObject& Purchased;
        engine::GameObject& NonPurchased;
        CountingFX& FX;
    };

    void Frames(int count) { engine->RunFrames(count, testing_support::FRAME); }

    // The tile is given the bare pointer, so the config has to stay alive for as long as frames
    // run.
    Tile BuildTile(const offers::PurchaseConfig* config, bool sharedQuantityLabel = false) {
        // Tile has no default constructor, so an optional carries it out of the callback.
        std::optional<Tile> built;
        // The element is added before its references are set, so the whole construction runs
        // inside one Assemble call; otherwise the tile could wake half wired.
        engine->Scenes().Assemble([&] { built.emplace(Assemble(config, sharedQuantityLabel)); });
        return *built;
    }

    // A click that reaches the tile only while its button takes input.
    static void Click(const Tile& tile) {
        // Calls the button's handler directly, without input or hit testing, so the tile's
        // position and anything covering it play no part.
        engine::PointerEventData pointer;
        tile.Button.OnPointerClick(pointer);
    }

private:
    // Anchored to the parent's top centre, so a negative y moves the label down.
    static engine::Text& MakeLabel(engine::Transform& tile, const std::string& name, float y,
                                   const glm::vec4& color = glm::vec4(1.0f)) {
        engine::RectTransform& rect =
            app::UiFactory::Place(tile, name, {0.5f, 1.0f}, {0.0f, y}, {300.0f, 40.0f}, {0.5f, 1.0f});
        return app::UiFactory::Label(rect, "", 30, color);
    }
    static engine::Image& MakeImage(engine::Transform& tile, const std::string& name, float y) {
        engine::RectTransform& rect =
            app::UiFactory::Place(tile, name, {0.5f, 1.0f}, {0.0f, y}, {100.0f, 100.0f}, {0.5f, 1.0f});
        return rect.gameObject().AddComponent<engine::Image>();
    }
    static engine::GameObject& Decoration(engine::Transform& tile, const std::string& name) {
        return app::UiFactory::Full(tile, name).gameObject();
    }

    Tile Assemble(const offers::PurchaseConfig* config, bool sharedQuantityLabel) {
        engine::Transform& canvas = app::UiFactory::Canvas("Canvas").transform();
        engine::RectTransform& root =
            app::UiFactory::Place(canvas, "Tile", glm::vec2(0.5f), glm::vec2(0.0f), {400.0f, 600.0f});
        engine::Transform& tile = root.transform();
        engine::Text& hard = MakeLabel(tile, "Hard", -200.0f);
        // When shared, no "Soft" object exists and both references name one label, so whatever is
        // written last to either quantity is what both read.
        engine::Text& soft = sharedQuantityLabel ? hard : MakeLabel(tile, "Soft", -240.0f);
        engine::RectTransform& buttonRect =
            app::UiFactory::Place(tile, "Buy", {0.5f, 0.0f}, {0.0f, 20.0f}, {300.0f, 80.0f}, {0.5f, 0.0f});
        // Braced initialisers run in order, so the element is added first and the child objects
        // follow in field order.
        Tile parts{
            .Element = root.gameObject().AddComponent<offers::PurchaseElement>(),
            .Title = MakeLabel(tile, "Title", -10.0f),
            .Price = MakeLabel(buttonRect.transform(), "Price", 0.0f, PRICE_COLOR),
            .OldPrice = MakeLabel(tile, "OldPrice", -280.0f),
            .PercentOff = MakeLabel(tile, "PercentOff", -320.0f),
            .Hard = hard,
            .Soft = soft,
            .SkipIts = MakeLabel(tile, "SkipIts", -360.0f),
            .Picture = MakeImage(tile, "Picture", -60.0f),
            .Badge = MakeImage(tile, "Badge", -400.0f),
            .CurrencyIcon = MakeImage(buttonRect.transform(), "CurrencyIcon", 0.0f),
            .Button = app::UiFactory::Button(buttonRect, "", glm::vec4(1.0f), 30),
            .Purchased = Decoration(tile, "Purchased"),
            .NonPurchased = Decoration(tile, "NonPurchased"),
            .FX = app::UiFactory::Full(tile, "FX").gameObject().AddComponent<CountingFX>(),
        };
        offers::PurchaseElement& element = parts.Element;
        element.Config = config;
        element.Title = parts.Title;
        element.Price = parts.Price;
        element.OldPrice = parts.OldPrice;
        element.PercentOff = parts.PercentOff;
        element.HardCurrencyQuantity = parts.Hard;
        element.SoftCurrencyQuantity = parts.Soft;
        element.SkipItCurrencyQuantity = parts.SkipIts;
        // Two images go into the icon list, so a test can check that the tile fills every entry
        // and not just the first.
        element.Icon = {parts.Picture, parts.Badge};
        element.CurrencyIcon = parts.CurrencyIcon;
        element.PurchaseButton = parts.Button;
        element.PurchasedParent = {parts.Purchased};
        element.NonPurchasedParent = {parts.NonPurchased};
        element.FX = parts.FX;
        element.SetSprites(sprites.get());
        // The link that Click depends on: without this subscription the button would take the
        // press and the tile would never hear of it.
        parts.Button.OnClick.Subscribe<&offers::PurchaseElement::OnClick>(&element);
        return parts;
    }
};

}  // namespace offers_test
