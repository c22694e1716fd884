/*
 * Checks what the game manager, the settings manager and the haptics switch read from and write to
 * the preference store, for both profiles and for the gold. A test may seed the store, then builds
 * a small scene whose first frame runs the start-up code, and compares the store and the labels
 * with what it expects. The order matters: a value set before the build stands for an earlier
 * session, one set after it for a change during play. Where a value must be on disk, a second
 * store is opened on the same file.
 */
#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"

#include "game/match/MatchFixture.h"

using engine::HapticPreset;
using game::GameManager;
using game::SettingsManager;

namespace match_test {
namespace {

// Builds nothing in SetUp, so that a test can seed the store before the start-up code reads it.
class MatchProfiles : public MatchFixture {
protected:
    // Index 0 of ships and weapons is the free starter item and index 1 costs gold; the tests
    // below count on that order. The frame at the end runs the start-up code, so the store and
    // labels are filled on return.
    void BuildCatalogue() {
        AddShip("Sparrow", 0);
        AddShip("Hornet", 500);
        AddWeapon("Pulse", 0);
        AddWeapon("Needle", 300);
        Build();
        Frames(1);
    }
};

TEST_F(MatchProfiles, FirstPlayGivesTheStarterItemsToBothProfiles) {
    BuildCatalogue();
    EXPECT_EQ(Prefs().GetInt("FirstPlay"), 1);
    EXPECT_EQ(Prefs().GetInt("Gold"), 200);
    EXPECT_EQ(Prefs().GetInt("TotalGold"), 200);
    EXPECT_EQ(Prefs().GetInt("SelectedProfile"), 1);
    EXPECT_EQ(Prefs().GetString("PlayerName"), "Player");
    // Selections are kept per profile under the base key with the profile number appended, such as
    // WeaponA1 and WeaponA2.
    for (const char* profile : {"1", "2"}) {
        EXPECT_EQ(Prefs().GetString(std::string("SelectedShip") + profile), "Sparrow");
        EXPECT_EQ(Prefs().GetString(std::string("WeaponA") + profile), "Pulse");
        EXPECT_EQ(Prefs().GetString(std::string("WeaponB") + profile), "Pulse");
    }
    EXPECT_TRUE(GameManager::AlreadyBoughtShip(*ships[0]));
    EXPECT_TRUE(GameManager::AlreadyBoughtWeapon(*weapons[0]));
    EXPECT_FALSE(GameManager::AlreadyBoughtShip(*ships[1]));
    EXPECT_FALSE(GameManager::AlreadyBoughtWeapon(*weapons[1]));
    EXPECT_EQ(goldCounter->GetText(), "200");
}

// A kill between two saves of the first play must not leave a marked player without the rest:
// one file write carries the whole state, the mark with it.
TEST_F(MatchProfiles, FirstPlayIsOneSaveHoldingTheMarkAndEverythingElse) {
    struct Saved {
        int Saves = 0;
        std::string Snapshot;  // what the last save wrote
    } saved;
    AddShip("Sparrow", 0);
    AddWeapon("Pulse", 0);
    Build();  // the components wake now; first play runs before the first frame
    // Set after Build and before the first frame, so writes made while the components wake are not
    // counted, only those of the first play.
    Prefs().SetSaveObserver(
        [](void* context, const engine::Prefs& prefs, bool finished) {
            auto& record = *static_cast<Saved*>(context);
            // Skipping the calls with finished false counts a save once, when its write is done.
            if (!finished) return;
            ++record.Saves;
            record.Snapshot = prefs.Snapshot();
        },
        &saved);
    Frames(1);
    // The observer holds a pointer to the local above, so it must be gone before that local is.
    Prefs().SetSaveObserver(nullptr, nullptr);

    EXPECT_EQ(saved.Saves, 1);
    // The expected text comes from a store filled by hand, so the check does not depend on how a
    // snapshot is laid out, yet one missing or extra key makes it fail.
    const std::string expected = [&] {
        const engine::LogCapture quiet;  // a new store tells that it starts empty
        engine::Prefs store(folder.Path() / "expected.json");
        // Sparrow and Pulse are item names used as keys: 1 under an item's name marks it as owned.
        for (const char* key : {"FirstPlay", "Sparrow", "Pulse", "SelectedProfile"}) store.SetInt(key, 1);
        store.SetInt("Gold", 200);
        store.SetInt("TotalGold", 200);
        store.SetString("PlayerName", "Player");
        for (const char* key : {"SelectedShip1", "SelectedShip2"}) store.SetString(key, "Sparrow");
        for (const char* key : {"WeaponA1", "WeaponA2", "WeaponB1", "WeaponB2"})
            store.SetString(key, "Pulse");
        // What the haptics switch wrote when it woke.
        store.SetInt("InitHaptics", 1);
        store.SetInt("HapticsEnabled", 1);
        return store.Snapshot();
    }();
    EXPECT_EQ(saved.Snapshot, expected);
    // A new store on the same path reads the file, so this compares the disk and not the first
    // store's memory.
    EXPECT_EQ(engine::Prefs(Prefs().Path()).Snapshot(), expected) << "on disk";
    EXPECT_EQ(goldCounter->GetText(), "200");
}

// With the mark present the starting 200 gold must not be written over the 1234. The counter shows
// 1.2k because 1.234 thousand is cut to one decimal.
TEST_F(MatchProfiles, LaterStartKeepsTheStoreAndRefreshesTheCounter) {
    Prefs().SetInt("FirstPlay", 1);
    Prefs().SetInt("Gold", 1234);
    Prefs().SetInt("TotalGold", 5000);
    BuildCatalogue();
    EXPECT_EQ(manager->Gold(), 1234);
    EXPECT_EQ(manager->TotalGoldSinceStart(), 5000);
    EXPECT_EQ(goldCounter->GetText(), "1.2k");
}

// A stored selection must name an owned catalogue item; anything else falls back to the starter
// item with one warning naming the key, and the repair is on disk at once.
TEST_F(MatchProfiles, StartRepairsSelectionsThatNameNoOwnedItem) {
    // Of the catalogue only Needle is owned here, through the key with its name, which is why the
    // selections naming it survive.
    Prefs().SetInt("FirstPlay", 1);
    Prefs().SetInt("Needle", 1);
    const std::vector<std::pair<std::string, std::string>> stored{
        {"SelectedShip1", "Hornet"},  // in the catalogue, not owned
        {"SelectedShip2", "Ghost"},   // not in the catalogue
        {"WeaponA1", "Needle"},       // owned: kept
        {"WeaponB1", ""},
        {"WeaponA2", "Laser"},
        {"WeaponB2", "Needle"},
    };
    for (const auto& [key, value] : stored) Prefs().SetString(key, value);
    // Must exist before the build, as the repairs and their warnings happen in there.
    engine::LogCapture log;
    BuildCatalogue();

    const std::vector<std::pair<std::string, std::string>> repaired{
        {"SelectedShip1", "Sparrow"}, {"SelectedShip2", "Sparrow"}, {"WeaponA1", "Needle"},
        {"WeaponB1", "Pulse"},        {"WeaponA2", "Pulse"},        {"WeaponB2", "Needle"},
    };
    engine::Prefs onDisk(folder.Path() / "prefs.json");
    for (const auto& [key, value] : repaired) {
        EXPECT_EQ(Prefs().GetString(key), value) << key;
        EXPECT_EQ(onDisk.GetString(key), value) << key;
    }
    // The starter items were never marked in this store: the fallback hands them out.
    EXPECT_TRUE(GameManager::AlreadyBoughtShip(*ships[0]));
    EXPECT_TRUE(GameManager::AlreadyBoughtWeapon(*weapons[0]));
    std::vector<std::string> warnings;
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.Level == engine::LogLevel::Warning) warnings.push_back(entry.Message);
    // Six selections are stored and the two naming Needle are valid, which leaves four to warn
    // about.
    ASSERT_EQ(warnings.size(), 4u);
    for (const char* key : {"SelectedShip1", "SelectedShip2", "WeaponB1", "WeaponA2"})
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [key](const std::string& w) {
            return w.find(key) != std::string::npos;
        })) << key;
}

