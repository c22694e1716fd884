/*
 * Checks the name pool's random draws and the rules by which the catalogue accepts ships and
 * weapons. Tests queue entries with AddShip and AddWeapon, then call Build, which activates the
 * scene; the catalogue's lists, its error text and the captured log show what was kept. A
 * LogCapture is created before Build so that it sees the lines written during start-up.
 */
#include <algorithm>

#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "game/match/MatchFixture.h"

using game::PseudoPool;

namespace match_test {
namespace {

using MatchCatalogue = MatchFixture;

// Takes its argument by value and sorts that copy, so the caller's order survives for the shuffle
// check.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// True if some captured message contains the text, so callers can give a fragment instead of the
// whole line.
bool Mentions(const engine::LogCapture& log, const std::string& text) {
    return std::any_of(log.Entries().begin(), log.Entries().end(),
                       [&](const engine::LogEntry& e) { return e.Message.find(text) != std::string::npos; });
}

TEST_F(MatchCatalogue, RandomNamesDrawEachEntryOnce) {
    const PseudoPool ten(MadeUpNames(10));
    const std::vector<std::string> drawn = ten.GetRandomPseudos(10, -1);
    EXPECT_EQ(Sorted(drawn), Sorted(MadeUpNames(10)));
    // A fair shuffle of ten names returns the original order once in 3,628,800 draws.
    EXPECT_NE(drawn, MadeUpNames(10)) << "shuffled";

    // Nine names cannot fill ten places without a repeat, and the result is then empty, not a
    // shorter list. A negative count gives an empty list too.
    EXPECT_TRUE(PseudoPool(MadeUpNames(9)).GetRandomPseudos(10, -1).empty());
    EXPECT_TRUE(ten.GetRandomPseudos(-1, -1).empty());
}

TEST_F(MatchCatalogue, SeedReseedsTheSharedGeneratorOnlyWhenNamesAreDrawn) {
    const PseudoPool pool(MadeUpNames(20));
    const std::vector<std::string> first = pool.GetRandomPseudos(5, 42);
    // Taking a value here moves the shared generator on, so the second draw can repeat the first
    // only by seeding again.
    const uint32_t afterFirst = engine::Random::Shared().NextBits();
    EXPECT_EQ(pool.GetRandomPseudos(5, 42), first);
    EXPECT_EQ(engine::Random::Shared().NextBits(), afterFirst) << "the seed steers every later draw";

    engine::Random& shared = engine::Random::Shared();
    shared.InitState(7);
    // A separate generator with the same seed tells what the shared one yields next if the empty
    // draw leaves it alone.
    engine::Random expected(7);
    EXPECT_TRUE(pool.GetRandomPseudos(0, 5).empty());
    EXPECT_EQ(shared.NextBits(), expected.NextBits()) << "an empty draw does not re-seed";
}

TEST_F(MatchCatalogue, FindWeaponMatchesTheExactName) {
    AddShip("Sparrow", 0);
    AddWeapon("Pulse", 0);
    AddWeapon("Needle", 10);
    Build();
    // Compares pointers: the catalogue must hand back the very entry that was added second. The
    // lookups below show that an empty name, another case or a mere prefix finds nothing.
    EXPECT_EQ(catalogue->FindWeapon("Needle"), weapons[1]);
    EXPECT_EQ(catalogue->FindWeapon(""), nullptr);
    EXPECT_EQ(catalogue->FindWeapon("needle"), nullptr);
    EXPECT_EQ(catalogue->FindWeapon("Needl"), nullptr);
}

TEST_F(MatchCatalogue, DuplicateAndReservedNamesAreLeftOutWithOneLineEach) {
    engine::LogCapture log;
    AddShip("Sparrow", 0);
    AddShip("Gold", 10);  // would overwrite the balance with its ownership marker
    AddShip("Hornet", 20);
    AddWeapon("Pulse", 0);
    AddWeapon("Hornet", 30);  // ships and weapons share one key space
    AddWeapon("Pulse", 40);
    Build();
    ASSERT_EQ(catalogue->Ships.size(), 2u);
    EXPECT_EQ(catalogue->Ships[1]->Data().displayName, "Hornet");
    ASSERT_EQ(catalogue->Weapons.size(), 1u);
    // Two weapons are called Pulse; price 0 shows that the earlier one was kept and the one at 40
    // dropped.
    EXPECT_EQ(catalogue->Weapons[0]->Data().Price, 0);
    EXPECT_TRUE(catalogue->IsUsable());
    EXPECT_TRUE(Mentions(log, "Ships/Gold.json: display name \"Gold\""));
    EXPECT_TRUE(Mentions(log, "Weapons/Hornet.json: display name \"Hornet\" repeats"));
    EXPECT_TRUE(Mentions(log, "Weapons/Pulse.json: display name \"Pulse\" repeats"));
}

// As the preference store spells them: an item of any of these names is left out.
TEST_F(MatchCatalogue, EveryKeyTheGameStoresIsReserved) {
    engine::LogCapture log;
    AddShip("Sparrow", 0);
    // Each key becomes a ship's name. If one were not reserved, the catalogue would hold more than
    // Sparrow and the size check would fail.
    for (const char* key : {"FirstPlay",         "Gold",
                            "TotalGold",         "SelectedProfile",
                            "SelectedShip1",     "SelectedShip2",
                            "WeaponA1",          "WeaponA2",
                            "WeaponB1",          "WeaponB2",
                            "PlayerName",        "HapticsEnabled",
                            "InitHaptics",       "CompletedTuto",
                            "Nimbrel_GameCount", "ZQ_Cur_Soft",
                            "ZQ_Cur_Hard",       "ZQ_SpentSoft",
                            "ZQ_SpentHard",      "ZQ_GameplayLevel",
                            "ZQ_PlayerLevel",    "ZQ_PlayerPseudo",
                            "ZQ_EnableMusic",    "ZQ_EnableSFX",
                            "ZQ_EnableHaptic"})
        AddShip(key, 10);
    AddWeapon("Pulse", 0);
    Build();
    ASSERT_EQ(catalogue->Ships.size(), 1u);
    EXPECT_EQ(catalogue->Ships[0]->Data().displayName, "Sparrow");
}

TEST_F(MatchCatalogue, EmptyWeaponListMakesTheCatalogueUnusable) {
    engine::LogCapture log;
    AddShip("Sparrow", 0);
    Build();
    // Gives start-up code a frame in which it could have recorded the first play.
    Frames(1);
    EXPECT_FALSE(catalogue->IsUsable());
    EXPECT_NE(catalogue->Error().find("no weapon"), std::string::npos);
    EXPECT_FALSE(Prefs().HasKey("FirstPlay")) << "first play waits for a catalogue with starter items";
}

TEST_F(MatchCatalogue, SmallNamePoolIsReportedAtStartUp) {
    engine::LogCapture log;
    // Must come before Build, so that start-up sees the smaller pool. Nine is one short of the ten
    // names a roll takes.
    names = PseudoPool(MadeUpNames(9));
    AddShip("Sparrow", 0);
    AddWeapon("Pulse", 0);
    Build();
    Frames(1);
    EXPECT_TRUE(Mentions(log, "the name pool holds 9 names"));
}

TEST_F(MatchCatalogue, ShippedNamePoolFillsTheRoll) {
    engine::LogCapture log;
    const PseudoPool* pool = engine::Resources::Current().Load<PseudoPool>(PseudoPool::DEFAULT_PATH);
    // Stops here on a failed load, since the pool is dereferenced below.
    ASSERT_NE(pool, nullptr);
    EXPECT_GE(pool->Count(), 40);
    EXPECT_EQ(pool->GetRandomPseudos(PseudoPool::ROLL_LENGTH, 3).size(), 10u);
}

}  // namespace
}  // namespace match_test
