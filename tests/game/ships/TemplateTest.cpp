/*
 * Checks how ship, weapon, projectile and explosion templates are read from JSON, what happens to
 * bad values, and whether the objects built from them match their data. The first tests use the
 * game's own resources, or a changed copy of one shipped template. The later ones write a small
 * resource tree into a temporary folder and point a fresh Resources at it, so a single wrong field
 * is what makes each file fail. A LogCapture is opened before the load it watches, and its lines
 * are then compared with the expected file and field. The last test runs the same kind of errors
 * through the catalogue, which has to carry on with the entries that remain.
 */
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ShipScene.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/VectorImage.h"
#include "engine/resources/Resources.h"
#include "game/ExplosionTemplate.h"
#include "game/GameInfo.h"
#include "game/ProjectileArea.h"
#include "game/Weapon.h"

namespace ships_test {
namespace {

using ShipTemplates = engine::Template<game::ShipTemplate>;
using WeaponTemplates = engine::Template<game::WeaponTemplate>;

// Adds nothing to ShipScene; the separate type gives these tests their own suite name in gtest.
class ShipsTemplates : public ShipScene {};

TEST_F(ShipsTemplates, ShippedContentLoadsCleanlyWithTheStarterItemsFirst) {
    // Opened before the first load, since the checks below rely on it having seen every line the
    // loads log.
    engine::LogCapture capture;
    engine::Resources resources(game::GameInfo::ResourcesFolder());  // fresh: nothing cached yet
    // The checks on index 0 further down depend on the order LoadAll returns. The starter files
    // carry the prefix 00_, so renaming or renumbering them can break this test without any change
    // to the code.
    const auto ships = resources.LoadAll<ShipTemplates>("Ships");
    const auto weapons = resources.LoadAll<WeaponTemplates>("Weapons");
    // Each captured line becomes a failure of its own with the line as its text. ADD_FAILURE does
    // not stop the test, so one run reports every broken file.
    for (const auto& entry : capture.Entries()) ADD_FAILURE() << entry.Message;
    // ASSERT instead of EXPECT, because element 0 of both lists is read next and an empty list
    // would be read out of bounds.
    ASSERT_GE(ships.size(), 6u);
    ASSERT_GE(weapons.size(), 8u);
    EXPECT_EQ(ships[0]->Data().displayName, "Sparrow");
    EXPECT_EQ(ships[0]->Data().price, 0);
    EXPECT_EQ(weapons[0]->Data().DisplayName, "Pulse Blaster");
    EXPECT_EQ(weapons[0]->Data().Price, 0);

    // Ships and weapons share one set because ownership is stored under the display name: a ship
    // and a weapon with the same name would share one saved key. insert().second is false when the
    // name is already there.
    std::set<std::string> names;
    for (const auto* ship : ships) EXPECT_TRUE(names.insert(ship->Data().displayName).second);
    for (const auto* weapon : weapons) EXPECT_TRUE(names.insert(weapon->Data().DisplayName).second);

    // Icons are sprite names the menus resolve later; a typo would only show as a blank tile.
    std::vector<std::string> icons;
    for (const auto* ship : ships) icons.push_back(ship->Data().icon);
    for (const auto* weapon : weapons) icons.push_back(weapon->Data().Icon);
    // An icon is a path relative to the resource root, without its extension. The file is loaded
    // here directly, so a missing or unreadable one fails with the icon's name.
    for (const std::string& icon : icons)
        EXPECT_TRUE(engine::VectorImage::Load(resources.Root() / (icon + ".json")).has_value()) << icon;
    // The same capture is still open, so this second pass also reports what was logged while the
    // icons loaded.
    for (const auto& entry : capture.Entries()) ADD_FAILURE() << entry.Message;
}

// Every projectile behaviour, a vertical weapon, a spinning one and several cannons per side.
TEST_F(ShipsTemplates, ShippedWeaponsCoverEveryBehaviour) {
    // Each flag is OR-ed over the whole weapon list, so a behaviour counts as covered once a
    // single weapon has it, and different weapons may cover different flags.
    bool wave = false, homing = false, gravity = false, pivot = false, grow = false;
    bool vertical = false, spinning = false, multiCannon = false;
    for (const auto* entry : engine::Resources::Current().LoadAll<WeaponTemplates>("Weapons")) {
        const game::WeaponTemplate& weapon = entry->Data();
        const game::ProjectileTemplate& shot = weapon.projPrefab->Data();
        wave |= shot.waveAmplitude != 0.0f;
        // Power and distance both have to be positive. A shot with homing power 2 but distance 0
        // would not count as homing here, and gravity follows the same rule.
        homing |= shot.homingPower > 0.0f && shot.homingDistance > 0.0f;
        gravity |= shot.gravityPower > 0.0f && shot.gravityDistance > 0.0f;
        // A pivot mesh that stands still does not count: the shot needs both the mesh and a
        // rotation speed, which may be negative.
        pivot |= shot.pivotMesh != nullptr && shot.rotationSpeed != 0.0f;
        grow |= shot.maxScaleTime > 0.0f;
        vertical |= weapon.VerticalShoot;
        spinning |= weapon.rotationSpeed != 0.0f;
        // Both sides need two cannons. A weapon with three on the left and one on the right would
        // leave the flag as it was.
        multiCannon |= weapon.leftCannons.size() >= 2 && weapon.rightCannons.size() >= 2;
    }
    EXPECT_TRUE(wave && homing && gravity && pivot && grow);
    EXPECT_TRUE(vertical && spinning && multiCannon);
}

TEST_F(ShipsTemplates, HitColliderAndMarkerFollowTheHitboxRadius) {
    // Data() is copied into a local, so changing the radius leaves the cached shipped template
    // alone for other tests.
    game::ShipTemplate data = ShipEntry("Ships/00_Sparrow").Data();
    data.hitboxRadius = 0.25f;
    // A Template pairs the data with the function that builds the object, so a test can make a
    // ship from edited numbers without writing a file.
    const ShipTemplates custom(data, &game::ShipTemplate::Build);
    game::Ship& ship = *custom.Instantiate().GetComponent<game::Ship>();

    EXPECT_FLOAT_EQ(ship.sphereCollider->Radius(), 0.25f);
    EXPECT_TRUE(ship.sphereCollider->IsTrigger());
    EXPECT_EQ(ship.sphereCollider->gameObject().Tag(), "Ship");
    // The marker is scaled by the diameter while the collider takes the radius: 0.25 * 2 = 0.5 on
    // each axis. Changing one without the other would make the drawn hitbox differ from the one
    // that is hit.
    EXPECT_EQ(ship.hitbox->transform().LocalScale(), glm::vec3(0.5f));
    // The area must exist before its links are checked. It has to point back to this ship and be
    // parented to it, so that it moves along with the ship.
    ASSERT_NE(ship.projArea, nullptr);
    EXPECT_EQ(ship.projArea->ship, &ship);
    EXPECT_EQ(ship.projArea->transform().Parent(), &ship.transform());
}

TEST_F(ShipsTemplates, CannonCountAddsBothSides) {
    game::WeaponTemplate data =
        engine::Resources::Current().Load<WeaponTemplates>("Weapons/00_PulseBlaster")->Data();
    // The sides are uneven on purpose: 2 + 1 = 3, whereas doubling the left side would give 4 and
    // doubling the right side 2.
    data.leftCannons.assign(2, game::CannonPlacement{});
    data.rightCannons.assign(1, game::CannonPlacement{});
    EXPECT_EQ(data.CannonCount(), 3);

    const WeaponTemplates custom(data, &game::WeaponTemplate::Build);
    // The built weapon has to report the same count as its data, which shows that Build made one
    // cannon for each placement.
    const game::Weapon& weapon = *custom.Instantiate().GetComponent<game::Weapon>();
    EXPECT_EQ(weapon.CannonCount(), 3);
    // Index 1 is the second left cannon, so this also checks that cannons after the first are
    // parented to the weapon.
    EXPECT_EQ(weapon.leftCannons[1]->Parent(), &weapon.transform());
}

// A broken file is one error line naming the file and the field, and is left out.
TEST_F(ShipsTemplates, BadFilesAreOneErrorLineEachAndLeftOut) {
    // The file is a resource path without .json, used both to write the file and to load it. The
    // field is the name the error line must contain.
    struct Case {
        const char* file;
        const char* json;
        const char* field;
    };
    // The cases cover a missing field, a wrong type, a zero where a positive number is needed, and
    // references to files that do not exist. In 03_Dizzy the frequency of 0 stands beside an
    // amplitude of 1; Shots/Bolt leaves both out and still loads.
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
        // std::ofstream does not create folders, so the parent has to exist before the file is
        // opened. The stream is a temporary and closes at the end of its statement, which leaves
        // the file complete for the loads that follow.
        std::filesystem::create_directories((root.Path() / file).parent_path());
        std::ofstream(root.Path() / (file + ".json")) << text;
    };
    // The mesh, explosion and shot that the cases refer to are valid. Without them a ship case
    // would also fail on its references, and the single error line could name another field.
    write("Meshes/Hull", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [[0,1,2]]})");
    write("Fx/Boom", R"({"type": "ExplosionTemplate"})");
    write("Shots/Bolt", R"({"type": "ProjectileTemplate", "Speed": 3, "Cooldown": 1, "Damage": 1,
        "mesh": "Meshes/Hull"})");
    for (const Case& c : cases) write(c.file, c.json);

    engine::Resources resources(root.Path());
    for (const Case& c : cases) {
        // A new capture for each case, so that the count of one line belongs to this file alone.
        engine::LogCapture capture;
        const std::string path = c.file;
        // The folder at the start of the path decides which template type is asked for; whatever
        // is neither a ship nor a weapon is loaded as a projectile.
        const bool loaded = path.starts_with("Ships") ? resources.Load<ShipTemplates>(path) != nullptr
                            : path.starts_with("Weapons")
                                ? resources.Load<WeaponTemplates>(path) != nullptr
                                : resources.Load<engine::Template<game::ProjectileTemplate>>(path) != nullptr;
        EXPECT_FALSE(loaded) << c.file;
        // ASSERT protects the access to entry 0 below. It also fails when a file logs a second,
        // follow-up error.
        ASSERT_EQ(capture.Entries().size(), 1u) << c.file;
        const std::string& line = capture.Entries()[0].Message;
        EXPECT_NE(line.find(c.file), std::string::npos) << line;
        // Only the opening quote is part of the search, so an error naming an element, such as
        // "leftCannons[0]", would match the field leftCannons too.
        EXPECT_NE(line.find(std::string("\"") + c.field), std::string::npos) << line;
    }
    // A valid shot in the same folder as two rejected ones still loads, so one bad file does not
    // spoil its neighbours.
    EXPECT_NE(resources.Load<engine::Template<game::ProjectileTemplate>>("Shots/Bolt"), nullptr);
}

