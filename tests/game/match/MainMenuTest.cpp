/*
 * Checks that the main menu shows the icons of the ships stored for both players each time it is
 * activated. The fixture adds a software renderer and a sprite library to the match scene, and
 * BuildMenu wires an inactive menu to them. Tests store ship names in the preferences, activate
 * the menu and compare texture pointers.
 */
#include <memory>

#include <SDL.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "game/GameInfo.h"
#include "game/MainMenu.h"
#include "game/match/MatchFixture.h"

namespace match_test {
namespace {

// The menu's icons need sprites: a software renderer on a small surface makes real ones headless.
class MatchMainMenu : public MatchFixture {
protected:
    // Declaration order matters: members are destroyed in reverse, so the sprites go before the
    // renderer, and the renderer before the surface it draws on.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_XRGB8888), &SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{
        SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer};
    std::unique_ptr<engine::SpriteLibrary> sprites =
        std::make_unique<engine::SpriteLibrary>(renderer.get(), game::GameInfo::ResourcesFolder());

    // Icons share the same blank pixels, so tests tell them apart by the returned texture pointer.
    SDL_Texture* AddIcon(const std::string& name) {
        return sprites->Add(name, engine::Sprite::FromSurface(renderer.get(), surface.get())).Texture();
    }

    // Returns the menu inactive, so that its icons and sprites are wired before it first
    // refreshes. The caller activates it; p1 is appended to and p2 is overwritten.
    game::MainMenu& BuildMenu(std::vector<engine::Image*>& p1, engine::Image*& p2) {
        engine::GameObject& object = engine::GameObject::Create("MainMenu");
        object.SetActive(false);
        game::MainMenu& mainMenu = object.AddComponent<game::MainMenu>();
        for (int i = 0; i < 2; ++i) {
            p1.push_back(
                &engine::GameObject::Create("P1Icon", &object.transform()).AddComponent<engine::Image>());
            mainMenu.P1Icons.emplace_back(p1.back());
        }
        p2 = &engine::GameObject::Create("P2Icon", &object.transform()).AddComponent<engine::Image>();
        mainMenu.P2Icon = p2;
        mainMenu.SetSprites(sprites.get());
        return mainMenu;
    }
};

TEST_F(MatchMainMenu, IconsFollowBothProfilesWhenShown) {
    ASSERT_TRUE(renderer);
    SDL_Texture* sparrow = AddIcon("Icons/Sparrow");
    SDL_Texture* hornet = AddIcon("Icons/Hornet");
    AddShip("Sparrow", 0, false, "Icons/Sparrow");
    AddShip("Hornet", 100, false, "Icons/Hornet");
    AddWeapon("Pulse", 0);
    Build();
    Prefs().SetInt("SelectedProfile", 2);
    Prefs().SetString("SelectedShip1", "Hornet");
    Prefs().SetString("SelectedShip2", "Hornet");
    std::vector<engine::Image*> p1;
    engine::Image* p2 = nullptr;
    game::MainMenu& mainMenu = BuildMenu(p1, p2);
    // No frame runs before the checks, so the icons must be set during activation itself.
    mainMenu.gameObject().SetActive(true);
    for (engine::Image* icon : p1) EXPECT_EQ(icon->GetSprite().Texture(), hornet);
    EXPECT_EQ(p2->GetSprite().Texture(), hornet);

    // Back from the shop with new selections; an unknown name leaves its image alone.
    mainMenu.gameObject().SetActive(false);
    Prefs().SetString("SelectedShip1", "Sparrow");
    Prefs().SetString("SelectedShip2", "Retired");
    mainMenu.gameObject().SetActive(true);
    // Profile 2 is selected and names an unknown ship, yet these icons change to Sparrow: they
    // follow SelectedShip1, not the active profile.
    for (engine::Image* icon : p1) EXPECT_EQ(icon->GetSprite().Texture(), sparrow);
    EXPECT_EQ(p2->GetSprite().Texture(), hornet);
}

}  // namespace
}  // namespace match_test
