#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ShipScene.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/VectorImage.h"
#include "engine/resources/Resources.h"
#include "game/ProjectileArea.h"
#include "game/Weapon.h"

namespace ships_test {
namespace {

using ShipTemplates = engine::Template<game::ShipTemplate>;
using WeaponTemplates = engine::Template<game::WeaponTemplate>;

class ShipsTemplates : public ShipScene {};

TEST_F(ShipsTemplates, ShippedContentLoadsCleanlyWithTheStarterItemsFirst) {
    engine::LogCapture capture;
    engine::Resources resources(engine::Resources::DefaultRoot());  // fresh: nothing cached yet
    const auto ships = resources.LoadAll<ShipTemplates>("Ships");
    const auto weapons = resources.LoadAll<WeaponTemplates>("Weapons");
    for (const auto& entry : capture.Entries()) ADD_FAILURE() << entry.Message;
    ASSERT_GE(ships.size(), 6u);
    ASSERT_GE(weapons.size(), 8u);
    EXPECT_EQ(ships[0]->Data().displayName, "Sparrow");
    EXPECT_EQ(ships[0]->Data().price, 0);
    EXPECT_EQ(weapons[0]->Data().DisplayName, "Pulse Blaster");
    EXPECT_EQ(weapons[0]->Data().Price, 0);

    std::set<std::string> names;
    for (const auto* ship : ships) EXPECT_TRUE(names.insert(ship->Data().displayName).second);
    for (const auto* weapon : weapons) EXPECT_TRUE(names.insert(weapon->Data().DisplayName).second);

    // Icons are sprite names the menus resolve later; a typo would only show as a blank tile.
    std::vector<std::string> icons;
    for (const auto* ship : ships) icons.push_back(ship->Data().icon);
    for (const auto* weapon : weapons) icons.push_back(weapon->Data().Icon);
    for (const std::string& icon : icons)
        EXPECT_TRUE(engine::VectorImage::Load(resources.Root() / (icon + ".json")).has_value()) << icon;
    for (const auto& entry : capture.Entries()) ADD_FAILURE() << entry.Message;
}

// Every projectile behaviour, a vertical weapon, a spinning one and several cannons per side.
TEST_F(ShipsTemplates, ShippedWeaponsCoverEveryBehaviour) {
    bool wave = false, homing = false, gravity = false, pivot = false, grow = false;
    bool vertical = false, spinning = false, multiCannon = false;
    for (const auto* entry : engine::Resources::Current().LoadAll<WeaponTemplates>("Weapons")) {
        const game::WeaponTemplate& weapon = entry->Data();
        const game::ProjectileTemplate& shot = weapon.projPrefab->Data();
        wave |= shot.waveAmplitude != 0.0f;
        homing |= shot.homingPower > 0.0f && shot.homingDistance > 0.0f;
        gravity |= shot.gravityPower > 0.0f && shot.gravityDistance > 0.0f;
        pivot |= shot.pivotMesh != nullptr && shot.rotationSpeed != 0.0f;
        grow |= shot.maxScaleTime > 0.0f;
        vertical |= weapon.VerticalShoot;
        spinning |= weapon.rotationSpeed != 0.0f;
        multiCannon |= weapon.leftCannons.size() >= 2 && weapon.rightCannons.size() >= 2;
    }
    EXPECT_TRUE(wave && homing && gravity && pivot && grow);
    EXPECT_TRUE(vertical && spinning && multiCannon);
}

TEST_F(ShipsTemplates, HitColliderAndMarkerFollowTheHitboxRadius) {
    game::ShipTemplate data = ShipEntry("Ships/00_Sparrow").Data();
    data.hitboxRadius = 0.25f;
    const ShipTemplates custom(data, &game::ShipTemplate::Build);
    game::Ship& ship = *custom.Instantiate().GetComponent<game::Ship>();

    EXPECT_FLOAT_EQ(ship.sphereCollider->Radius(), 0.25f);
    EXPECT_TRUE(ship.sphereCollider->IsTrigger());
    EXPECT_EQ(ship.sphereCollider->gameObject().Tag(), "Ship");
    EXPECT_EQ(ship.hitbox->transform().LocalScale(), glm::vec3(0.5f));
    ASSERT_NE(ship.projArea, nullptr);
    EXPECT_EQ(ship.projArea->ship, &ship);
    EXPECT_EQ(ship.projArea->transform().Parent(), &ship.transform());
}

TEST_F(ShipsTemplates, CannonCountAddsBothSides) {
    game::WeaponTemplate data =
        engine::Resources::Current().Load<WeaponTemplates>("Weapons/00_PulseBlaster")->Data();
    data.leftCannons.assign(2, game::CannonPlacement{});
    data.rightCannons.assign(1, game::CannonPlacement{});
    EXPECT_EQ(data.CannonCount(), 3);

    const WeaponTemplates custom(data, &game::WeaponTemplate::Build);
    const game::Weapon& weapon = *custom.Instantiate().GetComponent<game::Weapon>();
    EXPECT_EQ(weapon.CannonCount(), 3);
    EXPECT_EQ(weapon.leftCannons[1]->Parent(), &weapon.transform());
}

// A broken file is one error line naming the file and the field, and is left out.
TEST_F(ShipsTemplates, BadFilesAreOneErrorLineEachAndLeftOut) {
    struct Case {
        const char* file;
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {"Ships/00_NoHp", R"({"type": "ShipTemplate", "displayName": "A", "description": "", "icon": "",
             "speed": 4, "dmgMult": 1, "price": 0, "explosion": "Fx/Boom", "mesh": "Meshes/Hull"})",
         "hp"},
        {"Ships/01_TextHp", R"({"type": "ShipTemplate", "displayName": "B", "description": "", "icon": "",
             "hp": "lots", "speed": 4, "dmgMult": 1, "price": 0, "explosion": "Fx/Boom", "mesh": "Meshes/Hull"})",
         "hp"},
        {"Ships/02_NoRadius", R"({"type": "ShipTemplate", "displayName": "C", "description": "", "icon": "",
             "hp": 10, "speed": 4, "dmgMult": 1, "price": 0, "explosion": "Fx/Boom", "mesh": "Meshes/Hull",
             "hitboxRadius": 0})",
         "hitboxRadius"},
        {"Ships/03_BadMesh", R"({"type": "ShipTemplate", "displayName": "D", "description": "", "icon": "",
             "hp": 10, "speed": 4, "dmgMult": 1, "price": 0, "explosion": "Fx/Boom", "mesh": "Meshes/Missing"})",
         "mesh"},
        {"Weapons/00_NoCannons",
         R"({"type": "WeaponTemplate", "DisplayName": "E", "Description": "", "Icon": "",
             "Price": 5, "projPrefab": "Shots/Bolt"})",
         "leftCannons"},
        {"Weapons/01_NoShot", R"({"type": "WeaponTemplate", "DisplayName": "F", "Description": "", "Icon": "",
             "Price": 5, "projPrefab": "Shots/None", "leftCannons": [{}]})",
         "projPrefab"},
        {"Shots/02_Still", R"({"type": "ProjectileTemplate", "Speed": 0, "Cooldown": 1, "Damage": 1,
             "mesh": "Meshes/Hull"})",
         "Speed"},
        {"Shots/03_Dizzy", R"({"type": "ProjectileTemplate", "Speed": 3, "Cooldown": 1, "Damage": 1,
             "waveAmplitude": 1, "waveFrequency": 0, "mesh": "Meshes/Hull"})",
         "waveFrequency"},
    };
    testing_support::TempFolder root;
    const auto write = [&](const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root.Path() / file).parent_path());
        std::ofstream(root.Path() / (file + ".json")) << text;
    };
    write("Meshes/Hull", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [[0,1,2]]})");
    write("Fx/Boom", R"({"type": "ExplosionTemplate"})");
    write("Shots/Bolt", R"({"type": "ProjectileTemplate", "Speed": 3, "Cooldown": 1, "Damage": 1,
        "mesh": "Meshes/Hull"})");
    for (const Case& c : cases) write(c.file, c.json);

    engine::Resources resources(root.Path());
    for (const Case& c : cases) {
        engine::LogCapture capture;
        const std::string path = c.file;
        const bool loaded = path.starts_with("Ships") ? resources.Load<ShipTemplates>(path) != nullptr
                            : path.starts_with("Weapons")
                                ? resources.Load<WeaponTemplates>(path) != nullptr
                                : resources.Load<engine::Template<game::ProjectileTemplate>>(path) != nullptr;
        EXPECT_FALSE(loaded) << c.file;
        ASSERT_EQ(capture.Entries().size(), 1u) << c.file;
        const std::string& line = capture.Entries()[0].Message;
        EXPECT_NE(line.find(c.file), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("\"") + c.field), std::string::npos) << line;
    }
    EXPECT_NE(resources.Load<engine::Template<game::ProjectileTemplate>>("Shots/Bolt"), nullptr);
}

}  // namespace
}  // namespace ships_test