// Every authored number has a playable range: a value outside it (too large for a float, negative
// damage, a division by nearly nothing, thousands of cannons) is one error line naming the file
// and the field, and that template is left out.
TEST_F(ShipsTemplates, OutOfRangeNumbersAreOneErrorLineEachAndLeftOut) {
    using nlohmann::json;
    // The four base objects are valid as they stand, and each case changes just what it is about.
    // A new required field has to be added here, or the cases would fail for the wrong reason.
    const json ship = {{"type", "ShipTemplate"},
                       {"displayName", "A"},
                       {"description", ""},
                       {"icon", ""},
                       {"hp", 100},
                       {"speed", 4},
                       {"dmgMult", 1},
                       {"price", 0},
                       {"explosion", "Fx/Boom"},
                       {"mesh", "Meshes/Hull"}};
    const json weapon = {{"type", "WeaponTemplate"},
                         {"DisplayName", "W"},
                         {"Description", ""},
                         {"Icon", ""},
                         {"Price", 5},
                         {"projPrefab", "Shots/Bolt"},
                         {"leftCannons", json::array({json::object()})}};
    const json shot = {{"type", "ProjectileTemplate"},
                       {"Speed", 3},
                       {"Cooldown", 1},
                       {"Damage", 1},
                       {"mesh", "Meshes/Hull"}};
    const json boom = {{"type", "ExplosionTemplate"}};
    struct Case {
        const char* file;
        // A reference to one of the base objects above, which have to outlive the cases.
        const json& base;
        json patch;
        const char* field;  // as the error line names it
    };
    // Most cases break one field with a number that is valid JSON but out of range; 1e39, for
    // example, is above the largest float, about 3.4e38. 05_Wobble sets two fields, an amplitude
    // of 20 and a speed of 45, and expects the error to name Speed. Array fields are reported with
    // their index, so the fourth colour component is hitboxColor[3].
    const Case cases[] = {
        {"Ships/00_HugeHp", ship, {{"hp", 1e39}}, "hp"},
        {"Ships/01_NoHp", ship, {{"hp", 0}}, "hp"},
        {"Ships/02_Rocket", ship, {{"speed", 25}}, "speed"},
        {"Ships/03_Healer", ship, {{"dmgMult", -1}}, "dmgMult"},
        {"Ships/04_Harmless", ship, {{"dmgMult", 0}}, "dmgMult"},
        {"Ships/05_Priceless", ship, {{"price", 2000000000}}, "price"},
        {"Ships/06_Wanderer", ship, {{"maxPosX", 100}}, "maxPosX"},
        {"Ships/07_Speck", ship, {{"hitboxRadius", 1e-30}}, "hitboxRadius"},
        {"Ships/08_Glow", ship, {{"hitboxColor", {1, 1, 1, 2}}}, "hitboxColor[3]"},
        {"Weapons/00_Whirl", weapon, {{"rotationSpeed", 1e39}}, "rotationSpeed"},
        {"Weapons/01_Refund", weapon, {{"Price", -1}}, "Price"},
        {"Weapons/03_FarMuzzle",
         weapon,
         {{"leftCannons", json::array({{{"position", {0, 0, 1e30}}}})}},
         "leftCannons[0].position[2]"},
        {"Weapons/04_Twisted",
         weapon,
         {{"rightCannons", json::array({{{"rotation", {1e39, 0, 0}}}})}},
         "rightCannons[0].rotation[0]"},
        {"Shots/00_Medic", shot, {{"Damage", -10}}, "Damage"},
        {"Shots/01_Dud", shot, {{"Damage", 0}}, "Damage"},
        {"Shots/02_Gatling", shot, {{"Cooldown", 1e-30}}, "Cooldown"},
        {"Shots/03_Forever", shot, {{"lifetime", 1e39}}, "lifetime"},
        {"Shots/04_Magnet", shot, {{"gravityPower", 1e6}}, "gravityPower"},
        {"Shots/05_Wobble", shot, {{"waveAmplitude", 20}, {"Speed", 45}}, "Speed"},
        {"Shots/06_Dot", shot, {{"colliderRadius", -1}}, "colliderRadius"},
        {"Shots/07_Shrink", shot, {{"maxScaleTime", -2}}, "maxScaleTime"},
        {"Fx/00_Storm", boom, {{"burst", 1000000}}, "burst"},
        {"Fx/01_Ember", boom, {{"startLifetime", {0.4, 1e39}}}, "startLifetime[1]"},
        {"Fx/02_Ghost", boom, {{"endColor", {1, 0, 0, -1}}}, "endColor[3]"},
    };
    // Ten thousand cannons, every one of them fine on its own.
    json crowd = weapon;
    // With no faulty element to point at, the error has to name the list itself, leftCannons,
    // without an index.
    crowd["leftCannons"] = json::array();
    for (int i = 0; i < 10000; ++i) crowd["leftCannons"].push_back(json::object());

    testing_support::TempFolder root;
    const auto write = [&](const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root.Path() / file).parent_path());
        std::ofstream(root.Path() / (file + ".json")) << text;
    };
    write("Meshes/Hull", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [[0,1,2]]})");
    // The explosion and shot bases are written out unpatched, so they serve both as valid targets
    // for references and as the starting point of the patched cases.
    write("Fx/Boom", boom.dump());
    write("Shots/Bolt", shot.dump());
    write("Weapons/05_Crowd", crowd.dump());
    for (const Case& c : cases) {
        json file = c.base;
        // merge_patch replaces the named fields and keeps the others, but swaps an array as a
        // whole: patching leftCannons drops the base's single cannon instead of adding to it. It
        // works on a copy, so the base stays valid for the next case.
        file.merge_patch(c.patch);
        write(c.file, file.dump());
    }

    engine::Resources resources(root.Path());
    const auto loads = [&](const std::string& path) {
        if (path.starts_with("Ships")) return resources.Load<ShipTemplates>(path) != nullptr;
        if (path.starts_with("Weapons")) return resources.Load<WeaponTemplates>(path) != nullptr;
        if (path.starts_with("Shots"))
            return resources.Load<engine::Template<game::ProjectileTemplate>>(path) != nullptr;
        return resources.Load<engine::Template<game::ExplosionTemplate>>(path) != nullptr;
    };
    // The crowded weapon has no Case of its own, so files and fields are gathered into pairs and
    // run through one loop.
    std::vector<std::pair<std::string, std::string>> expected;
    for (const Case& c : cases) expected.emplace_back(c.file, c.field);
    expected.emplace_back("Weapons/05_Crowd", "leftCannons");
    std::map<std::string, std::string> lines;
    for (const auto& [file, field] : expected) {
        engine::LogCapture capture;
        EXPECT_FALSE(loads(file)) << file;
        ASSERT_EQ(capture.Entries().size(), 1u) << file;
        // The line is kept under its file name as well, because the capture ends with this
        // iteration and the exact texts are compared after the loop.
        const std::string& line = lines[file] = capture.Entries()[0].Message;
        // Here the closing quote and the colon are matched too, so the field must be exact:
        // "hitboxColor" would not pass for "hitboxColor[3]".
        EXPECT_NE(line.find(file + ".json: field \"" + field + "\": "), std::string::npos) << line;
    }
    // One message shape, its bounds written out plainly.
    EXPECT_EQ(lines["Ships/04_Harmless"],
              "Ships/04_Harmless.json: field \"dmgMult\": must be from 0.1 to 10");
    // 2000000000 still fits a 32-bit int, so this case tests the price limit and not an overflow.
    // The bound is printed as 1000000, without an exponent.
    EXPECT_EQ(lines["Ships/05_Priceless"],
              "Ships/05_Priceless.json: field \"price\": must be from 0 to 1000000");
    // The unpatched shot loads, which shows that the shot cases failed because of their patches.
    EXPECT_TRUE(loads("Shots/Bolt"));
}

