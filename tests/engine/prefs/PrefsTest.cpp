/*
 * Exercises the preferences store against real files: values are usually set and saved through one
 * Prefs object and read by a second one built on the same path, so the checks cover what reached
 * the disk. PrefsTest gives each test a folder of its own and a log capture. A save keeps the
 * previous file as a backup, and loading falls back to that backup when the main file is missing
 * or unreadable. Other tests make saving fail through blocked paths, permissions and size limits,
 * or check which folder the store ends up in.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/RegularFile.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns the bytes unchanged. A file that cannot be opened also reads as an empty string, so a
// comparison with empty text does not prove that the file exists.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// text can be read back right away.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Compares floats by representation, since == calls 0.0f and -0.0f equal and a NaN unequal to
// itself.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Sets an environment variable for one scope, restoring it even when an assertion returns early.
class ScopedEnvironment {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the callers pass
    // literals. The old value is copied before setenv replaces it.
    ScopedEnvironment(const char* name, const std::string& value) : _name(name) {
        if (const char* previous = std::getenv(name)) _previous = previous;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        // An empty optional means the variable did not exist, which is different from existing
        // with an empty value.
        if (_previous)
            ::setenv(_name, _previous->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* _name;
    std::optional<std::string> _previous;
};

// Each test gets its own folder under the system temp folder; log lines are captured (and kept
// off stderr) so tests can assert them.
class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes that run side by side out
        // of each other's folders.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        _folder = fs::temp_directory_path() / ("starduel-prefs-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override {
        // Errors are ignored so that cleaning up cannot throw. Permissions come first, because a
        // test that stopped while its folder was read-only would otherwise leave files that cannot
        // be deleted.
        std::error_code ignored;
        fs::permissions(_folder, fs::perms::owner_all, ignored);
        fs::remove_all(_folder, ignored);
    }

    fs::path File() const { return _folder / "prefs.json"; }
    fs::path Backup() const { return _folder / "prefs.json.bak"; }
    // The first name tried for an unreadable file; when it is taken, the number goes up.
    fs::path Aside() const { return _folder / "prefs.json.corrupt-1"; }

    void EmptyFolder() {
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }

    // Leaves File() holding Gold = 200 and its backup holding Gold = 100.
    void SaveTwoGenerations() {
        // The backup comes from the second save, which keeps the file written by the first. The
        // log is cleared at the end so that a test sees only the lines caused by its own steps.
        Prefs prefs(File());
        prefs.SetInt("Gold", 100);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("Gold", 200);
        ASSERT_TRUE(prefs.Save());
        _log.Clear();
    }

    std::vector<std::string> FolderContents() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_folder))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to be comparable with
        // a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Quoted(const fs::path& file) const { return "'" + file.string() + "'"; }

    // Expects the unreadable-file path: `line` starts by naming File() as unreadable, gives the
    // reason (any when empty) and ends with where it was kept.
    void ExpectKeptAside(const LogEntry& line, std::string_view reason = {}) {
        EXPECT_EQ(line.Level, LogLevel::Warning);
        EXPECT_TRUE(line.Message.starts_with("Preferences file " + Quoted(File()) + " is unreadable (" +
                                             std::string(reason)))
            << line;
        EXPECT_TRUE(line.Message.ends_with("); kept as " + Quoted(Aside()))) << line;
        // Looks at the entry itself rather than at what a link points to, so a link that was moved
        // aside is found as a link.
        EXPECT_TRUE(fs::exists(fs::symlink_status(Aside())));
    }

    fs::path _folder;
    LogCapture _log;
};

TEST_F(PrefsTest, EveryTypeRoundTripsThroughTheFile) {
    const std::vector<std::pair<std::string, int>> ints = {{"Gold", 200},
                                                           {"Min", std::numeric_limits<int>::min()},
                                                           {"Max", std::numeric_limits<int>::max()},
                                                           {"Zero", 0}};
    // Picked for what a text format easily loses: the sign of zero, the smallest subnormal, the
    // infinities and a fraction that has no exact binary form.
    const std::vector<std::pair<std::string, float>> floats = {
        {"Volume", 0.1f},
        {"Third", 1.0f / 3.0f},
        {"Marker", -std::numeric_limits<float>::max()},
        {"Smallest", std::numeric_limits<float>::denorm_min()},
        {"NegativeZero", -0.0f},
        {"Infinity", std::numeric_limits<float>::infinity()},
        {"NegativeInfinity", -std::numeric_limits<float>::infinity()},
        {"Large", 16777216.0f}};
    // Covers escapes, control characters, an empty value and text outside ASCII in both key and
    // value. The last pair gives explicit lengths because a plain literal would stop at the
    // embedded NUL.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"PlayerName", "Zoë 🚀"},
        {"Escapes", "say \"hi\" \\ \n\t\x01"},
        {"Empty", ""},
        {"Имя", "значение"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)}};
    {
        Prefs prefs(File());
        for (const auto& [key, value] : ints) prefs.SetInt(key, value);
        for (const auto& [key, value] : floats) prefs.SetFloat(key, value);
        // Kept out of the table because NaN is only expected to come back as some NaN, not with
        // the same bits.
        prefs.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
        for (const auto& [key, value] : strings) prefs.SetString(key, value);
        ASSERT_TRUE(prefs.Save());
    }
    // Drops the line about the missing file that the first store logged, so that the check below
    // is about the reload alone.
    _log.Clear();

    const Prefs loaded(File());
    EXPECT_TRUE(_log.Entries().empty());
    EXPECT_FALSE(loaded.IsDirty());
    // The fallbacks 7, 7.0f and "fallback" do not occur in the tables, so a lost key cannot pass
    // by accident.
    for (const auto& [key, value] : ints) EXPECT_EQ(loaded.GetInt(key, 7), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(Bits(loaded.GetFloat(key, 7.0f)), Bits(value)) << key;
    EXPECT_TRUE(std::isnan(loaded.GetFloat("NaN")));
    for (const auto& [key, value] : strings) EXPECT_EQ(loaded.GetString(key, "fallback"), value) << key;

    // A maintainer reads the file: typed sections and short float text.
    const nlohmann::json document = nlohmann::json::parse(ReadText(File()));
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["ints"]["Gold"], 200);
    // Shortest text that still reads back as the same float; printing the value as a double would
    // show 0.10000000149011612.
    EXPECT_EQ(document["floats"]["Volume"].dump(), "0.1");
    // JSON has no number for infinity, so it is stored as a string inside the floats section.
    EXPECT_EQ(document["floats"]["Infinity"], "Infinity");
    EXPECT_EQ(document["strings"]["PlayerName"], "Zoë 🚀");
}

TEST_F(PrefsTest, RandomFloatsRoundTripBitForBit) {
    // The fixed seed yields the same sequence on every run, so a failure can be repeated.
    std::mt19937 random(20240611u);
    std::vector<float> values;
    while (values.size() < 3000) {
        // Reinterpreting random bits reaches the whole range of exponents, including subnormals,
        // which drawing from a numeric interval would hardly ever hit.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isnan(value)) values.push_back(value);
    }
    {
        Prefs prefs(File());
        for (size_t i = 0; i < values.size(); ++i) prefs.SetFloat("f" + std::to_string(i), values[i]);
        ASSERT_TRUE(prefs.Save());
    }
    const Prefs loaded(File());
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(Bits(loaded.GetFloat("f" + std::to_string(i))), Bits(values[i])) << "value " << values[i];
}

TEST_F(PrefsTest, MissingKeyOrOtherTypeReadsAsFallback) {
    Prefs prefs(File());
    prefs.SetInt("Gold", 5);
    prefs.SetFloat("Volume", 0.5f);
    prefs.SetString("Name", "Ada");

    EXPECT_EQ(prefs.GetInt("Missing"), 0);
    EXPECT_EQ(prefs.GetInt("Missing", -3), -3);
    EXPECT_EQ(prefs.GetFloat("Missing", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("Missing"), "");
    // The key exists but holds a float. The store does not convert between types, so a lookup of
    // another type behaves as if the key were absent.
    EXPECT_EQ(prefs.GetInt("Volume", 7), 7);
    EXPECT_EQ(prefs.GetInt("Name", 7), 7);
    EXPECT_EQ(prefs.GetFloat("Gold", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("Gold", "none"), "none");
    EXPECT_TRUE(prefs.HasKey("Gold"));
    // Keys are case-sensitive.
    EXPECT_FALSE(prefs.HasKey("gold"));
    EXPECT_EQ(prefs.TypeOf("Gold"), PrefsType::Int);
    EXPECT_EQ(prefs.TypeOf("Volume"), PrefsType::Float);
    EXPECT_EQ(prefs.TypeOf("Name"), PrefsType::String);
    EXPECT_EQ(prefs.TypeOf("gold"), std::nullopt);

    // Setting another type replaces the value: a key holds one type.
    prefs.SetString("Gold", "rich");
    EXPECT_EQ(prefs.GetInt("Gold", 7), 7);
    EXPECT_EQ(prefs.GetString("Gold"), "rich");
    EXPECT_EQ(prefs.TypeOf("Gold"), PrefsType::String);
}

TEST_F(PrefsTest, DeletionsAndTypeChangesPersist) {
    {
        Prefs prefs(File());
        prefs.SetInt("Gold", 5);
        prefs.SetInt("Level", 2);
        prefs.SetString("Name", "Ada");
        ASSERT_TRUE(prefs.Save());
        // These changes come after a first save, so the second one has to remove entries that are
        // already in the file, not merely leave them out.
        prefs.DeleteKey("Level");
        prefs.SetFloat("Gold", 5.5f);
        ASSERT_TRUE(prefs.Save());
    }
    {
        Prefs prefs(File());
        EXPECT_FALSE(prefs.HasKey("Level"));
        // Gold is a float now; an int left over from the first save would show up here as 5.
        EXPECT_EQ(prefs.GetInt("Gold", -1), -1);
        EXPECT_EQ(prefs.GetFloat("Gold"), 5.5f);
        EXPECT_EQ(prefs.GetString("Name"), "Ada");
        prefs.DeleteAll();
        ASSERT_TRUE(prefs.Save());
    }
    const Prefs prefs(File());
    EXPECT_FALSE(prefs.HasKey("Gold"));
    EXPECT_FALSE(prefs.HasKey("Name"));
}

TEST_F(PrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    Prefs prefs(File());
    EXPECT_EQ(_log.Entries(),
              (std::vector<LogEntry>{
                  {LogLevel::Info, "No preferences file at " + Quoted(File()) + "; starting empty", ""}}));
    // An unchanged store reports success without creating a file.
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(fs::exists(File()));

    prefs.SetInt("Gold", 5);
    prefs.SetFloat("Volume", -0.0f);
    ASSERT_TRUE(prefs.Save());
    // Deleting the file behind the store's back makes a later write visible: the file only comes
    // back if Save really writes.
    fs::remove(File());

    // Writing what is already held, or deleting what is absent, is no change.
    prefs.SetInt("Gold", 5);
    prefs.SetFloat("Volume", -0.0f);
    prefs.DeleteKey("Missing");
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(fs::exists(File()));

    // Equal under == to the stored -0.0f, yet it counts as a change, so the store must tell the
    // two zeros apart.
    prefs.SetFloat("Volume", 0.0f);
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PrefsTest, BackupIsThePreviousGoodFile) {
    SaveTwoGenerations();
    {
        Prefs prefs(File());
        prefs.SetInt("Gold", 300);
        ASSERT_TRUE(prefs.Save());
    }
    // The file moves on by one generation: the 200 that was current becomes the backup, and the
    // older 100 is gone.
    EXPECT_EQ(Prefs(Backup()).GetInt("Gold"), 200);
    EXPECT_EQ(Prefs(File()).GetInt("Gold"), 300);
    // Nothing left behind by the atomic replace (the two files above read their own backups).
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndTheBackupRecovered) {
    const struct {
        const char* Name;
        std::string Content;
    } cases[] = {
        {"truncated", "{\"version\":1,\"ints\":{\"Gold\":2"},
        {"empty", ""},
        {"garbage", std::string("\x00\xff not json", 11)},
        {"not an object", "[1, 2, 3]"},
        {"no version", "{\"ints\":{\"Gold\":9}}"},
        {"newer version", "{\"version\":2,\"ints\":{\"Gold\":9}}"},
        {"section not an object", "{\"version\":1,\"ints\":[9]}"},
        // The JSON reader throws out_of_range for these, not parse_error.
        {"an int beyond a double", "{\"version\":1,\"ints\":{\"x\":1e400}}"},
        {"a float beyond a double", "{\"version\":1,\"floats\":{\"x\":1e400}}"},
        {"a negative float beyond a double", "{\"version\":1,\"floats\":{\"x\":-1e400}}"},
        {"a string beyond a double", "{\"version\":1,\"strings\":{\"x\":1e400}}"},
    };
    // Several contents are well-formed JSON and hold Gold = 9, so reading 100 shows that such a
    // file is refused as a whole and not used in part.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        EmptyFolder();
        SaveTwoGenerations();
        // Only the main file is damaged; the backup still holds Gold = 100 from
        // SaveTwoGenerations.
        WriteText(File(), testCase.Content);

        Prefs prefs(File());
        EXPECT_EQ(prefs.GetInt("Gold"), 100);
        EXPECT_EQ(ReadText(Aside()), testCase.Content);
        ASSERT_EQ(_log.Entries().size(), 2u);
        ExpectKeptAside(_log.Entries()[0]);
        EXPECT_EQ(_log.Entries()[1],
                  (LogEntry{LogLevel::Warning, "Preferences recovered from backup " + Quoted(Backup()), ""}));

        // The recovered values go back into place at the next save, leaving the backup as it was.
        ASSERT_TRUE(prefs.Save());
        // Loading had moved File() away, so it exists again only because the store counted as
        // changed after the recovery. A load without log lines shows that it is read directly and
        // not from the backup.
        _log.Clear();
        EXPECT_EQ(Prefs(File()).GetInt("Gold"), 100);
        EXPECT_TRUE(_log.Entries().empty());
        _log.Clear();
    }
}

// None of these may block or run out of memory: a FIFO with no writer would wait forever, and
// /dev/zero never ends.
TEST_F(PrefsTest, AnythingButARegularFileWithinTheLimitIsKeptAsideAndTheGameStartsEmpty) {
    const struct {
        const char* Name;
        void (*Plant)(const fs::path& file);
        const char* Reason;
    } cases[] = {
        {"FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "not a regular file"},
        {"link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         "not a regular file"},
        {"folder", [](const fs::path& file) { fs::create_directory(file); }, "not a regular file"},
        {"sparse file over the limit",
         [](const fs::path& file) {
             // Begins as a valid document, then grows to one byte past the limit. Extending the
             // file fills it with zeros without writing 16 MiB to disk.
             WriteText(file, "{\"version\":1}");
             fs::resize_file(file, RegularFile::MAX_BYTES + 1);
         },
         "larger than 16 MiB"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        EmptyFolder();
        _log.Clear();
        // An ASSERT inside a Plant function leaves only that function, and the checks below then
        // run on whatever was planted.
        testCase.Plant(File());

        Prefs prefs(File());
        EXPECT_FALSE(prefs.HasKey("Gold"));
        // The folder holds no backup, so the line about the file kept aside is followed by an
        // error instead of a recovery.
        ASSERT_EQ(_log.Entries().size(), 2u);
        ExpectKeptAside(_log.Entries()[0], testCase.Reason);
        EXPECT_EQ(_log.Entries()[1].Level, LogLevel::Error);

        // Works because the odd entry was moved off the name; a folder or a FIFO left there would
        // be in the way of the new file.
        prefs.SetInt("Gold", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Prefs(File()).GetInt("Gold"), 1);
    }
}

// Whoever else can write to the folder may plant links at the names a save uses: a save replaces
// or avoids them and never writes through them.
TEST_F(PrefsTest, LinksPlantedAtTheFileNamesAreNeverWrittenThrough) {
    const fs::path victim = _folder / "victim";
    for (const char* name : {"prefs.json.tmp", "prefs.json.bak.new", "prefs.json.bak"}) {
        SCOPED_TRACE(name);
        EmptyFolder();
        SaveTwoGenerations();
        WriteText(victim, "precious");
        // Removing a name that does not exist is no error, so one line serves both the names a
        // save uses for a while and the real backup.
        fs::remove(_folder / name);
        fs::create_symlink(victim, _folder / name);

        Prefs prefs(File());
        prefs.SetInt("Gold", 300);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(ReadText(victim), "precious");
        EXPECT_EQ(Prefs(File()).GetInt("Gold"), 300);
        // The backup comes from the main file as it was before this save, so it holds 200 even
        // when the backup's own name was the planted link.
        EXPECT_EQ(Prefs(Backup()).GetInt("Gold"), 200);
        // A saved file can be read and written by its owner and by nobody else.
        EXPECT_EQ(fs::status(File()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }

    // A folder stands in for a link that cannot be removed (another user's, in a shared folder):
    // the backup is then a copy, and what sits at the staged name is left alone.
    EmptyFolder();
    SaveTwoGenerations();
    fs::create_directory(_folder / "prefs.json.bak.new");
    {
        Prefs prefs(File());
        prefs.SetInt("Gold", 300);
        EXPECT_TRUE(prefs.Save());
    }
    // Even without the staged name the backup moves on from 100 to 200.
    EXPECT_EQ(Prefs(Backup()).GetInt("Gold"), 200);
    EXPECT_TRUE(fs::is_directory(_folder / "prefs.json.bak.new"));

    // Setting an unreadable file aside passes over a link at the first free-looking name.
    WriteText(victim, "precious");
    WriteText(File(), "garbage");
    // Aside() ends in corrupt-1, so the garbage has to go to corrupt-2. Writing to the first name
    // would have gone through the link into victim.
    fs::create_symlink(victim, Aside());
    EXPECT_EQ(Prefs(File()).GetInt("Gold"), 200);
    EXPECT_EQ(ReadText(_folder / "prefs.json.corrupt-2"), "garbage");
    EXPECT_EQ(ReadText(victim), "precious");
}

TEST_F(PrefsTest, TemporaryFilesOfASaveCutShortAreRemovedAtLoad) {
    SaveTwoGenerations();
    // The suffixes decide what is removed: a1B2c3 has the form a save gives its temporary files,
    // while other does not and has to stay, as it may belong to someone else.
    WriteText(_folder / "prefs.json.tmp-a1B2c3", "killed before the rename");
    WriteText(_folder / "prefs.json.tmp-other", "not a name a save makes");
    // Constructing the store is enough to trigger the cleanup; no save is needed.
    const Prefs prefs(File());
    EXPECT_EQ(FolderContents(),
              (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.json.tmp-other"}));
}

TEST_F(PrefsTest, MissingFileIsRecoveredFromTheBackup) {
    SaveTwoGenerations();
    fs::remove(File());

    const Prefs prefs(File());
    // Recovery goes back one save: the 200 was only in the deleted file, so the older 100 is what
    // remains.
    EXPECT_EQ(prefs.GetInt("Gold"), 100);
    EXPECT_EQ(_log.Entries(),
              (std::vector<LogEntry>{{LogLevel::Warning,
                                      "Preferences file " + Quoted(File()) +
                                          " is missing; recovered from backup " + Quoted(Backup()),
                                      ""}}));
}

TEST_F(PrefsTest, BothFilesUnreadableStartsEmptyAndOverwritesNothing) {
    // Occupies the first name, so the new garbage must move on to corrupt-2 rather than replace
    // what an earlier start kept.
    WriteText(_folder / "prefs.json.corrupt-1", "from an earlier start");
    WriteText(File(), "garbage");
    WriteText(Backup(), "{\"version\":1,\"ints\":{");

    Prefs prefs(File());
    EXPECT_FALSE(prefs.HasKey("Gold"));
    EXPECT_EQ(ReadText(_folder / "prefs.json.corrupt-1"), "from an earlier start");
    EXPECT_EQ(ReadText(_folder / "prefs.json.corrupt-2"), "garbage");
    // The backup is set aside under its own name with its own numbering, so it starts at 1
    // although the main file is already at 2.
    EXPECT_EQ(ReadText(_folder / "prefs.json.bak.corrupt-1"), "{\"version\":1,\"ints\":{");
    // One line for each of the two unreadable files, then the error that nothing could be used.
    ASSERT_EQ(_log.Entries().size(), 3u);
    EXPECT_EQ(
        _log.Entries()[2],
        (LogEntry{LogLevel::Error,
                  "No usable preferences at " + Quoted(File()) + " or its backup; starting empty", ""}));

    prefs.SetInt("Gold", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs(File()).GetInt("Gold"), 1);
}

TEST_F(PrefsTest, WrongTypedValuesAreSkippedAndTheRestKept) {
    // Big is 2^32 and so above the int maximum of 2147483647. Huge fits a double but not a float,
    // whose maximum is about 3.4e38, so it is skipped alone instead of making the file unreadable.
    // Speed is a whole number and still accepted as a float, and Level already came in as an int
    // when the strings are read.
    const std::string text = R"({"version": 1,
        "ints": {"Gold": "lots", "Big": 4294967296, "Fraction": 1.5, "Level": 3},
        "floats": {"Volume": "loud", "Huge": 1e300, "Speed": 2, "Top": "Infinity"},
        "strings": {"Name": 5, "Title": "Ace", "Level": "duplicate"}})";
    WriteText(File(), text);

    const Prefs prefs(File());
    EXPECT_EQ(prefs.GetInt("Level"), 3);
    EXPECT_EQ(prefs.GetFloat("Speed"), 2.0f);
    EXPECT_EQ(prefs.GetFloat("Top"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetString("Title"), "Ace");
    for (const char* skipped : {"Gold", "Big", "Fraction", "Volume", "Huge", "Name"})
        EXPECT_FALSE(prefs.HasKey(skipped)) << skipped;

    const std::string prefix = "Preferences file " + Quoted(File()) + ": skipped ";
    // The sections are reported as ints, floats, strings, and the keys within each in alphabetical
    // order, not in the order of the text: Big comes before Gold although Gold is written first.
    EXPECT_EQ(
        _log.Entries(),
        (std::vector<LogEntry>{
            {LogLevel::Warning, prefix + "\"Big\" in \"ints\" (not a 32-bit integer)", ""},
            {LogLevel::Warning, prefix + "\"Fraction\" in \"ints\" (not a 32-bit integer)", ""},
            {LogLevel::Warning, prefix + "\"Gold\" in \"ints\" (not a 32-bit integer)", ""},
            {LogLevel::Warning, prefix + "\"Huge\" in \"floats\" (not a float)", ""},
            {LogLevel::Warning, prefix + "\"Volume\" in \"floats\" (not a float)", ""},
            {LogLevel::Warning, prefix + "\"Level\" in \"strings\" (the key already holds another type)", ""},
            {LogLevel::Warning, prefix + "\"Name\" in \"strings\" (not a string)", ""},
        }));
    // Skipping entries neither rewrites the file nor moves it aside, so a maintainer can still
    // find and correct the odd values.
    EXPECT_EQ(ReadText(File()), text);
    EXPECT_FALSE(fs::exists(_folder / "prefs.json.corrupt-1"));
}

TEST_F(PrefsTest, InvalidUtf8IsReplacedRatherThanBreakingTheSave) {
    {
        Prefs prefs(File());
        // The bytes 0xff and 0xfe never occur in UTF-8, and the key below ends in a lead byte
        // without its continuation. Both have to be replaced before the text can be written as
        // JSON.
        prefs.SetString("Name", "Ada\xff\xfe");
        prefs.SetString("Key\xc3", "value");
        prefs.SetInt("Gold", 5);
        ASSERT_TRUE(prefs.Save());
    }
    _log.Clear();
    const Prefs prefs(File());
    EXPECT_TRUE(_log.Entries().empty());
    EXPECT_EQ(prefs.GetInt("Gold"), 5);
    const std::string name = prefs.GetString("Name");
    EXPECT_TRUE(name.starts_with("Ada")) << name;
    // The readable start of the name survives, but the invalid bytes do not come back as they
    // were.
    EXPECT_NE(name, "Ada\xff\xfe");
}

class PrefsSaveFailureTest : public PrefsTest {
protected:
    // A failed save reports false, keeps the values and stays dirty, so a later save retries. Only
    // the first failure of a run logs its error.
    void ExpectFailedSave(Prefs& prefs, bool first = true) {
        // Makes the count below cover this attempt alone.
        _log.Clear();
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(prefs.IsDirty());
        // Tests that use this helper set Gold to 300 beforehand; the value must still be held
        // although it did not reach the disk.
        EXPECT_EQ(prefs.GetInt("Gold"), 300);
        if (!first) {
            EXPECT_TRUE(_log.Entries().empty());
            return;
        }
        ASSERT_EQ(_log.Entries().size(), 1u);
        EXPECT_EQ(_log.Entries()[0].Level, LogLevel::Error);
        EXPECT_TRUE(
            _log.Entries()[0].Message.starts_with("Could not save preferences to " + Quoted(prefs.Path())))
            << _log.Entries()[0];
    }
};

TEST_F(PrefsSaveFailureTest, FolderPathBlockedByAFile) {
    // A plain file stands where a folder is needed, which stops the save even for root, as no
    // permission is involved.
    WriteText(_folder / "blocker", "not a folder");
    const fs::path file = _folder / "blocker" / "prefs.json";
    Prefs prefs(file);
    prefs.SetInt("Gold", 300);
    ExpectFailedSave(prefs);
    ExpectFailedSave(prefs, false);
    ExpectFailedSave(prefs, false);

    // With the blocker gone the retry has to create the folder itself before it can write the
    // file.
    fs::remove(_folder / "blocker");
    _log.Clear();
    EXPECT_TRUE(prefs.Save());
    // The first success after a run of failures says so once, which closes the error logged at the
    // start of that run.
    EXPECT_EQ(
        _log.Entries(),
        (std::vector<LogEntry>{{LogLevel::Info, "Preferences saved to " + Quoted(file) + " again", ""}}));
    EXPECT_EQ(Prefs(file).GetInt("Gold"), 300);
}

// Root writes into read-only folders, so as root the failing save runs as an unprivileged user.
class UnprivilegedWhileRoot {
public:
    // True only when the process was root and the switch worked, so for an ordinary user neither
    // the constructor nor the destructor changes anything. Just the effective id changes, which is
    // why root can be taken back later.
    UnprivilegedWhileRoot() : _dropped(::geteuid() == 0 && ::seteuid(NOBODY) == 0) {}
    ~UnprivilegedWhileRoot() {
        // The result is stored because the C library may mark seteuid as a call whose result must
        // be used, and a destructor has no good way to report it.
        if (_dropped) [[maybe_unused]]
            const int restored = ::seteuid(0);
    }
    UnprivilegedWhileRoot(const UnprivilegedWhileRoot&) = delete;
    UnprivilegedWhileRoot& operator=(const UnprivilegedWhileRoot&) = delete;

private:
    static constexpr uid_t NOBODY = 65534;
    bool _dropped;
};

TEST_F(PrefsSaveFailureTest, ReadOnlyFolderKeepsTheOldFile) {
    SaveTwoGenerations();
    const std::string before = ReadText(File());
    // Loaded while the folder is still open; afterwards an unprivileged user could not even read a
    // folder that belongs to root.
    Prefs prefs(File());
    prefs.SetInt("Gold", 300);
    // Without write permission no name can be created, replaced or removed in the folder, whatever
    // the permissions of the files in it.
    fs::permissions(_folder, fs::perms::owner_read | fs::perms::owner_exec);
    {
        // The block ends before the permissions are changed back, since only the folder's owner or
        // root may do that.
        const UnprivilegedWhileRoot unprivileged;
        ExpectFailedSave(prefs);
    }
    fs::permissions(_folder, fs::perms::owner_all);
    EXPECT_EQ(ReadText(File()), before);
    // No value was set again: the failed save left the store dirty, and that alone makes this one
    // write.
    EXPECT_TRUE(prefs.Save());
}

// A file-size limit makes the write fail part-way, as a full disk does.
TEST_F(PrefsSaveFailureTest, WriteCutShortLeavesTheTargetWhole) {
    SaveTwoGenerations();
    const std::string before = ReadText(File());
    Prefs prefs(File());
    prefs.SetInt("Gold", 300);
    // 64 KiB is well above the 4096 bytes allowed below, so the write gets started before it hits
    // the limit.
    prefs.SetString("Long", std::string(64 * 1024, 'x'));

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be restored
    // without privileges.
    small.rlim_cur = 4096;
    // Crossing the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write returns an error that the save can handle.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit applies to the whole process, so it is lifted straight after this call, before
    // anything else writes a file.
    ExpectFailedSave(prefs);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ReadText(File()), before);
    // The half-written temporary file must be gone, and the backup is still in place.
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs(File()).GetString("Long").size(), 64u * 1024u);
}

TEST_F(PrefsTest, UserDataFolderIsNamedAfterTheGameWithAFallback) {
    {
        // Points the user data folder into the test's own folder, so the real one is not touched.
        const ScopedEnvironment dataHome("XDG_DATA_HOME", (_folder / "data").string());
        EXPECT_EQ(Prefs::UserDataFolder("Duel") / Prefs::FILE_NAME,
                  _folder / "data" / "Duel" / "Duel" / "prefs.json");
        // Asking for the folder also creates it, with the game name used for two levels.
        EXPECT_TRUE(fs::is_directory(_folder / "data" / "Duel" / "Duel"));
        EXPECT_EQ(Prefs::UserDataFolder(""), fs::path());  // no name: the working folder
        EXPECT_TRUE(_log.Entries().empty());
    }
    WriteText(_folder / "blocker", "not a folder");
    // The variable now names a plain file, so no folder can be made beneath it. The answer is then
    // the empty path, with a warning, where the empty game name above gave the same path in
    // silence.
    const ScopedEnvironment dataHome("XDG_DATA_HOME", (_folder / "blocker").string());
    EXPECT_EQ(Prefs::UserDataFolder("Duel"), fs::path());
    ASSERT_EQ(_log.Entries().size(), 1u);
    EXPECT_EQ(_log.Entries()[0].Level, LogLevel::Warning);
}

// The engine puts the store in the data folder the game names, or beside a chosen file.
TEST_F(PrefsTest, EngineKeepsTheStoreInTheGamesDataFolder) {
    const ScopedEnvironment dataHome("XDG_DATA_HOME", (_folder / "data").string());
    // Declared ahead of the engines that are given it, so it outlives each of them.
    ManualClock clock;
    struct Case {
        std::string gameName;
        fs::path dataFolder, prefsPath;
        fs::path expectedFile;
    };
    const fs::path own = _folder / "own";
    // With a name alone the store goes to the user data folder. A given data folder takes
    // precedence over the name, and a chosen prefs file does too, with its parent then serving as
    // the data folder.
    const std::vector<Case> cases = {
        {"Duel", {}, {}, _folder / "data" / "Duel" / "Duel" / "prefs.json"},
        {"Duel", own, {}, own / "prefs.json"},
        {"Duel", {}, own / "chosen.json", own / "chosen.json"},
    };
    fs::create_directories(own);
    for (const Case& c : cases) {
        EngineOptions options = EngineOptions::WithClock(clock);
        options.GameName = c.gameName;
        options.DataFolder = c.dataFolder;
        options.PrefsPath = c.prefsPath;
        Engine engine(options);
        EXPECT_EQ(fs::path(engine.GetPrefs().Path()).lexically_normal(), c.expectedFile.lexically_normal());
        // Appending a name evens out a trailing separator: own and own/ stay different after
        // normalising, but both give own/x.
        EXPECT_EQ((engine.DataFolder() / "x").lexically_normal(),
                  (c.expectedFile.parent_path() / "x").lexically_normal());
    }
}

}  // namespace
}  // namespace engine
