#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <SDL_render.h>
#include <gtest/gtest.h>

#include "app/NavBarBuilder.h"
#include "app/ShopScreenBuilder.h"
#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/SdlDeleter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/GameInfo.h"
#include "game/ProjectileTemplate.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "game/match/MatchFixture.h"
#include "shop/ShopItem.h"
#include "shop/ShopMenu.h"
#include "shop/ShopPopupShip.h"
#include "shop/ShopPopupWeapon.h"

namespace shop_test {

// A software renderer for real sprites headless. A base of the fixture ahead of the engine, so it
// outlives every image that holds one of its textures.
struct SoftwareSprites {
    engine::SdlPtr<SDL_Surface> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_XRGB8888)};
    engine::SdlPtr<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
    std::unique_ptr<engine::SpriteLibrary> sprites =
        std::make_unique<engine::SpriteLibrary>(renderer.get(), game::GameInfo::ResourcesFolder());
};

// A tile the screen collects with the real ones (after them, being the screen's last child): it
// tells the test when the screen refreshes its tiles.
class ProbeItem final : public shop::ShopItem {
public:
    std::function<void()> OnUpdate;
    void UpdateItem() override {
        if (OnUpdate) OnUpdate();
    }
};

// The miniature duel scene (GameManager, catalogue, settings, haptics on) with the game's own shop
// screen on a 540x960 canvas, tapped through scripted input. Catalogue entries are added before
// BuildShop(); with none it is the shipped catalogue.
class ShopFixture : protected SoftwareSprites, public match_test::MatchFixture {
protected:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    // The picture every test item shows unless a test says otherwise.
    static constexpr std::string_view ICON = "Test/Icon";

    engine::ScriptedInput input;
    engine::GameObject* screen = nullptr;
    shop::ShopMenu* menu = nullptr;
    shop::ShopPopupShip* popupShip = nullptr;
    shop::ShopPopupWeapon* popupWeapon = nullptr;

    ShopFixture() { sprites->Add(ICON, engine::Sprite::FromSurface(renderer.get(), surface.get())); }

    static game::ShipTemplate ShipData(const std::string& name, int price) {
        game::ShipTemplate data;
        data.displayName = name;
        data.description = "About " + name;
        data.icon = ICON;
        data.price = price;
        return data;
    }
    // A weapon with `cannons` left cannons firing a projectile of `damage`, `speed` and `cooldown`.
    game::WeaponTemplate WeaponData(const std::string& name, int price, int cannons = 1, float damage = 10.0f,
                                    float speed = 5.0f, float cooldown = 0.5f) {
        game::ProjectileTemplate shot;
        shot.Damage = damage;
        shot.Speed = speed;
        shot.Cooldown = cooldown;
        game::WeaponTemplate data;
        data.DisplayName = name;
        data.Description = "About " + name;
        data.Icon = ICON;
        data.Price = price;
        data.projPrefab = &engine.GetResources().Add("Test/Projectiles/" + name,
                                                     engine::Template<game::ProjectileTemplate>(shot, {}));
        data.leftCannons.resize(static_cast<size_t>(cannons));
        return data;
    }
    // Puts an item on sale: a catalogue entry, so a tile of its own.
    const match_test::ShipEntry& Sell(game::ShipTemplate data) {
        const std::string path = "Test/Ships/" + data.displayName;
        ships.push_back(&engine.GetResources().Add(path, match_test::ShipEntry(std::move(data), {})));
        return *ships.back();
    }
    const match_test::WeaponEntry& Sell(game::WeaponTemplate data) {
        const std::string path = "Test/Weapons/" + data.DisplayName;
        weapons.push_back(&engine.GetResources().Add(path, match_test::WeaponEntry(std::move(data), {})));
        return *weapons.back();
    }

    // Builds everything and runs the first frame (the first play: 200 gold, the starter items
    // owned and selected by both profiles); the shop screen starts hidden.
    void BuildShop() {
        Prefs().SetInt("HapticsEnabled", 1);
        Build();
        input.SetScreenSize(WIDTH, HEIGHT);
        engine.SetInputBackend(&input);
        engine::Transform& canvas = app::UiFactory::Canvas("Canvas").transform();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        engine::Transform& screens =
            app::UiFactory::Stretch(canvas, "Screens", glm::vec2(0.0f), glm::vec2(1.0f)).transform();
        const app::ShopScreenBuilder::Parts parts =
            app::ShopScreenBuilder::Build(screens, *catalogue, sprites.get(), &app::NavBarBuilder::AddScreen);
        menu = &parts.Menu;
        popupShip = &parts.PopupShip;
        popupWeapon = &parts.PopupWeapon;
        screen = &menu->gameObject();
        Frames(1);
    }

    // What the navigation bar does when it goes to the shop or leaves it.
    void Show(bool shown) {
        screen->SetActive(shown);
        Frames(1);
    }

    ProbeItem& AddProbe() {
        return engine::GameObject::Create("Probe", &screen->transform()).AddComponent<ProbeItem>();
    }

    shop::ShopItem& Tile(const std::string& item) const {
        for (shop::ShopItem* tile : screen->GetComponentsInChildren<shop::ShopItem>(true))
            if (tile->ItemName() == item) return *tile;
        throw std::invalid_argument("no tile sells " + item);
    }

    template <class T>
    static T& Part(const engine::Component& owner, const std::string& path) {
        engine::Transform* found = owner.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->gameObject().GetComponent<T>();
    }
    static engine::GameObject& Object(const engine::Component& owner, const std::string& path) {
        return Part<engine::Transform>(owner, path).gameObject();
    }
    static engine::Image& Frame(const shop::ShopItem& tile) { return Part<engine::Image>(tile, "Frame"); }
    static bool MarkerShown(const shop::ShopItem& tile) { return Object(tile, "Selected").ActiveSelf(); }
    static bool Shown(const engine::Component& owner, const std::string& path) {
        return Object(owner, path).ActiveSelf();
    }
    static bool Interactable(const engine::Component& owner, const std::string& path) {
        return Part<engine::Button>(owner, path).Interactable();
    }

    SDL_Texture* Picture(std::string_view name) const { return sprites->Get(name).Texture(); }

    // A tile below the list's fold is scrolled into view first, as a player would.
    void Click(const engine::Component& target) {
        ScrollIntoView(target);
        const glm::vec2 centre = Centre(target);
        input.MouseDown(centre);
        Frames(1);
        input.MouseUp(centre);
        Frames(1);
    }
    void Click(const engine::Component& owner, const std::string& path) {
        Click(*owner.transform().Find(path));
    }

private:
    static glm::vec2 Centre(const engine::Component& target) {
        const auto corners = engine::RectTransform::Of(target.gameObject()).WorldCorners();
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }
    void ScrollIntoView(const engine::Component& target) {
        engine::ScrollRect* scroll = target.gameObject().GetComponentInParent<engine::ScrollRect>();
        if (!scroll) return;
        const auto InView = [&] {
            const auto view = scroll->Viewport().WorldCorners();
            const float y = Centre(target).y;
            return y > std::min(view[0].y, view[2].y) && y < std::max(view[0].y, view[2].y);
        };
        for (float position = 1.0f; position >= 0.0f && !InView(); position -= 0.05f) {
            scroll->SetVerticalNormalizedPosition(position);
            Frames(1);
        }
    }
};

}  // namespace shop_test
