/*
 * Pins down how the saved value wrappers deal with the preference store: when they read it, when
 * they write it and what they return if a key is absent or holds another type. The tests change
 * the store behind a wrapper's back to tell a cached value from a fresh read. The last tests cover
 * whole records, which are kept as JSON text under a single key.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "data/SavedBool.h"
#include "data/SavedFloat.h"
#include "data/SavedInt.h"
#include "data/SavedString.h"
#include "data/SerializableVector3.h"
#include "data/UsefulExtensions.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace data {
namespace {

using engine::LogLevel;

class SavedValues : public testing_support::EngineFixture {
protected:
    engine::Prefs& Store() { return engine.GetPrefs(); }
};

TEST_F(SavedValues, AnAbsentKeyReadsTheDefaultAndIsWrittenOnlyByAnAssignment) {
    SavedInt gold("Gold", 0, true);
    // Reading hands out the default without storing it, so the key is still absent afterwards.
    EXPECT_EQ(gold.Value(), 0);
    EXPECT_FALSE(Store().HasKey("Gold"));
    gold.SetValue(7);
    EXPECT_EQ(Store().GetInt("Gold"), 7);
    EXPECT_EQ(static_cast<int>(gold), 7);
}

// The store is read once; later reads are the cached value, whatever the store holds meanwhile.
TEST_F(SavedValues, TheStoreIsReadOnceAndThenCached) {
    Store().SetInt("Gold", 3);
    SavedInt gold("Gold", 0, true);
    EXPECT_EQ(gold.Value(), 3);
    Store().SetInt("Gold", 9);
    EXPECT_EQ(gold.Value(), 3);
}

// The "not loaded" marker as a stored value: every read goes back to the store.
TEST_F(SavedValues, TheMarkerValueIsReadFromTheStoreEveryTime) {
    Store().SetInt("Count", SavedInt::NOT_LOADED);
    Store().SetFloat("Rate", SavedFloat::NOT_LOADED);
    SavedInt count("Count", 1, true);
    SavedFloat rate("Rate", 1.0f, true);
    // The markers are the smallest int and the lowest finite float. They come back as stored, not
    // as the default 1, so a key that exists wins even when it holds the marker.
    EXPECT_EQ(count.Value(), std::numeric_limits<int>::min());
    EXPECT_EQ(rate.Value(), -3.40282347e38f);
    Store().SetInt("Count", 4);
    Store().SetFloat("Rate", 0.5f);
    EXPECT_EQ(count.Value(), 4);
    EXPECT_EQ(rate.Value(), 0.5f);
}

// No comparison with the value held: the same value is written and announced again.
TEST_F(SavedValues, AssigningTheHeldValueWritesAndCallsBackAgain) {
    int calls = 0;
    SavedInt gold("Gold", 0, true, [&calls] { ++calls; });
    gold.SetValue(5);
    // Removing the key makes the second write visible; otherwise the 5 from the first assignment
    // would still be there.
    Store().DeleteKey("Gold");
    gold.SetValue(5);
    EXPECT_EQ(Store().GetInt("Gold", -1), 5);
    EXPECT_EQ(calls, 2);
}

TEST_F(SavedValues, TheCallbackRunsAfterTheStoreIsWritten) {
    int seen = -1;
    // The fallback -1 would show up in seen if the callback ran before the write.
    SavedInt gold("Gold", 0, true, [&seen, this] { seen = Store().GetInt("Gold", -1); });
    gold.SetValue(12);
    EXPECT_EQ(seen, 12);
}

TEST_F(SavedValues, FlagsAreStoredAsOneOrZeroAndOnlyOneReadsTrue) {
    Store().SetInt("Two", 2);
    Store().SetInt("One", 1);
    // Each default is the opposite of the expected result, so these two reads must come from the
    // store: 2 reads false although the default is true.
    SavedBool two("Two", true, true);
    SavedBool one("One", false, true);
    SavedBool absent("Absent", true, true);
    EXPECT_FALSE(two.Value());
    EXPECT_TRUE(one.Value());
    EXPECT_TRUE(absent.Value());
    // Set by the read even though no key was found.
    EXPECT_TRUE(absent.Initialised);
    EXPECT_FALSE(Store().HasKey("Absent"));

    one.SetValue(false);
    // Flags have no type of their own in the store; they are kept as integers.
    EXPECT_EQ(Store().TypeOf("One"), engine::PrefsType::Int);
    EXPECT_EQ(Store().GetInt("One", -1), 0);
    EXPECT_EQ(one.ToString(), "False");
    EXPECT_EQ(absent.ToString(), "True");
}

// The type another version (or a hand edit) left under a key: the default, one warning, and the
// stored value stays until the wrapper is assigned.
TEST_F(SavedValues, AValueOfAnotherTypeReadsAsTheDefaultUntilAssigned) {
    Store().SetString("Gold", "lots");
    Store().SetInt("Name", 4);
    // Equal to 1 in value but not an integer, so it counts as another type. The flag's default is
    // true as well, and it is the third warning below that shows the mismatch was noticed.
    Store().SetFloat("Flag", 1.0f);
    SavedInt gold("Gold", 10, true);
    SavedString name("Name", "Ada", true);
    SavedBool flag("Flag", true, true);
    engine::LogCapture log;
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(gold.Value(), 10);
        EXPECT_EQ(name.Value(), "Ada");
        EXPECT_TRUE(flag.Value());
    }
    // Six reads but three warnings, one for each wrapper; the second round stays quiet.
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].Message,
              "Preference \"Gold\" holds a string where an integer is kept; reading the default until the "
              "value is next assigned");
    EXPECT_EQ(Store().GetString("Gold"), "lots");
    gold.SetValue(11);
    EXPECT_EQ(Store().GetInt("Gold"), 11);
}

// Without save-on-change only Save() writes; an assignment before the first read counts as the
// value, so the first read does not bring back the stored one over it.
TEST_F(SavedValues, WithoutSaveOnChangeOnlySaveWrites) {
    Store().SetString("Name", "Stored");
    SavedString name("Name", "", false);
    name.Save();  // neither read nor assigned: nothing to write
    EXPECT_EQ(Store().GetString("Name"), "Stored");
    name.SetValue("Typed");
    // The assignment changed the wrapper only; the store keeps the old text until Save().
    EXPECT_EQ(Store().GetString("Name"), "Stored");
    EXPECT_EQ(name.Value(), "Typed");
    EXPECT_TRUE(name.Initialised);
    name.Save();
    EXPECT_EQ(Store().GetString("Name"), "Typed");

    // Saving an untouched wrapper must not write its default, or the key would appear in the
    // store.
    SavedInt fresh("Fresh", 0, false);
    fresh.Save();
    EXPECT_FALSE(Store().HasKey("Fresh"));
}

TEST_F(SavedValues, TextForms) {
    SavedInt count("Count", -42, true);
    SavedFloat rate("Rate", 0.1f, true);
    SavedFloat big("Big", 1.5e10f, true);
    SavedString name("Name", "Ada Lovelace", true);
    EXPECT_EQ(count.ToString(), "-42");
    // The short form, not the digits of the nearest float, which is about 0.100000001. Large
    // values switch to an exponent with a capital E and an explicit sign.
    EXPECT_EQ(rate.ToString(), "0.1");
    EXPECT_EQ(big.ToString(), "1.5E+10");
    EXPECT_EQ(name.ToString(), "Ada Lovelace");
    EXPECT_FLOAT_EQ(static_cast<float>(rate), 0.1f);
}

struct Waypoint {
    std::string Name;
    int Visits = 0;
    SerializableVector3 Position;
    // Compares field by field, with exact float comparison, so the round trip has to preserve each
    // bit of the position that affects equality.
    bool operator==(const Waypoint&) const = default;
};
// Generates the JSON conversions, which are found through the namespace of Waypoint and so must
// stay in it. A field missing from the JSON takes its value from a default-constructed Waypoint.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Waypoint, Name, Visits, Position)

TEST_F(SavedValues, ARecordSavedAsJsonReadsBackFieldByFieldAndIsOnDiskAtOnce) {
    // The quotes in the name test the escaping. 0.1f has no exact binary form, so it is written as
    // the double 0.10000000149011612. Keys come out in alphabetical order, which puts Position
    // before Visits.
    const Waypoint saved{"Gate \"7\"", 3, SerializableVector3(glm::vec3(1.5f, -2.0f, 0.1f))};
    UsefulExtensions::SaveClass("Waypoint", saved);
    EXPECT_FALSE(Store().IsDirty()) << "SaveClass flushes the store";
    EXPECT_EQ(Store().GetString("Waypoint"),
              R"({"Name":"Gate \"7\"","Position":{"X":1.5,"Y":-2.0,"Z":0.10000000149011612},"Visits":3})");
    EXPECT_EQ(UsefulExtensions::GetClass("Waypoint", Waypoint{}), saved);
    EXPECT_EQ(saved.Position.Get(), glm::vec3(1.5f, -2.0f, 0.1f));
}

TEST_F(SavedValues, AMissingOrEmptyRecordIsTheDefaultAndABrokenOneReachesTheCaller) {
    const Waypoint fallback{"Home", 1, {}};
    EXPECT_EQ(UsefulExtensions::GetClass("Absent", fallback), fallback);
    Store().SetString("Empty", "");
    EXPECT_EQ(UsefulExtensions::GetClass("Empty", fallback), fallback);
    // Cut off in the middle, so parsing itself fails. The array below is valid JSON and fails only
    // when it is converted to a record. Both errors derive from the same exception type.
    Store().SetString("Broken", "{\"Name\":");
    EXPECT_THROW(UsefulExtensions::GetClass("Broken", fallback), nlohmann::json::exception);
    Store().SetString("WrongShape", "[1, 2]");
    EXPECT_THROW(UsefulExtensions::GetClass("WrongShape", fallback), nlohmann::json::exception);
}

}  // namespace
}  // namespace data
