/*
 * Guards the vector rasteriser against unnoticed changes by hashing the pixels it paints and
 * comparing the hash with a stored one. One test loads pictures from the resources folder and
 * paints them at their own size or at a given one; another builds pictures in code for shapes
 * those files lack. Both send their surfaces through the same checksum, and on a mismatch both
 * print the table entry that the new pixels would need. Since raw bytes are hashed, the stored
 * values depend on the surface's byte layout as well as on the picture. The last test stores no
 * hash: it feeds in coordinates too large for a float and looks at a single pixel.
 */
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <SDL_surface.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/VectorImage.h"
#include "game/GameInfo.h"

using namespace engine;

namespace {

// FNV-1a over the visible bytes of every row, so any changed pixel changes it.
std::uint64_t Checksum(const SDL_Surface& surface) {
    // The standard 64-bit FNV starting value, which is also the result for a surface without
    // pixels. The multiplication below wraps modulo 2^64, which is well defined for unsigned
    // numbers. As the multiplier is odd, no step loses information, so changing a single byte
    // always changes the result.
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < surface.h; ++y) {
        // Rows are found through the pitch because a surface may pad them. The casts come before
        // the product so that it is computed as std::size_t and not as int.
        const auto* row =
            static_cast<const Uint8*>(surface.pixels) + std::size_t(y) * std::size_t(surface.pitch);
        // Stops after w * 4 bytes, leaving out the padding, whose content is not part of the
        // picture. This relies on four bytes per pixel, and it includes alpha, so a change in
        // transparency alone also shows. The size itself is not mixed in.
        for (std::size_t i = 0; i < std::size_t(surface.w) * 4; ++i)
            hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

// One line of the table below. Its members are plain enough for the whole table to be constexpr,
// so the picture is a character pointer and not a std::string.
struct Recorded {
    const char* Picture;   // under the resources folder
    // As zero marks the picture's own size, an actual 0x0 painting cannot be recorded.
    glm::ivec2 PixelSize;  // {0, 0}: the picture's own size
    // The checksum of the whole painted surface, written with 16 hex digits as the failure message
    // prints it.
    std::uint64_t Pixels;
};

// Recorded from the rasteriser as it was before it was made fast; any change to how a picture
// is painted shows up here. When a picture itself is redrawn, record its new line.
constexpr Recorded RECORDED[] = {
    {"Avatar/Pictures/alien_cyclops.json", {0, 0}, 0x1df8c1da87f02f0bull},
    {"Avatar/Pictures/alien_cyclops.json", {96, 64}, 0x107cf46cf495433full},
    {"Avatar/Pictures/alien_green.json", {0, 0}, 0x927d8e3c099cba6bull},
    {"Avatar/Pictures/alien_green.json", {96, 64}, 0x272710727c977ffbull},
    {"Avatar/Pictures/astronaut.json", {0, 0}, 0xf1fe857d1c1fd41dull},
    {"Avatar/Pictures/astronaut.json", {96, 64}, 0xe9b0a411df3c13c1ull},
    {"Avatar/Pictures/captain_nova.json", {0, 0}, 0x3f61ffd11cda7600ull},
    {"Avatar/Pictures/captain_nova.json", {96, 64}, 0xae860efe80042683ull},
    {"Avatar/Pictures/cyborg.json", {0, 0}, 0xe4d1c2ac13f73e0aull},
    {"Avatar/Pictures/cyborg.json", {96, 64}, 0x894dd2e1231bfdfaull},
    {"Avatar/Pictures/drone_eye.json", {0, 0}, 0xd1a1a5c1257081f7ull},
    {"Avatar/Pictures/drone_eye.json", {96, 64}, 0xec03836b1bc4de57ull},
    {"Avatar/Pictures/fox_pilot.json", {0, 0}, 0xd7618e86531a254full},
    {"Avatar/Pictures/fox_pilot.json", {96, 64}, 0x7ce6ebd1b8d003efull},
    {"Avatar/Pictures/frame_bronze.json", {0, 0}, 0x7b9efc61ee439c36ull},
    {"Avatar/Pictures/frame_bronze.json", {120, 80}, 0xd1ad4bd2093b77a7ull},
    {"Avatar/Pictures/frame_chevron.json", {0, 0}, 0x6fc93d6f7ddf513full},
    {"Avatar/Pictures/frame_chevron.json", {120, 80}, 0xd0a0c62ff1031c2aull},
    {"Avatar/Pictures/frame_circuit.json", {0, 0}, 0xc635ebf5a066d275ull},
    {"Avatar/Pictures/frame_circuit.json", {120, 80}, 0x2897c56c14919b01ull},
    {"Avatar/Pictures/frame_crystal.json", {0, 0}, 0xa6ea9e4e43dc0e03ull},
    {"Avatar/Pictures/frame_crystal.json", {120, 80}, 0x2c27b3f3fb3682beull},
    {"Avatar/Pictures/frame_flame.json", {0, 0}, 0x9ac77dd9b94c9e00ull},
    {"Avatar/Pictures/frame_flame.json", {120, 80}, 0xe73f5638fab14b17ull},
    {"Avatar/Pictures/frame_gold.json", {0, 0}, 0x489963104f80f30aull},
    {"Avatar/Pictures/frame_gold.json", {120, 80}, 0xd2da9721bba12a18ull},
    {"Avatar/Pictures/frame_hazard.json", {0, 0}, 0x1da0a36920afee90ull},
    {"Avatar/Pictures/frame_hazard.json", {120, 80}, 0x52c46fc5a93d3247ull},
    {"Avatar/Pictures/frame_ice.json", {0, 0}, 0x41331a29dff0a3c7ull},
    {"Avatar/Pictures/frame_ice.json", {120, 80}, 0xa9cdc131886fdbc3ull},
    {"Avatar/Pictures/frame_laurel.json", {0, 0}, 0x6665f45a2f8db5ddull},
    {"Avatar/Pictures/frame_laurel.json", {120, 80}, 0xcc70a08b925aafaaull},
    {"Avatar/Pictures/frame_neon.json", {0, 0}, 0xbcf64c200cc63875ull},
    {"Avatar/Pictures/frame_neon.json", {120, 80}, 0xfaea18ea40839415ull},
    {"Avatar/Pictures/frame_star.json", {0, 0}, 0xf94620a967ecce35ull},
    {"Avatar/Pictures/frame_star.json", {120, 80}, 0x8b4350ba9835abb2ull},
    {"Avatar/Pictures/frame_steel.json", {0, 0}, 0x659a7f6827f27ef9ull},
    {"Avatar/Pictures/frame_steel.json", {120, 80}, 0x69b543f365fdaedbull},
    {"Avatar/Pictures/knight_mech.json", {0, 0}, 0x7435ecf7aab3ffb6ull},
    {"Avatar/Pictures/knight_mech.json", {96, 64}, 0xd2622f339536dde6ull},
    {"Avatar/Pictures/lizard_pilot.json", {0, 0}, 0x21614d74e6bc0653ull},
    {"Avatar/Pictures/lizard_pilot.json", {96, 64}, 0xc7ad875ab717c32full},
    {"Avatar/Pictures/ninja_pilot.json", {0, 0}, 0x632cfd72d15994acull},
    {"Avatar/Pictures/ninja_pilot.json", {96, 64}, 0x71e003125431d6b9ull},
    {"Avatar/Pictures/octo_alien.json", {0, 0}, 0x448e72af7c0b095bull},
    {"Avatar/Pictures/octo_alien.json", {96, 64}, 0x27e4985e62b935deull},
    {"Avatar/Pictures/pilot_ace.json", {0, 0}, 0xad12acf55805c26eull},
    {"Avatar/Pictures/pilot_ace.json", {96, 64}, 0x773c4fab1929cc28ull},
    {"Avatar/Pictures/pilot_night.json", {0, 0}, 0x8f4d8f2542500345ull},
    {"Avatar/Pictures/pilot_night.json", {96, 64}, 0x4a0d6de4a4d6b805ull},
    {"Avatar/Pictures/pilot_rookie.json", {0, 0}, 0x9665d7625ad2eb58ull},
    {"Avatar/Pictures/pilot_rookie.json", {96, 64}, 0x0af29867cfe74d18ull},
    {"Avatar/Pictures/pirate_captain.json", {0, 0}, 0xa9a32484e5d9c39bull},
    {"Avatar/Pictures/pirate_captain.json", {96, 64}, 0x0519fc79b058ef3eull},
    {"Avatar/Pictures/robot_boxy.json", {0, 0}, 0xab4409f60f97a5e5ull},
    {"Avatar/Pictures/robot_boxy.json", {96, 64}, 0xdf7fdad2f2647e57ull},
    {"Avatar/Pictures/robot_dome.json", {0, 0}, 0x0e28c0eef3a55c21ull},
    {"Avatar/Pictures/robot_dome.json", {96, 64}, 0x6509a317cc3ff307ull},
    {"Avatar/Pictures/star_spirit.json", {0, 0}, 0x9abf94d88faf1462ull},
    {"Avatar/Pictures/star_spirit.json", {96, 64}, 0xbdc9061a41fe351aull},
    {"FakeAds/Pictures/GemCascade.json", {0, 0}, 0xc212a77bea73ca8eull},
    {"FakeAds/Pictures/NebulaDrift.json", {0, 0}, 0x98860d5789f8502dull},
    {"FakeAds/Pictures/RocketChef.json", {0, 0}, 0xdfc1c45b47ad2f2eull},
    {"FakeAds/Pictures/TinyFarm.json", {0, 0}, 0xac07afb825a0e90full},
    {"NavBar/Cart.json", {0, 0}, 0x0ebbf357fe518edeull},
    {"NavBar/Cart.json", {72, 48}, 0xf3b8a84bdf81790eull},
    {"NavBar/Gear.json", {0, 0}, 0xd0a11e5f12fb7f60ull},
    {"NavBar/Gear.json", {72, 48}, 0xed53cda9649e3025ull},
    {"NavBar/Play.json", {0, 0}, 0x396f87ef11931985ull},
    {"NavBar/Play.json", {72, 48}, 0x87fa91a5e9ec9335ull},
    {"Offers/Icons/Credit.json", {0, 0}, 0xa0b8ba62f896aacaull},
    {"Offers/Icons/Credit.json", {96, 64}, 0x95f927f7926bdd55ull},
    {"Offers/Icons/Crystal.json", {0, 0}, 0x2a205e0eb5987835ull},
    {"Offers/Icons/Crystal.json", {96, 64}, 0xad9367e0f79cbb23ull},
    {"Offers/Icons/Video.json", {0, 0}, 0xf2213edd186d66b7ull},
    {"Offers/Icons/Video.json", {96, 64}, 0x207de1bc7a0fc841ull},
    {"Offers/Pictures/BountyStar.json", {0, 0}, 0x23b28b50cc514b14ull},
    {"Offers/Pictures/BountyStar.json", {96, 64}, 0x32a2cf585e479e06ull},
    {"Offers/Pictures/Broadcast.json", {0, 0}, 0x26016b87f7af6411ull},
    {"Offers/Pictures/Broadcast.json", {96, 64}, 0x4af67c550e8a885bull},
    {"Offers/Pictures/CoinStack.json", {0, 0}, 0x2f9ad954cbb676e3ull},
    {"Offers/Pictures/CoinStack.json", {96, 64}, 0x34d3a884ff1d9ff4ull},
    {"Offers/Pictures/CoinTowers.json", {0, 0}, 0xc6aa4885b4a30ef8ull},
    {"Offers/Pictures/CoinTowers.json", {96, 64}, 0x2c6dbb7b8c2c4641ull},
    {"Offers/Pictures/CrystalCrate.json", {0, 0}, 0x0719babe99c96240ull},
    {"Offers/Pictures/CrystalCrate.json", {96, 64}, 0xcac86f0c427819c9ull},
    {"Offers/Pictures/CrystalPair.json", {0, 0}, 0x327c31a6d0d08e77ull},
    {"Offers/Pictures/CrystalPair.json", {96, 64}, 0xf58cb4d493e98099ull},
    {"Offers/Pictures/CrystalPile.json", {0, 0}, 0xdb9348380b8ebfb0ull},
    {"Offers/Pictures/CrystalPile.json", {96, 64}, 0x39204fee27f755a9ull},
    {"Offers/Pictures/CrystalTrio.json", {0, 0}, 0xdd03ce9ad6bf8515ull},
    {"Offers/Pictures/CrystalTrio.json", {96, 64}, 0xa7fbd6001cabf19eull},
    {"Offers/Pictures/Gift.json", {0, 0}, 0x3b1fe85a9084987full},
    {"Offers/Pictures/Gift.json", {96, 64}, 0x60f2fa2415fc6c1dull},
    {"Offers/Pictures/SupplyChest.json", {0, 0}, 0x2b3b6606423e1428ull},
    {"Offers/Pictures/SupplyChest.json", {96, 64}, 0xeb97c7399be38f75ull},
    {"Offers/Pictures/TreasureChest.json", {0, 0}, 0xe074e49a670ce3d6ull},
    {"Offers/Pictures/TreasureChest.json", {96, 64}, 0x7663ae5fc513aaf0ull},
    {"Ships/Icons/00_Sparrow.json", {0, 0}, 0xc3a9c0aac038177full},
    {"Ships/Icons/00_Sparrow.json", {96, 64}, 0x28db56195274e0ebull},
    {"Ships/Icons/01_Wasp.json", {0, 0}, 0x6fa8a7825079de1aull},
    {"Ships/Icons/01_Wasp.json", {96, 64}, 0xfe7148273f9e14f6ull},
    {"Ships/Icons/02_Bulwark.json", {0, 0}, 0xf0d6ba500c7e8f14ull},
    {"Ships/Icons/02_Bulwark.json", {96, 64}, 0xe7bd88a4cf341fc4ull},
    {"Ships/Icons/03_Kestrel.json", {0, 0}, 0xa4f2fd67ce99f27bull},
    {"Ships/Icons/03_Kestrel.json", {96, 64}, 0xce9441c1dfcc8e4cull},
    {"Ships/Icons/04_Manta.json", {0, 0}, 0x104557dab6539302ull},
    {"Ships/Icons/04_Manta.json", {96, 64}, 0x77d1faf0e770eb9cull},
    {"Ships/Icons/05_Corsair.json", {0, 0}, 0xe2445f70311d66d2ull},
    {"Ships/Icons/05_Corsair.json", {96, 64}, 0xbb85b163f11e1af6ull},
    {"Ships/Icons/06_Leviathan.json", {0, 0}, 0xbd0abd1d0c73437eull},
    {"Ships/Icons/06_Leviathan.json", {96, 64}, 0x75a17a89464b469cull},
    {"Weapons/Icons/00_PulseBlaster.json", {0, 0}, 0x8f3bc687ec5dc775ull},
    {"Weapons/Icons/00_PulseBlaster.json", {96, 64}, 0xb6e0b3c4697f6aa1ull},
    {"Weapons/Icons/01_TwinWave.json", {0, 0}, 0x54cc5c1e4cb47d3dull},
    {"Weapons/Icons/01_TwinWave.json", {96, 64}, 0x0decd50fe3e8d569ull},
    {"Weapons/Icons/02_SeekerPods.json", {0, 0}, 0x41f82d60695ab6b5ull},
    {"Weapons/Icons/02_SeekerPods.json", {96, 64}, 0xbc56d50e90c9f2ddull},
    {"Weapons/Icons/03_GravityWell.json", {0, 0}, 0x8cb22e3c81983439ull},
    {"Weapons/Icons/03_GravityWell.json", {96, 64}, 0x9f439ab14d5f5b51ull},
    {"Weapons/Icons/04_Shuriken.json", {0, 0}, 0x359a5846b0ee4ec5ull},
    {"Weapons/Icons/04_Shuriken.json", {96, 64}, 0xb18d9603971cc305ull},
    {"Weapons/Icons/05_NovaCannon.json", {0, 0}, 0x8513aeb50e051fe1ull},
    {"Weapons/Icons/05_NovaCannon.json", {96, 64}, 0x5d1f4e680d9ba41dull},
    {"Weapons/Icons/06_RailLance.json", {0, 0}, 0x1d40c3f3f7dbc795ull},
    {"Weapons/Icons/06_RailLance.json", {96, 64}, 0x873ffb57cf4d35b9ull},
    {"Weapons/Icons/07_VortexSpinner.json", {0, 0}, 0x8229b5f63202f301ull},
    {"Weapons/Icons/07_VortexSpinner.json", {96, 64}, 0x7e8d52ef9f055bd9ull},
    {"Weapons/Icons/08_ScatterStorm.json", {0, 0}, 0x7bff692fb3d2ed55ull},
    {"Weapons/Icons/08_ScatterStorm.json", {96, 64}, 0x3e135cce062f0789ull},
    {"Windows/Bolt.json", {0, 0}, 0xb8550051260b909cull},
    {"Windows/Bolt.json", {96, 64}, 0x94c9cb088330a2e9ull},
    {"Windows/Gear.json", {0, 0}, 0x671589fddbc18155ull},
    {"Windows/Gear.json", {96, 64}, 0x1897873f99ec353cull},
    {"Windows/Gift.json", {0, 0}, 0x3cf9a082032b7d29ull},
    {"Windows/Gift.json", {96, 64}, 0x6ed1e3b38018b1f5ull},
    {"Windows/Heart.json", {0, 0}, 0xac68e2451c408680ull},
    {"Windows/Heart.json", {96, 64}, 0x8559fdb3464f9436ull},
    {"Windows/Pass.json", {0, 0}, 0xc4fb11d71ed56334ull},
    {"Windows/Pass.json", {96, 64}, 0x2ec61ac79462549bull},
    {"Windows/Snowflake.json", {0, 0}, 0x90a693409c59a0c8ull},
    {"Windows/Snowflake.json", {96, 64}, 0xaf3490678203c28aull},
    {"Windows/Trophy.json", {0, 0}, 0xc5b243a15f6efa49ull},
    {"Windows/Trophy.json", {96, 64}, 0xdbb0828df93fc3a7ull},
};

// A picture that cannot be loaded or painted ends the test at once, while a differing checksum is
// only noted and the loop goes on. One run therefore lists every changed line, as long as all the
// pictures load.
TEST(VectorRasterizer, EveryPictureKeepsItsRecordedPixels) {
    const std::filesystem::path root = game::GameInfo::ResourcesFolder();
    for (const Recorded& recorded : RECORDED) {
        // Names the picture in the failures below, including those of the two assertions that
        // carry no message. The size is not part of the trace; only the checksum message shows it.
        SCOPED_TRACE(recorded.Picture);
        const std::optional<VectorImage> image = VectorImage::Load(root / recorded.Picture);
        ASSERT_TRUE(image);
        // The two calls are kept apart because {0, 0} is this table's own marker and must not
        // reach the rasteriser as a size.
        const SdlPtr<SDL_Surface> surface =
            recorded.PixelSize == glm::ivec2(0) ? image->Rasterize() : image->Rasterize(recorded.PixelSize);
        // The surface is dereferenced next, so a null one has to stop the test here.
        ASSERT_TRUE(surface);
        const std::uint64_t pixels = Checksum(*surface);
        // The message is built only on failure and is a complete table line, such as
        // {"Windows/Bolt.json", {0, 0}, 0xb8550051260b909cull}, ready to replace the old one.
        // Doubled braces print as single ones, and 016x keeps leading zeros, so 0x0af29867cfe74d18
        // does not lose a digit.
        EXPECT_EQ(pixels, recorded.Pixels)
            << fmt::format("    {{\"{}\", {{{}, {}}}, 0x{:016x}ull}},", recorded.Picture,
                           recorded.PixelSize.x, recorded.PixelSize.y, pixels);
    }
}

// What the files do not exercise: shapes off the canvas, overlapping see-through strokes,
// opposite windings, gradients at odd angles and the library's small built-in shapes.
VectorImage EdgeCases() {
    // Coordinates below are in the picture's own 64x48 units. The shapes overlap and several are
    // see-through, so their order is part of the recorded result: moving, adding or reordering one
    // calls for new "edges" checksums.
    VectorImage image({64, 48});
    // The circle spans x from -16 to 8, so most of it lies left of the canvas. Its stroke is
    // see-through, and the gradient's angle is negative.
    image.AddCircle({-4, 10}, 12, VectorPaint::Linear({1, 0, 0, 1}, {0, 0, 1, 0.5f}, -30))
        .WithStroke({0, 1, 0, 0.6f}, 3);
    // Reaches x = 80 and y = 60, past both the right and the bottom edge of the canvas.
    image.AddRoundedRect({40, 30, 40, 30}, 9, VectorPaint::Linear({1, 1, 0, 0.8f}, {0, 1, 1, 1}, 135));
    // The outline crosses itself: the edge from (10, 40) to (60, 5) meets the one from (62, 44) to
    // (5, 8), so parts of it wind in opposite directions. Fill and stroke are both see-through,
    // which makes an area that is painted twice, or left out, change the pixels.
    image
        .AddPolygon({{10, 40}, {60, 5}, {62, 44}, {5, 8}, {30, 47.5f}},
                    VectorPaint::Solid({0.3f, 0.2f, 0.9f, 0.7f}))
        .WithStroke({1, 1, 1, 0.5f}, 1.5f);
    // Smaller than a pixel at the picture's own size: it lies within pixel (20, 20) and covers 0.5
    // * 0.75 / 2 = 0.1875 of it, so it depends wholly on how partial coverage is worked out.
    image.AddPolygon({{20.25f, 20.25f}, {20.75f, 20.25f}, {20.5f, 21}}, VectorPaint::Solid({1, 1, 1, 1}));
    // The radius of 40 is far more than the rectangle can hold, as half its height is only 6. The
    // stroke is 6 wide, as much as that half height.
    image.AddRoundedRect({30, 2, 20, 12}, 40, VectorPaint::Linear({0, 0, 0, 1}, {1, 1, 1, 1}, 90))
        .WithStroke({0.5f, 0, 0.5f, 1}, 6, false);
    // Only 0.8 across and centred where four pixels meet, so each of them gets a small share.
    image.AddCircle({32, 24}, 0.4f, VectorPaint::Solid({1, 0, 1, 1}));
    return image;
}

// Every surface is painted first, under a name, and compared afterwards in one loop, so the names
// given here must match the keys of the map below letter by letter.
TEST(VectorRasterizer, EdgeCasesAndBuiltInShapesKeepTheirRecordedPixels) {
    const VectorImage edges = EdgeCases();
    std::vector<std::pair<std::string, SdlPtr<SDL_Surface>>> painted;
    painted.emplace_back("edges", edges.Rasterize());
    // The two directions change by different ratios, 100 / 64 = 1.5625 and 37 / 48, about 0.77, so
    // this size does not keep the picture's proportions.
    painted.emplace_back("edges 100x37", edges.Rasterize({100, 37}));
    // A strong reduction: one pixel stands for more than 9 units each way, which leaves the small
    // shapes above with only a tiny share of a pixel.
    painted.emplace_back("edges 7x5", edges.Rasterize({7, 5}));
    for (const int radius : {1, 2, 3, 6, 11, 24}) {
        // Two corners of the given radius plus one unit between them: radius 3 gives a side of 7.
        const float side = float(2 * radius + 1);
        VectorImage panel({side, side});
        panel.AddRoundedRect({0, 0, side, side}, float(radius), VectorPaint::Solid(glm::vec4(1.0f)));
        painted.emplace_back(fmt::format("panel {}", radius), panel.Rasterize());
        // One unit less than the panel, so the disc is exactly twice its radius across and touches
        // all four sides: radius 3 gives 6x6 with the centre at (3, 3). Its centre falls between
        // pixels, while the panel has a middle pixel.
        VectorImage disc({side - 1, side - 1});
        disc.AddCircle(glm::vec2(float(radius)), float(radius), VectorPaint::Solid(glm::vec4(1.0f)));
        painted.emplace_back(fmt::format("disc {}", radius), disc.Rasterize());
    }
    // Looked up by name, so the entries need not follow the order of painting. There are 15: three
    // for the edge cases, and a panel and a disc for each of the six radii.
    const std::map<std::string, std::uint64_t> recorded = {
        {"edges", 0x06667830ff9b4317ull},     {"edges 100x37", 0x177740d2f95a58baull},
        {"edges 7x5", 0x1201b5d34ef8b8dcull}, {"panel 1", 0x42f3dee9c8050751ull},
        {"disc 1", 0xa945ad67b9696c45ull},    {"panel 2", 0x8efedcfea46b8f11ull},
        {"disc 2", 0xc3f428a0d1bc1005ull},    {"panel 3", 0x6c43ad3eb0f38d31ull},
        {"disc 3", 0xcf6acf5f205e60a5ull},    {"panel 6", 0x49600e1c21a17f01ull},
        {"disc 6", 0x5ad8d5d972cdd155ull},    {"panel 11", 0xc020d0951408dfe1ull},
        {"disc 11", 0x09b5b36a554775c5ull},   {"panel 24", 0x1bfc5f75c7330ec1ull},
        {"disc 24", 0x73d81d40b2feb165ull},
    };
    // Runs over what was painted and not over the map, so a new picture without a recorded value
    // fails instead of being passed over.
    for (const auto& [name, surface] : painted) {
        ASSERT_TRUE(surface);
        const std::uint64_t pixels = Checksum(*surface);
        const auto it = recorded.find(name);
        // The end check has to come first, as a missing name leaves nothing to dereference. A
        // missing and a differing entry fail alike, and both print the entry to record.
        EXPECT_TRUE(it != recorded.end() && it->second == pixels)
            << fmt::format("        {{\"{}\", 0x{:016x}ull}},", name, pixels);
    }
}

TEST(VectorRasterizer, EdgesOutOfFloatRangeAreLeftOutAndTheRestPaints) {
    // 1e39 fits a double, so the JSON parses, but it is beyond the largest float, about 3.4e38. In
    // the second polygon three of the four edges touch such a point; only the one from (3, 9) to
    // (2, 2) has both ends in range. The first polygon covers the whole 16x16 canvas.
    const auto json = nlohmann::json::parse(R"({"size": [16, 16], "shapes": [
        {"type": "polygon", "points": [[0, 0], [16, 0], [16, 16], [0, 16]], "fill": "#ffffff"},
        {"type": "polygon", "points": [[2, 2], [1e39, 3], [4, -1e39], [3, 9]], "fill": "#ff0000"}]})");
    std::string error;
    const std::optional<VectorImage> image = VectorImage::FromJson(json, error);
    // A picture with such points must still load; the error text is shown only if it does not.
    ASSERT_TRUE(image) << error;
    const SdlPtr<SDL_Surface> surface = image->Rasterize();
    ASSERT_TRUE(surface);
    // The last pixel of the canvas, column 15 of row 15, again with four bytes per pixel. Its
    // fourth byte is read as alpha, so 255 means that the pixel is fully opaque; the colour is not
    // checked.
    const auto* corner = static_cast<const Uint8*>(surface->pixels) + 15 * surface->pitch + 15 * 4;
    EXPECT_EQ(corner[3], 255);  // the square under the broken shape is painted
}

}  // namespace
