/*
 * Drives the avatar manager through its start step and its public calls, and checks the results in
 * the preferences store, the captured log and the events. A saved session is imitated by writing
 * the store's keys before Start(), because saved equips are read back during that step. The
 * fixture listens to the three static events for the whole test, so it also notices anything
 * raised while the manager starts. Start() takes the list in parts as it stands, so parts have to
 * be added before it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AvatarFixture.h"
#include "avatar/AvatarManager.h"

using avatar::AvatarManager;
using avatar::AvatarPartData;

namespace {

// The number at the end is the category's: 1 for Portrait and 2 for Frame. The info line for a
// restored part prints the same number.
constexpr const char* PORTRAIT_KEY = "Avatar_Part_Equipped_1";
constexpr const char* FRAME_KEY = "Avatar_Part_Equipped_2";

class AvatarManagerTest : public testing_support::AvatarFixture {
protected:
    // The events are static, so they can be subscribed to before a manager exists. That is what
    // lets the tests claim that starting raises no change event.
    AvatarManagerTest() {
        AvatarManager::OnAvatarChanged.Subscribe(this, [this] { ++changes; });
        AvatarManager::OnAvatarPartUnlocked.Subscribe(
            this, [this](const AvatarPartData& part) { unlocked.push_back(part.Id); });
        AvatarManager::OnPlayerNameChanged.Subscribe(
            this, [this](const std::string& name) { names.push_back(name); });
    }
    // The callbacks capture this, so one left subscribed would write into a destroyed fixture when
    // a later test raises the event.
    ~AvatarManagerTest() override {
        AvatarManager::OnAvatarChanged.Unsubscribe(this);
        AvatarManager::OnAvatarPartUnlocked.Unsubscribe(this);
        AvatarManager::OnPlayerNameChanged.Unsubscribe(this);
    }

    int changes = 0;
    std::vector<std::string> unlocked;
    std::vector<std::string> names;
};

TEST_F(AvatarManagerTest, ValidationLogsEachFaultyEntryAndLeavesItOut) {
    MakeStandardParts();
    const AvatarPartData* blank = Part("  ", AvatarPart::Portrait);
    // Ids are unique across categories: this frame clashes with the portrait "pilot", which keeps
    // the Id because it comes earlier in the list.
    const AvatarPartData* duplicate = Part("pilot", AvatarPart::Frame);
    const AvatarPartData* secondDefault = Part("chrome", AvatarPart::Frame, true, true);
    parts = {portrait, nullptr, blank, duplicate, frame, secondDefault, lockedPortrait};
    Start();

    // The errors come in list order. The blank part's message has three spaces: two from its name
    // and one before the bracket.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Found empty AvatarPartData in the 'AllAvatarParts' list",
                  "Found AvatarPartData '   (AvatarPartData)' with missing Id, ignoring it",
                  "Found AvatarPartData 'pilot (AvatarPartData)' with duplicate Id 'pilot', ignoring it",
                  "Found multiple default AvatarPartData for category 'Frame', ignoring 'chrome'",
              }));
    EXPECT_EQ(log.Entries().front().Context, "AvatarManager 'Avatar'");
    // The second default stays a valid part; only its default role is refused.
    EXPECT_EQ(manager->AvatarPartList(),
              (std::vector<const AvatarPartData*>{portrait, frame, secondDefault, lockedPortrait}));
    EXPECT_EQ(manager->GetEquippedPart(AvatarPart::Portrait), portrait);
    EXPECT_EQ(manager->GetEquippedPart(AvatarPart::Frame), frame);
    EXPECT_FALSE(manager->IsUnlocked(blank));
}

TEST_F(AvatarManagerTest, FirstStartEquipsAndStoresTheDefaultsWithoutAnEvent) {
    MakeStandardParts();
    Start();
    EXPECT_EQ(Store().GetString(PORTRAIT_KEY), "pilot");
    EXPECT_EQ(Store().GetString(FRAME_KEY), "steel");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Errors().empty());
}

// Each stored equip that cannot be honoured is one error line, its key deleted, and the default
// takes the category again (and is stored under the key).
TEST_F(AvatarManagerTest, SavedEquipsOfMissingOrLockedPartsFallBackToTheDefault) {
    struct Case {
        const char* stored;
        std::string error;
    };
    // "ghost" matches no part at all, while "alien" is in the catalogue but has no stored unlock.
    const std::vector<Case> cases = {
        {"ghost", "Trying to equip missing AvatarPartData with Id 'ghost', ignoring it"},
        {"alien",
         "Trying to equip locked AvatarPartData 'alien (AvatarPartData)' with Id 'alien', ignoring it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The capture covers the whole test, so without this the second case would also see the
        // first one's error.
        log.Clear();
        // Makes new part objects and replaces the list, so the repeated Ids do not count as
        // duplicates and portrait points at this round's part.
        MakeStandardParts();
        Store().SetString(PORTRAIT_KEY, c.stored);
        AvatarManager& started = Start();
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(started.GetEquippedPart(AvatarPart::Portrait), portrait);
        EXPECT_EQ(Store().GetString(PORTRAIT_KEY), "pilot");
        // A manager still registered would make the next one remove itself at its start. The frame
        // lets the destruction finish before the next round.
        engine::GameObject::Destroy(started.gameObject());
        Frames(1);
    }
}

TEST_F(AvatarManagerTest, SavedEquipOfAnUnlockedPartIsRestoredWithAnInfoLine) {
    MakeStandardParts();
    // The unlock has to be in the store before Start(), since restoring an equip checks the lock
    // and would refuse "alien" otherwise.
    Store().SetInt("Avatar_Part_Unlocked_alien", 1);
    Store().SetString(PORTRAIT_KEY, "alien");
    Start();
    EXPECT_EQ(manager->GetEquippedPart(AvatarPart::Portrait), lockedPortrait);
    EXPECT_EQ(Messages(engine::LogLevel::Info),
              std::vector<std::string>{"Equip Avatar saved part: 1 Portrait: alien (AvatarPartData)"});
    EXPECT_EQ(changes, 0);
}

// The portrait key naming a frame equips it as the frame; the portrait falls back to its default.
TEST_F(AvatarManagerTest, SavedEquipOfTheOtherCategoryGoesToThePartsOwnCategory) {
    MakeStandardParts();
    Store().SetInt("Avatar_Part_Unlocked_neon", 1);
    Store().SetString(PORTRAIT_KEY, "neon");
    Start();
    // The default frame "steel" does not push out the restored "neon": defaults fill only the
    // categories that the saved equips left empty.
    EXPECT_EQ(manager->GetEquippedPart(AvatarPart::Frame), lockedFrame);
    EXPECT_EQ(manager->GetEquippedPart(AvatarPart::Portrait), portrait);
    EXPECT_EQ(Store().GetString(PORTRAIT_KEY), "pilot");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AvatarManagerTest, EquipReturnsWhetherThePartBecameEquippedAndRaisesOnlyWhenAsked) {
    MakeStandardParts();
    Start();
    // Unlocked but never added to parts, so its absence from the catalogue is the only reason left
    // for Equip to refuse it.
    const AvatarPartData* other = Part("other", AvatarPart::Portrait, true);
    EXPECT_FALSE(manager->Equip(portrait, true));        // already equipped
    EXPECT_FALSE(manager->Equip(lockedPortrait, true));  // locked
    EXPECT_FALSE(manager->Equip(other, true));           // not in the catalogue
    EXPECT_FALSE(manager->Equip(nullptr, true));
    EXPECT_EQ(changes, 0);

    // Written straight to the store after the start, and the next Equip accepts the part: the
    // manager looks the unlock up when asked and keeps no copy from its start.
    Store().SetInt("Avatar_Part_Unlocked_neon", 1);
    // Passing false silences the event only; the new part is still equipped and stored.
    EXPECT_TRUE(manager->Equip(lockedFrame, false));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Store().GetString(FRAME_KEY), "neon");
    EXPECT_TRUE(manager->Equip(frame, true));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager->GetEquippedPart(AvatarPart::Frame), frame);
}

TEST_F(AvatarManagerTest, UnlockStoresOnceAndRaisesOnlyForALockedPart) {
    MakeStandardParts();
    Start();
    manager->Unlock(portrait);  // unlocked by default
    // A part that is unlocked by default needs no stored unlock, so no key is written for it.
    EXPECT_FALSE(Store().HasKey("Avatar_Part_Unlocked_pilot"));
    manager->Unlock(lockedFrame);
    manager->Unlock(lockedFrame);
    EXPECT_EQ(unlocked, std::vector<std::string>{"neon"});
    EXPECT_TRUE(manager->IsUnlocked(lockedFrame));
    EXPECT_EQ(Store().GetInt("Avatar_Part_Unlocked_neon"), 1);

    // Only "alien" is still locked by now, so it is the only part that raises the event.
    manager->UnlockEverything();
    EXPECT_EQ(unlocked, (std::vector<std::string>{"neon", "alien"}));
}

TEST_F(AvatarManagerTest, AStoredUnlockOtherThanOneIsLocked) {
    MakeStandardParts();
    // Two is non-zero, so this tells a test for exactly 1 from a test for any set value.
    Store().SetInt("Avatar_Part_Unlocked_alien", 2);
    Start();
    EXPECT_FALSE(manager->IsUnlocked(lockedPortrait));
}

TEST_F(AvatarManagerTest, PlayerNameIgnoresBlankNamesAndKeepsSpacesAroundOthers) {
    MakeStandardParts();
    Start();
    EXPECT_EQ(manager->GetPlayerName(), "Player name");
    // Empty, spaces only, and a tab with a space: blank means nothing but whitespace, whatever the
    // length.
    for (const char* blank : {"", "   ", "\t "}) manager->SetPlayerName(blank);
    EXPECT_FALSE(Store().HasKey("Player_Name_Changed"));
    EXPECT_TRUE(names.empty());

    // The spaces count only when deciding whether a name is blank; an accepted name is kept and
    // announced untrimmed.
    manager->SetPlayerName("  Ace  ");
    EXPECT_EQ(manager->GetPlayerName(), "  Ace  ");
    EXPECT_EQ(names, std::vector<std::string>{"  Ace  "});
}

TEST_F(AvatarManagerTest, ASecondManagerRemovesItselfAndLeavesTheFirstRegistered) {
    MakeStandardParts();
    AvatarManager& first = Start();
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.AddComponent<AvatarManager>();
    Frames(1);
    EXPECT_EQ(AvatarManager::Instance(), &first);
    // Only the component goes; the object that held it is still there to be asked.
    EXPECT_EQ(other.GetComponent<AvatarManager>(), nullptr);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
