/*
 * Builds a small match scene for tests, with catalogue entries made in code instead of loaded from
 * content. A test adds ships and weapons, may replace the name pool, and then calls Build, which
 * creates the objects under an inactive root, connects them and activates the root last. After
 * that it steps the engine, directly or through RunUntil, and reads the scene through the
 * fixture's pointers. Haptic presets go to a shared list in place of the device.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/GameUI.h"
#include "game/HapticsManager.h"
#include "game/PlayerTouchArea.h"
#include "game/ProjectileTemplate.h"
#include "game/PseudoPool.h"
#include "game/ResourcesManager.h"
#include "game/SettingsManager.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "support/EngineFixture.h"

namespace match_test {

using ShipEntry = game::ResourcesManager::ShipEntry;
using WeaponEntry = game::ResourcesManager::WeaponEntry;

// Gives distinct names counting from zero, Name0 to Name8 for a count of 9, and an empty list for
// zero or less.
inline std::vector<std::string> MadeUpNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("Name" + std::to_string(i));
    return names;
}

// Every haptic preset that reached the device, in order.
inline std::vector<engine::HapticPreset>& PlayedHaptics() {
    // A static inside an inline function is one object for the whole program, so each source file
    // that includes this header sees the same list. It outlives single tests, which is why SetUp
    // clears it.
    static std::vector<engine::HapticPreset> played;
    return played;
}

// The duel's scene in miniature: catalogue, settings, haptics, HUD, intro screen, markers, pads and
// the GameManager, wired the way the game's scene is. Catalogue entries are added before Build();
// with `playable` they carry the real builders so a match can run.
class MatchFixture : public testing_support::EngineFixture {
protected:
    // Holds just enough names for one roll. Build gives the manager this member's address, so a
    // test that wants another pool assigns to it before Build.
    game::PseudoPool names{MadeUpNames(game::PseudoPool::ROLL_LENGTH)};
    // Entries in the order they were added, including those the catalogue later leaves out, so an
    // index here can differ from one in the catalogue.
    std::vector<const ShipEntry*> ships;
    std::vector<const WeaponEntry*> weapons;

    // The pointers from here on are null until Build sets them. They do not own the objects they
    // point to.
    engine::GameObject* root = nullptr;
    game::ResourcesManager* catalogue = nullptr;
    game::GameManager* manager = nullptr;
    game::SettingsManager* settings = nullptr;
    game::HapticsManager* haptics = nullptr;
    game::GameUI* hud = nullptr;
    engine::Text* centreText = nullptr;
    engine::Image* playerLife = nullptr;
    engine::Image* enemyLife = nullptr;
    engine::Text* goldCounter = nullptr;
    engine::Text* vsP1 = nullptr;
    engine::Text* vsP2 = nullptr;
    engine::Text* p1Life = nullptr;
    engine::Text* p2Life = nullptr;
    engine::InputField* nameField = nullptr;
    engine::Text* profileText = nullptr;
    engine::Text* hapticsText = nullptr;
    engine::GameObject* vibrationIcon = nullptr;
    engine::GameObject* menu = nullptr;
    engine::GameObject* ingame = nullptr;
    engine::GameObject* vsScreen = nullptr;
    engine::GameObject* tutoHand = nullptr;
    engine::Image* freezeOverlay = nullptr;
    engine::Transform* playerTarget = nullptr;
    engine::Transform* enemyTarget = nullptr;
    game::PlayerTouchArea* pad1 = nullptr;
    game::PlayerTouchArea* pad2 = nullptr;

    void SetUp() override {
        PlayedHaptics().clear();
        // Records each preset and ignores the rumble values that come with it.
        engine::Haptics::SetPlayer(
            [](engine::HapticPreset preset, engine::Haptics::Rumble) { PlayedHaptics().push_back(preset); });
    }
    // Removes the recorder so that later tests do not go on writing to the list.
    void TearDown() override { engine::Haptics::SetPlayer(nullptr); }

    engine::Prefs& Prefs() { return engine.GetPrefs(); }

    // Registers a ship under its name and remembers the entry for Build. Call it before Build,
    // which hands over the list as it is then. Without playable the entry gets no builder, which
    // is enough for tests that read only names, prices and icons.
    const ShipEntry& AddShip(const std::string& name, int price, bool playable = false,
                             const std::string& icon = {}) {
        game::ShipTemplate data;
        data.displayName = name;
        data.icon = icon;
        data.price = price;
        // Every ship has 30 hp, the full life on which the damage tests base their numbers.
        data.hp = 30.0f;
        data.material = std::make_shared<engine::Material>();
        engine::TemplateRoot rootInfo;
        rootInfo.Name = name;
        ShipEntry::Builder builder;
        if (playable) builder = &game::ShipTemplate::Build;
        const ShipEntry& entry =
            engine.GetResources().Add("Test/Ships/" + name, ShipEntry(std::move(data), builder, rootInfo));
        // Keeps the address of the registered entry, not of a local, so the pointer stays
        // meaningful after this call.
        ships.push_back(&entry);
        return entry;
    }

    // Works like AddShip, but a playable weapon also needs a projectile and a cannon. All playable
    // weapons share the one projectile, so they differ in name and price only.
    const WeaponEntry& AddWeapon(const std::string& name, int price, bool playable = false) {
        game::WeaponTemplate data;
        data.DisplayName = name;
        data.Price = price;
        if (playable) {
            data.projPrefab = &Projectile();
            data.leftCannons.push_back({});
        }
        engine::TemplateRoot rootInfo;
        rootInfo.Name = name;
        WeaponEntry::Builder builder;
        if (playable) builder = &game::WeaponTemplate::Build;
        const WeaponEntry& entry = engine.GetResources().Add("Test/Weapons/" + name,
                                                             WeaponEntry(std::move(data), builder, rootInfo));
        weapons.push_back(&entry);
        return entry;
    }

    // Fast, hard-hitting shots so a match ends within seconds.
    const engine::Template<game::ProjectileTemplate>& Projectile() {
        using Entry = engine::Template<game::ProjectileTemplate>;
        // Registered on first use and reused afterwards, so the resource path is added once per
        // test.
        if (_projectile) return *_projectile;
        game::ProjectileTemplate data;
        data.Speed = 4.0f;
        data.Cooldown = 0.2f;
        // A third of the 30 hp that AddShip gives.
        data.Damage = 10.0f;
        data.colliderRadius = 0.15f;
        data.material = std::make_shared<engine::Material>();
        _projectile = &engine.GetResources().Add("Test/Projectiles/Shot",
                                                 Entry(std::move(data), &game::ProjectileTemplate::Build));
        return *_projectile;
    }

    // Call once, after the entries and the pool are ready. Objects are created under an inactive
    // root so that no component becomes active while its references are still missing.
    void Build() {
        root = &engine::GameObject::Create("Scene");
        // Must happen before the first Child call, since children are attached to this root.
        root->SetActive(false);

        catalogue = &Child("Catalogue").AddComponent<game::ResourcesManager>();
        catalogue->Ships = ships;
        catalogue->Weapons = weapons;

        haptics = &Child("Haptics").AddComponent<game::HapticsManager>();
        vibrationIcon = &Child("VibrationIcon");
        haptics->SetVibrationIcons({vibrationIcon});

        settings = &Child("Settings").AddComponent<game::SettingsManager>();
        nameField = &Child("NameField").AddComponent<engine::InputField>();
        profileText = &Child("ProfileText").AddComponent<engine::Text>();
        hapticsText = &Child("HapticsText").AddComponent<engine::Text>();
        settings->SetPlayerNameInputField(nameField);
        settings->SetProfileText(profileText);
        settings->SetHapticsText(hapticsText);

        hud = &Child("Hud").AddComponent<game::GameUI>();
        centreText = &Child("CentreText").AddComponent<engine::Text>();
        playerLife = &Child("PlayerLife").AddComponent<engine::Image>();
        enemyLife = &Child("EnemyLife").AddComponent<engine::Image>();
        hud->SetUiTextLabel(centreText);
        hud->SetPlayerLife(playerLife);
        hud->SetEnemyLife(enemyLife);

        menu = &Child("Menu");
        ingame = &Child("Ingame");
        // The scene starts in the menu, so the in-game and versus screens begin hidden.
        ingame->SetActive(false);
        vsScreen = &Child("VsScreen");
        vsScreen->SetActive(false);
        // The two name texts are children of the versus screen and so appear and vanish with it.
        vsP1 = &Child("VsP1", &vsScreen->transform()).AddComponent<engine::Text>();
        vsP2 = &Child("VsP2", &vsScreen->transform()).AddComponent<engine::Text>();
        p1Life = &Child("P1LifeText").AddComponent<engine::Text>();
        p2Life = &Child("P2LifeText").AddComponent<engine::Text>();
        goldCounter = &Child("GoldCounter").AddComponent<engine::Text>();
        tutoHand = &Child("TutoHand");
        freezeOverlay = &Child("Freeze").AddComponent<engine::Image>();
        // Disables the image only; its object stays active.
        freezeOverlay->SetEnabled(false);
        playerTarget = &Child("PlayerTarget").transform();
        enemyTarget = &Child("EnemyTarget").transform();
        // The markers start at y = -3 and y = 3, each in the half of its own ship.
        playerTarget->SetPosition({0.0f, -3.0f, 0.0f});
        enemyTarget->SetPosition({0.0f, 3.0f, 0.0f});
        pad1 = &Child("Pad1").AddComponent<game::PlayerTouchArea>();
        pad2 = &Child("Pad2").AddComponent<game::PlayerTouchArea>();
        pad2->SetP2(true);
        // The second pad stays off until a versus match enables it.
        pad2->SetEnabled(false);

        manager = &Child("GameManager").AddComponent<game::GameManager>();
        manager->SetMenuUI(menu);
        manager->SetIngameUI(ingame);
        manager->SetGoldCounter(goldCounter);
        manager->SetTutoHand(tutoHand);
        manager->SetPseudoPool(&names);
        manager->SetIngameUIScreen(freezeOverlay);
        manager->SetVsScreen(vsScreen);
        manager->SetVsScreenP1Text(vsP1);
        manager->SetVsScreenP2Text(vsP2);
        manager->P1LifeText = p1Life;
        manager->P2LifeText = p2Life;
        manager->PlayerShipTarget = playerTarget;
        manager->EnemyShipTarget = enemyTarget;
        manager->P2TouchArea = pad2;
        // Calling front() on an empty list is undefined, and some tests build without ships.
        // Otherwise the ship added first is the default.
        if (!ships.empty()) manager->SetDefaultShip(ships.front());
        // Has to stay last: this is where the connected components become active.
        root->SetActive(true);
    }

    // Runs frames until `done` holds, at most `limit` frames; returns the frames run.
    template <class Done>
    int RunUntil(Done done, int limit = 6000, float seconds = testing_support::FRAME) {
        int frames = 0;
        // The condition is tested before each step, so 0 is returned if it already holds. Running
        // out of frames is not reported as a failure, so callers check the state they waited for.
        while (!done() && frames < limit) {
            engine.Step(seconds);
            ++frames;
        }
        return frames;
    }

private:
    // Falls back to the scene root when no parent is given, so root must already exist.
    engine::GameObject& Child(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent ? parent : &root->transform());
    }

    // Null until Projectile is first called; the entry itself is held by the engine's resources.
    const engine::Template<game::ProjectileTemplate>* _projectile = nullptr;
};

}  // namespace match_test
