/*
 * Exercises loading JSON assets through Resources with small kinds declared here, each pairing a
 * KIND string with a static Read that fills the struct from an AssetReader. A Load call goes from
 * a path under the root to the file, through Read, to a shared pointer that later loads of the
 * path return again, or to null. Faults show up as log lines, so most tests put a LogCapture in
 * place before loading and count its entries. Results and faults are remembered per Resources
 * object, which is why the tests build their own instead of sharing one.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/prefs/RegularFile.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Joined from two adjacent string literals, so STARDUEL_TEST_DATA_DIR has to expand to a literal
// itself.
const char* const ROOT = STARDUEL_TEST_DATA_DIR "/resources";

// Has one field for each value type the reader is tested on: string, integer, float, vector and
// list.
struct TestBanner {
    static constexpr std::string_view KIND = "TestBanner";
    std::string Name;
    std::string Link;
    int Weight = 0;
    float Scale = 0.0f;
    glm::vec4 Tint{0.0f};
    std::vector<std::string> Tags;

    // The name is taken from the asset's path rather than from the JSON. The && chain stops at the
    // first field that fails, so one bad file gives one message.
    static bool Read(AssetReader& r, TestBanner& out) {
        out.Name = r.AssetName();
        // These fallbacks, not the member initialisers, decide what an omitted field becomes: a
        // file without "weight" loads as 1, while a TestBanner built in code has 0.
        if (!(r.Required("link", out.Link) && r.Optional("weight", out.Weight, 1) &&
              r.Optional("scale", out.Scale, 1.0f) && r.Optional("tint", out.Tint, glm::vec4(1.0f)) &&
              r.Optional("tags", out.Tags, {})))
            return false;
        if (!out.Link.starts_with("http://") && !out.Link.starts_with("https://"))
            return r.Fail("link", "not an http or https link");
        return true;
    }
};

// A second kind whose file lies in the banners folder, so that filtering by kind has something to
// filter.
struct TestNote {
    static constexpr std::string_view KIND = "TestNote";
    std::string Text;
    static bool Read(AssetReader& r, TestNote& out) { return r.Required("text", out.Text); }
};

struct TestDeck {
    // A nested object without a KIND of its own: it is read in place as part of the deck, and its
    // faults carry the dotted path, as in "layout.offset".
    struct Layout {
        float Spacing = 0.0f;
        glm::vec2 Offset{0.0f};
        static bool Read(AssetReader& r, Layout& out) {
            return r.Required("spacing", out.Spacing) && r.Required("offset", out.Offset);
        }
    };
    static constexpr std::string_view KIND = "TestDeck";
    // Points at the asset held by Resources; the deck does not own it.
    const TestBanner* Cover = nullptr;
    std::vector<const TestBanner*> Extras;
    Layout Placement;

    // Ignores the single results and asks Ok() at the end, unlike the && chain of TestBanner. All
    // three reads are called even if the cover fails, and decks/Dangling still has to log one
    // line.
    static bool Read(AssetReader& r, TestDeck& out) {
        r.Required("cover", out.Cover);
        r.Optional("extras", out.Extras, {});
        r.Required("layout", out.Placement);
        return r.Ok();
    }
};

// Refers to its own kind, which allows both a chain that ends (C to D) and a cycle (A and B).
struct TestLink {
    static constexpr std::string_view KIND = "TestLink";
    const TestLink* Next = nullptr;
    static bool Read(AssetReader& r, TestLink& out) { return r.Optional("next", out.Next, nullptr); }
};

// Weight, Scale and Tint keep their zero initialisers here, because the fallbacks in Read apply to
// files only.
TestBanner Banner(std::string name, std::string link) {
    TestBanner banner;
    banner.Name = std::move(name);
    banner.Link = std::move(link);
    return banner;
}

// Keeps the order of the input, so comparing the result with a list checks sorting as well as
// content. The pointers must not be null.
std::vector<std::string> NamesOf(const std::vector<const TestBanner*>& banners) {
    std::vector<std::string> names;
    for (const TestBanner* banner : banners) names.push_back(banner->Name);
    return names;
}

// The same path is asked for as two kinds, and the answer has to depend on the kind as well as on
// the path.
TEST(ResourcesTest, LoadsByPathOnceAndOnlyItsOwnKind) {
    Resources resources(ROOT);
    LogCapture log;

    const TestBanner* alpha = resources.Load<TestBanner>("banners/Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->Name, "Alpha");
    EXPECT_EQ(alpha->Link, "http://alpha.example");
    EXPECT_EQ(alpha->Weight, 1);  // fallback
    EXPECT_EQ(alpha->Tint, glm::vec4(1, 0, 0, 0.5f));
    // Pointer equality, not equal content: the second load must return the same object.
    EXPECT_EQ(resources.Load<TestBanner>("banners/Alpha"), alpha);

    // Another kind's file and a path with no file are not faults.
    EXPECT_EQ(resources.Load<TestBanner>("banners/Note"), nullptr);
    EXPECT_EQ(resources.Load<TestBanner>("banners/Nope"), nullptr);
    // The same path gave null as a TestBanner above. That result must not be remembered for other
    // kinds.
    ASSERT_NE(resources.Load<TestNote>("banners/Note"), nullptr);
    EXPECT_EQ(resources.Load<TestNote>("banners/Note")->Text, "a note among the banners");
    EXPECT_TRUE(log.Entries().empty());
}

// The folder holds a TestNote next to the three banners, so a list of three shows that other kinds
// are skipped without a log line.
TEST(ResourcesTest, LoadAllTakesTheFolderKindSortedByNameWithoutSubfolders) {
    Resources resources(ROOT);
    LogCapture log;

    const std::vector<const TestBanner*> banners = resources.LoadAll<TestBanner>("banners");
    EXPECT_EQ(NamesOf(banners), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    // Load and LoadAll must hand out one shared object for a path, whichever comes first.
    EXPECT_EQ(banners[1], resources.Load<TestBanner>("banners/Bravo"));
    EXPECT_EQ(banners[1]->Tags, (std::vector<std::string>{"space", "duel"}));
    // A trailing slash names the same folder. The vectors compare by pointer, so nothing may have
    // been loaded a second time.
    EXPECT_EQ(resources.LoadAll<TestBanner>("banners/"), banners);
    EXPECT_EQ(resources.LoadAll<TestNote>("banners").size(), 1u);
    EXPECT_TRUE(resources.LoadAll<TestBanner>("no-such-folder").empty());
    EXPECT_TRUE(log.Entries().empty());
}

// One row of the fault table: what to load, as which kind, and the complete text of the expected
// log line.
struct FaultCase {
    const char* Path;
    // A plain function pointer hides the kind, so banners and decks fit in one table.
    bool (*Loads)(Resources&, std::string_view);
    const char* Message;
};

bool LoadsBanner(Resources& r, std::string_view path) {
    return r.Load<TestBanner>(path) != nullptr;
}
bool LoadsDeck(Resources& r, std::string_view path) {
    return r.Load<TestDeck>(path) != nullptr;
}

TEST(ResourcesTest, EachFaultIsOneErrorLineNamingFileAndField) {
    // Indexes in field paths count from zero, so "tags[1]" is the second tag. Faults arise at
    // different stages: 1e400 is too big even for a double and fails while the JSON is parsed,
    // before any field is looked at, whereas HugeScale parses and is refused when the field is
    // converted to float.
    const FaultCase cases[] = {
        {"bad/Malformed", LoadsBanner, "bad/Malformed.json: malformed JSON at line 2, column 10"},
        {"bad/NoType", LoadsBanner, "bad/NoType.json: field \"type\": missing"},
        {"bad/NoLink", LoadsBanner, "bad/NoLink.json: field \"link\": missing"},
        {"bad/WordWeight", LoadsBanner, "bad/WordWeight.json: field \"weight\": expected an integer"},
        {"bad/FractionalWeight", LoadsBanner,
         "bad/FractionalWeight.json: field \"weight\": expected an integer"},
        {"bad/NumberTag", LoadsBanner, "bad/NumberTag.json: field \"tags[1]\": expected a string"},
        {"bad/FtpLink", LoadsBanner, "bad/FtpLink.json: field \"link\": not an http or https link"},
        {"decks/ShortOffset", LoadsDeck,
         "decks/ShortOffset.json: field \"layout.offset\": expected an array of 2 numbers"},
        {"decks/Dangling", LoadsDeck,
         "decks/Dangling.json: field \"cover\": no \"TestBanner\" asset at \"banners/Nope\""},
        {"hostile/HugeNumber", LoadsBanner,
         "hostile/HugeNumber.json: malformed JSON (number overflow parsing '1e400')"},
        {"hostile/HugeScale", LoadsBanner,
         "hostile/HugeScale.json: field \"scale\": expected a finite float"},
        {"hostile/HugeTint", LoadsBanner,
         "hostile/HugeTint.json: field \"tint[1]\": expected a finite float"},
        {"hostile/HugeWeight", LoadsBanner, "hostile/HugeWeight.json: field \"weight\": expected an integer"},
        {"hostile/MisspeltType", LoadsBanner,
         "hostile/MisspeltType.json: field \"type\": unknown kind \"TestBaner\""},
    };
    // Each case gets a fresh Resources and a fresh capture, so the count of one line below belongs
    // to that case alone.
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.Path);
        Resources resources(ROOT);
        LogCapture log;
        EXPECT_FALSE(c.Loads(resources, c.Path));
        EXPECT_FALSE(c.Loads(resources, c.Path));  // cached: not reported again
        // ASSERT rather than EXPECT, because the lines below index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].Message, c.Message);
    }
}

// The seven faulty files are the "bad/" rows of the table above; Good is the one file there that
// loads.
TEST(ResourcesTest, FaultyFilesAreLeftOutOfTheFolderAndReportedOnce) {
    Resources resources(ROOT);
    LogCapture log;

    EXPECT_EQ(NamesOf(resources.LoadAll<TestBanner>("bad")), std::vector<std::string>{"Good"});
    EXPECT_EQ(log.Entries().size(), 7u);  // one per faulty file
    // Neither a repeated scan nor a scan for another kind may add a line, so a fault is remembered
    // for the file and not for the kind that was asked for.
    resources.LoadAll<TestBanner>("bad");
    resources.LoadAll<TestNote>("bad");
    EXPECT_EQ(log.Entries().size(), 7u);
}

TEST(ResourcesTest, NumbersBeyondTheirTypeLeaveOutOnlyTheirOwnFile) {
    Resources resources(ROOT);
    LogCapture log;

    // Includes the upper edge of the float range. 3.4028235e38, the shortest text for the largest
    // float, is slightly above it when held as a double, so a plain comparison in double would
    // refuse it.
    const std::vector<const TestBanner*> banners = resources.LoadAll<TestBanner>("hostile");
    // The order matters below: banners[1] has to be Largest.
    EXPECT_EQ(NamesOf(banners), (std::vector<std::string>{"Good", "Largest"}));
    EXPECT_EQ(log.Entries().size(), 5u);  // one per faulty file
    // The largest float's shortest text lies just past it, and still reads as that float.
    EXPECT_EQ(banners[1]->Scale, std::numeric_limits<float>::max());
}

// Files no author would ship, made at run time: they cannot be kept in the repository.
TEST(ResourcesTest, OnlyRegularFilesWithinTheSizeLimitAreRead) {
    // Declared outside the loop, so the folder outlives every Resources that reads from it.
    const testing_support::TempFolder root;
    // Mode 0600 lets the owner read it, so permissions can't be the reason for the refusal.
    ASSERT_EQ(::mkfifo((root.Path() / "Fifo.json").c_str(), 0600), 0);  // no writer: must not block
    // /dev/zero never reaches an end of file, so reading it to the end would not finish.
    std::filesystem::create_symlink("/dev/zero", root.Path() / "Zero.json");
    std::filesystem::create_directory(root.Path() / "Folder.json");
    // The temporary stream closes at the end of this statement, which puts the text on disk before
    // the resize. The content is a valid banner, leaving size as the only ground for refusal.
    std::ofstream(root.Path() / "Huge.json") << R"({"type": "TestBanner", "link": "https://huge.example"})";
    // One byte past the limit, the smallest size that must be refused. Growing the file pads it
    // with zero bytes.
    std::filesystem::resize_file(root.Path() / "Huge.json", RegularFile::MAX_BYTES + 1);

    const std::pair<const char*, const char*> cases[] = {
        {"Fifo", "Fifo.json: cannot be read (not a regular file)"},
        {"Zero", "Zero.json: cannot be read (not a regular file)"},
        {"Folder", "Folder.json: cannot be read (not a regular file)"},
        {"Huge", "Huge.json: cannot be read (larger than 16 MiB)"},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        Resources resources(root.Path());
        LogCapture log;
        EXPECT_EQ(resources.Load<TestBanner>(path), nullptr);
        // Comparing the whole list checks the number of entries, the level, the message and the
        // empty last field in one go.
        EXPECT_EQ(log.Entries(), (std::vector<LogEntry>{{LogLevel::Error, message, ""}}));
    }
}

// References are compared by address: an asset reached through a deck and the same asset loaded by
// path must be one object.
TEST(ResourcesTest, ReferencesPointAtTheSharedLoadedAssets) {
    Resources resources(ROOT);
    const TestDeck* deck = resources.Load<TestDeck>("decks/Main");
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->Cover, resources.Load<TestBanner>("banners/Alpha"));
    ASSERT_EQ(deck->Extras.size(), 2u);
    // Extras keep the order written in the deck, Charlie before Bravo, and are not sorted by name
    // as LoadAll results are.
    EXPECT_EQ(deck->Extras[0]->Name, "Charlie");
    EXPECT_EQ(deck->Extras[1], resources.Load<TestBanner>("banners/Bravo"));
    EXPECT_FLOAT_EQ(deck->Placement.Spacing, 1.5f);
    EXPECT_EQ(deck->Placement.Offset, glm::vec2(2, 3));

    const TestLink* c = resources.Load<TestLink>("links/C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Next, resources.Load<TestLink>("links/D"));
    EXPECT_EQ(c->Next->Next, nullptr);  // null is "none" for an optional reference
}

// Loading A reads its reference to B, and B refers back to A, which is still being loaded. B
// therefore fails first with the cycle message, and A then fails because its reference gave
// nothing.
TEST(ResourcesTest, ReferenceCycleFailsInsteadOfRecursing) {
    Resources resources(ROOT);
    LogCapture log;
    EXPECT_EQ(resources.Load<TestLink>("links/A"), nullptr);
    // B already failed while A was loading. Asking for it directly gives null again without a
    // third log line.
    EXPECT_EQ(resources.Load<TestLink>("links/B"), nullptr);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].Message, "links/B.json: field \"next\": reference cycle through \"links/A\"");
    EXPECT_EQ(log.Entries()[1].Message, "links/A.json: field \"next\": no \"TestLink\" asset at \"links/B\"");
}

TEST(ResourcesTest, AssetsDefinedInCodeJoinTheFilesOfTheirFolder) {
    Resources resources(ROOT);
    // Add returns a reference to the stored asset, not to the argument, and later loads give that
    // same address.
    const TestBanner& coded = resources.Add("banners/Baker", Banner("Baker", "https://baker.example"));
    EXPECT_EQ(resources.Load<TestBanner>("banners/Baker"), &coded);
    // Baker sorts between Alpha and Bravo: assets from code are ordered by name together with
    // those from files.
    EXPECT_EQ(NamesOf(resources.LoadAll<TestBanner>("banners")),
              (std::vector<std::string>{"Alpha", "Baker", "Bravo", "Charlie"}));

    // A loaded asset is never replaced: pointers to it are out there.
    LogCapture log;
    const TestBanner* alpha = resources.Load<TestBanner>("banners/Alpha");
    // The path is taken, so Add returns the asset already there, drops the new banner and logs one
    // line.
    EXPECT_EQ(&resources.Add("banners/Alpha", Banner("Impostor", "https://x.example")), alpha);
    EXPECT_EQ(alpha->Name, "Alpha");
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(ResourcesTest, CurrentIsWhatTheEngineSetElseAnEmptySet) {
    Resources resources(ROOT);
    // SetCurrent returns the earlier pointer, kept here so the end of the test can put it back for
    // whatever runs next in this process.
    Resources* previous = Resources::SetCurrent(&resources);
    EXPECT_EQ(&Resources::Current(), &resources);
    // With null set, Current() still returns a usable reference, to a set whose root path is
    // empty.
    Resources::SetCurrent(nullptr);
    EXPECT_TRUE(Resources::Current().Root().empty());
    Resources::SetCurrent(previous);
}

}  // namespace