// The catalogue loads what is left: a rejected entry is named by its file, a weapon whose shot was
// rejected goes with it, and the starter items are what remains first.
TEST_F(ShipsTemplates, CatalogueLeavesOutOfRangeEntriesOutAndNamesTheirFiles) {
    testing_support::TempFolder root;
    const auto write = [&](const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root.Path() / file).parent_path());
        std::ofstream(root.Path() / (file + ".json")) << text;
    };
    // These fragments have no braces; each write below adds them together with the fields that
    // differ, such as the name and hp.
    const std::string shipFields = R"("type": "ShipTemplate", "description": "", "icon": "", "speed": 4,
        "dmgMult": 1, "price": 0, "explosion": "Fx/Boom", "mesh": "Meshes/Hull")";
    const std::string weaponFields = R"("type": "WeaponTemplate", "Description": "", "Icon": "", "Price": 0,
        "leftCannons": [{}])";
    write("Meshes/Hull", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [[0,1,2]]})");
    write("Fx/Boom", R"({"type": "ExplosionTemplate"})");
    const std::string shotFields =
        R"("type": "ProjectileTemplate", "Speed": 3, "Cooldown": 1, "mesh": "Meshes/Hull")";
    write("Shots/Bolt", "{" + shotFields + R"(, "Damage": 1})");
    // The only wrong value among the shots. The Healer weapon is valid apart from its reference to
    // this file, so its rejection can only come from the shot.
    write("Shots/Medic", "{" + shotFields + R"(, "Damage": -5})");
    write("Ships/00_Glass", "{" + shipFields + R"(, "displayName": "Glass", "hp": 1e39})");
    write("Ships/01_Sparrow", "{" + shipFields + R"(, "displayName": "Sparrow", "hp": 100})");
    write("Weapons/00_Healer",
          "{" + weaponFields + R"(, "DisplayName": "Healer", "projPrefab": "Shots/Medic"})");
    write("Weapons/01_Pulse",
          "{" + weaponFields + R"(, "DisplayName": "Pulse", "projPrefab": "Shots/Bolt"})");

    engine::Resources resources(root.Path());
    // Opened after the files are written and before the catalogue loads them, so the three lines
    // counted below come from that load.
    engine::LogCapture capture;
    catalogue->LoadFromFolders(resources);
    ASSERT_EQ(catalogue->Ships.size(), 1u);
    // 00_Glass sorts before 01_Sparrow but is rejected, so Sparrow moves up to index 0 and becomes
    // the starter.
    EXPECT_EQ(catalogue->Ships[0]->Data().displayName, "Sparrow");
    ASSERT_EQ(catalogue->Weapons.size(), 1u);
    EXPECT_EQ(catalogue->Weapons[0]->Data().DisplayName, "Pulse");
    // One ship and one weapon are enough for the catalogue to count as usable, even though other
    // entries were rejected.
    EXPECT_TRUE(catalogue->IsUsable());
    std::vector<std::string> lines;
    for (const auto& entry : capture.Entries()) lines.push_back(entry.Message);
    // The order is fixed: the ship comes first, and then the shot before its weapon, because
    // loading the weapon loads the shot it refers to. The size is asserted because three elements
    // are read next.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Ships/00_Glass.json: field \"hp\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Shots/Medic.json: field \"Damage\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("Weapons/00_Healer.json: field \"projPrefab\""), std::string::npos) << lines[2];
}

}  // namespace
}  // namespace ships_test