// Gold moves both ways, the total only up: -50 turns 200 into 150 and leaves the total at 200.
// Near the limits of int both stop instead of wrapping, so INT_MAX - 10 plus 100 ends on INT_MAX.
TEST_F(MatchProfiles, AddGoldRaisesTheTotalOnlyForGainsAndNeverWraps) {
    BuildCatalogue();
    struct Case {
        int gold, total, add, goldAfter, totalAfter;
    };
    const Case cases[] = {
        {200, 200, -50, 150, 200},
        {200, 200, 0, 200, 200},
        {200, 200, 1, 201, 201},
        {INT_MAX - 10, INT_MAX - 5, 100, INT_MAX, INT_MAX},
        {INT_MIN + 10, 0, -100, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        // Written behind the manager's back; the checks hold only if it reads the store on each
        // call and keeps no copy.
        Prefs().SetInt("Gold", c.gold);
        Prefs().SetInt("TotalGold", c.total);
        manager->AddGold(c.add);
        EXPECT_EQ(manager->Gold(), c.goldAfter) << c.gold << " + " << c.add;
        EXPECT_EQ(manager->TotalGoldSinceStart(), c.totalAfter) << c.total << " + " << c.add;
    }
    // The seeds had no save of their own, so nothing pending here means that AddGold saved them
    // with its result.
    EXPECT_FALSE(Prefs().IsDirty()) << "every write is saved";
}

// From 1000 on the number is cut to one decimal, not rounded: 999999 gives 999.9k, where rounding
// would give 1000.0k. Numbers below 1000, negative ones of any size among them, are printed whole.
TEST_F(MatchProfiles, CompactNumberTextTruncates) {
    const std::pair<int, const char*> cases[] = {
        {999, "999"},      {1000, "1.0k"},      {1999, "1.9k"},   {12345, "12.3k"}, {999999, "999.9k"},
        {1000000, "1.0M"}, {12345678, "12.3M"}, {-5000, "-5000"}, {0, "0"},         {INT_MAX, "2147.4M"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(GameManager::IntToText(count), text) << count;
}

TEST_F(MatchProfiles, SwitchingProfileChangesWhatTheSelectionsRead) {
    BuildCatalogue();
    // Hornet is not owned, so this must come after the build; the start-up repair would replace it
    // with Sparrow.
    Prefs().SetString("SelectedShip2", "Hornet");
    // Takes the switch through a missing value first: absent goes to 1, then 2, then back to 1.
    Prefs().DeleteKey("SelectedProfile");
    settings->SwitchProfile();
    EXPECT_EQ(SettingsManager::SelectedProfile(), 1) << "absent switches to 1";
    EXPECT_EQ(manager->SelectedShip(), "Sparrow");
    settings->SwitchProfile();
    EXPECT_EQ(SettingsManager::SelectedProfile(), 2);
    EXPECT_EQ(manager->SelectedShip(), "Hornet");
    EXPECT_EQ(profileText->GetText(), "Profile : 2");
    // The setter writes under the current profile's key, so profile 1 keeps Pulse.
    manager->SetSelectedWeaponB("Needle");
    EXPECT_EQ(Prefs().GetString("WeaponB2"), "Needle");
    EXPECT_EQ(Prefs().GetString("WeaponB1"), "Pulse");
    settings->SwitchProfile();
    EXPECT_EQ(SettingsManager::SelectedProfile(), 1);
}

// A name of nothing but spaces or tabs is refused, and the field gets the stored name back so that
// it does not stay blank.
TEST_F(MatchProfiles, BlankNameRestoresTheStoredOne) {
    BuildCatalogue();
    for (const char* blank : {"", "   ", " \t "}) {
        nameField->SetText(blank);
        settings->ChangePlayerName(blank);
        EXPECT_EQ(nameField->GetText(), "Player") << '"' << blank << '"';
        EXPECT_EQ(SettingsManager::PlayerName(), "Player");
    }
    // Only a wholly blank name is refused; spaces around other text are kept.
    nameField->SetText("  Nova  ");
    settings->ChangePlayerName("  Nova  ");
    EXPECT_EQ(SettingsManager::PlayerName(), "  Nova  ") << "stored unchanged";
}

TEST_F(MatchProfiles, HapticsSwitchConfirmsEitherWayAndGatesPresets) {
    Prefs().SetInt("InitHaptics", 1);  // not a fresh install: the stored switch (off) holds
    BuildCatalogue();
    ASSERT_FALSE(haptics->HapticsEnabled());
    EXPECT_FALSE(vibrationIcon->ActiveSelf());
    EXPECT_EQ(hapticsText->GetText(), "Haptics : OFF");

    // Asked for while the switch is off, this preset must be dropped and not played later; the
    // list at the end would show it twice.
    haptics->PlayHaptic(HapticPreset::HeavyImpact);
    EXPECT_TRUE(PlayedHaptics().empty());

    haptics->ChangeVibrationSettings();
    EXPECT_TRUE(haptics->HapticsEnabled());
    EXPECT_TRUE(vibrationIcon->ActiveSelf());
    EXPECT_EQ(hapticsText->GetText(), "Haptics : ON") << "the settings text follows the switch at once";
    haptics->PlayHaptic(HapticPreset::HeavyImpact);
    haptics->ChangeVibrationSettings();
    EXPECT_FALSE(haptics->HapticsEnabled());
    EXPECT_EQ(hapticsText->GetText(), "Haptics : OFF");
    // Selection confirms switching on and RigidImpact switching off, so the second must get out
    // although the switch ends up off.
    EXPECT_EQ(PlayedHaptics(), (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::HeavyImpact,
                                                          HapticPreset::RigidImpact}));
}

// Without InitHaptics in the store the switch turns itself on and writes that mark, so that a
// later start keeps the player's own choice.
TEST_F(MatchProfiles, FreshInstallStartsWithHapticsOn) {
    BuildCatalogue();
    EXPECT_TRUE(haptics->HapticsEnabled());
    EXPECT_EQ(Prefs().GetInt("InitHaptics"), 1);
    EXPECT_TRUE(vibrationIcon->ActiveSelf());
}

}  // namespace
}  // namespace match_test
