/*
 * Drives a duel from the menu to the result and back, and keeps the player's gold, owned items and
 * per-profile selections in the preference store. A start request launches a coroutine that shows
 * the versus screen, spawns and arms both ships, counts down and sets them going. The end request
 * launches a second one that freezes the game, blinks and explodes the loser, then raises the
 * result event. The flags `_inMatch`, `_matchEnding`, `_resultShown` and `_frozen` tie these
 * sequences to the public calls, so each path out of a match has to leave them consistent.
 * Lifetime gold feeds back into play: it sets the opponent's level, which widens the choice of its
 * ship and weapons.
 */
#include "game/GameManager.h"

#include "game/GameSounds.h"
#include "game/Popup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "analytics/Orvesh.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitForTween.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GameUI.h"
#include "game/HapticsManager.h"
#include "game/PlayerTouchArea.h"
#include "game/Projectile.h"
#include "game/PseudoPool.h"
#include "game/SettingsManager.h"
#include "game/Ship.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "ui/NavBarManager.h"

namespace game {

namespace {

constexpr glm::vec3 PLAYER_SHIP_POSITION{0.0f, -3.0f, 0.0f};
constexpr glm::vec3 ENEMY_SHIP_POSITION{0.0f, 3.0f, 0.0f};
// Markers stay within this distance of the centre line on both sides; MoveTarget clamps x to
// -2.5..2.5.
constexpr float TARGET_MAX_X = 2.5f;
constexpr float TARGET_MIN_Y = 0.5f;  // enemy half; the player's half is its mirror
constexpr float TARGET_MAX_Y = 5.5f;
constexpr float TARGET_SPIN_DEGREES = 360.0f;
// How many catalogue entries the opponent may pick from at level 1.0; DrawRange scales it down, so
// level 0.1 gives 2.
constexpr int MAX_DRAW_RANGE = 20;
constexpr int DEBUG_FINGERS = 5;
// A rolling name starts this far above the slot's centre and leaves this far below it, so a
// passing name travels 200 units and the last one 100.
constexpr float ROLL_SLOT_HEIGHT = 100.0f;
constexpr float ROLL_FALL_SECONDS = 0.15f;
// Half the fall time for half the distance, so the last name covers its path at the same average
// speed as the others.
constexpr float ROLL_STOP_SECONDS = 0.075f;
constexpr float ROLL_PUNCH = 0.1f;
constexpr float ROLL_PUNCH_SECONDS = 0.3f;
constexpr float TUTO_LOOP_SECONDS = 0.25f;
constexpr float TUTO_TRAIL_AFTER = 0.1f;
constexpr float COUNTDOWN_PAUSE = 1.0f;
constexpr float COUNTDOWN_PAUSE_AFTER_TUTO = 0.5f;
constexpr float FREEZE_SECONDS = 1.0f;
constexpr int BLINKS = 6;
constexpr float BLINK_SECONDS = 0.07f;

// Gold must not wrap: a sum past the int range stops at its end.
int SaturatingAdd(int a, int b) {
    // The sum is made in 64 bits, where two ints cannot overflow, and only then clamped:
    // 2147483647 + 100 stays 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Scene references may be unset or their objects already gone, so a handle that resolves to null
// is skipped instead of being an error. SetText and ShowTarget below follow the same rule.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Handle<engine::Text>& label, std::string_view text) {
    if (engine::Text* l = label.Get()) l->SetText(text);
}

void ShowTarget(const engine::Handle<engine::Transform>& target, bool show) {
    if (engine::Transform* t = target.Get()) t->gameObject().SetActive(show);
}

// Searches the catalogue in order, so the first of two ships with the same display name wins. Null
// means no catalogue or no such name; CreateShips then uses its fallback, and RepairSelections
// treats the selection as not owned.
const ResourcesManager::ShipEntry* FindShip(std::string_view name) {
    const ResourcesManager* catalogue = ResourcesManager::Instance();
    if (!catalogue) return nullptr;
    for (const ResourcesManager::ShipEntry* ship : catalogue->Ships)
        if (ship->Data().displayName == name) return ship;
    return nullptr;
}

// Reads the selection of a given profile, whichever one is active; versus needs this because it
// uses profiles 1 and 2 at the same time.
std::string StoredString(std::string_view prefix, int profile) {
    return engine::Prefs::Current().GetString(GameManager::ProfileKey(prefix, profile));
}

// Points the selection under `key` at `starter` unless `owned` says it names an owned item; true
// when it did.
template <class Owned>
bool RepairSelection(const std::string& key, Owned owned, const std::string& starter) {
    const std::string stored = engine::Prefs::Current().GetString(key);
    if (owned(stored)) return false;
    engine::Log::Warning("the selection " + key + " = \"" + stored +
                             "\" names no owned item of the catalogue; it is now \"" + starter + "\"",
                         "GameManager");
    // Selection and ownership are written together, so the replacement passes the same ownership
    // check on the next start. Saving is left to the caller, which can then cover several repairs
    // with one save.
    engine::Prefs::Current().SetString(key, starter);
    engine::Prefs::Current().SetInt(starter, 1);  // the starter items are every player's
    return true;
}

}  // namespace

// ---- start-up -------------------------------------------------------------------------------

void GameManager::Awake() {
    // The engine already paces frames at its 60 per second target with no vertical sync.
    RegisterInstance(*this);
}

void GameManager::Start() {
    // First play comes first because it writes the selections and the mark that RepairSelections
    // looks for; without the mark the repair does nothing.
    FirstPlayInitialisation();
    RepairSelections();
    // A missing pool counts as zero names. The shortage is only logged, since a match can still
    // run with an unnamed opponent.
    const int names = pseudoPool ? pseudoPool->Count() : 0;
    if (names < PseudoPool::ROLL_LENGTH)
        engine::Log::Error("the name pool holds " + std::to_string(names) + " names, fewer than the " +
                               std::to_string(PseudoPool::ROLL_LENGTH) +
                               " the intro rolls; the opponent gets no name",
                           "GameManager");
}

void GameManager::OnDestroy() {
    _tutoTween.Kill(false);  // its callbacks point at this object
    _goldRoll.Kill(false);
    // Leaving mid-freeze must not leave the game frozen.
    if (_frozen) engine::Time::Current().SetTimeScale(1.0f);
}

// Sets up a new player once, guarded by the stored mark. If the catalogue is unusable it returns
// without writing the mark, so the next start tries again.
void GameManager::FirstPlayInitialisation() {
    if (engine::Prefs::Current().GetInt(FIRST_PLAY_KEY) == 1) {
        SetGold(Gold());  // refreshes the counter
        return;
    }
    const ResourcesManager* catalogue = ResourcesManager::Instance();
    if (!catalogue || !catalogue->IsUsable()) {
        // Left for the next start: there are no starter items to hand out.
        engine::Log::Error("first play needs a ship and a weapon in the catalogue", "GameManager");
        return;
    }
    // One save holds it all, the mark included: a kill part-way leaves either a new player or a
    // set-up one, never a marked player without starter items.
    engine::Prefs& store = engine::Prefs::Current();
    // The steps from here use the writers that do not save, so the single Save at the end covers
    // them together. Calling AddGold here instead would save before the mark is set.
    SelectStarterItems(store, *catalogue);
    store.SetInt(SettingsManager::SELECTED_PROFILE_KEY, 1);
    store.SetString(SettingsManager::PLAYER_NAME_KEY, "Player");
    // Goes through the adding writer so that the starting gold also counts as lifetime gold, and
    // with it towards the opponent's level.
    WriteAddedGold(STARTING_GOLD);
    store.SetInt(FIRST_PLAY_KEY, 1);
    store.Save();
}

// Ownership is one flag per item, shared by the profiles, while selections are written per
// profile. Both weapon slots get the same starter weapon. An empty ship or weapon list would make
// `front()` undefined, hence the precondition of a usable catalogue.
void GameManager::SelectStarterItems(engine::Prefs& store, const ResourcesManager& catalogue) {
    const std::string& ship = catalogue.Ships.front()->Data().displayName;
    const std::string& weapon = catalogue.Weapons.front()->Data().DisplayName;
    store.SetInt(ship, 1);
    store.SetInt(weapon, 1);
    for (int profile = 1; profile <= SettingsManager::PROFILE_COUNT; ++profile) {
        store.SetString(ProfileKey(SELECTED_SHIP_PREFIX, profile), ship);
        store.SetString(ProfileKey(WEAPON_A_PREFIX, profile), weapon);
        store.SetString(ProfileKey(WEAPON_B_PREFIX, profile), weapon);
    }
}

// A hand-edited or stale store (an item renamed or dropped from the catalogue, its ownership
// lost) must not leave a profile flying something the shop says the player does not have.
void GameManager::RepairSelections() {
    const ResourcesManager* catalogue = ResourcesManager::Instance();
    // Before first play has completed there is nothing to repair, and without a usable catalogue
    // every selection would look unowned and there would be no starter to replace it with.
    if (engine::Prefs::Current().GetInt(FIRST_PLAY_KEY) != 1 || !catalogue || !catalogue->IsUsable()) return;
    // The scene's default ship takes precedence over the catalogue's first one, the same order
    // CreateShips uses for its fallback.
    const std::string& ship = (defaultShip ? defaultShip : catalogue->Ships.front())->Data().displayName;
    const std::string& weapon = catalogue->Weapons.front()->Data().DisplayName;
    // A name has to pass two tests: the catalogue still holds the item, and its ownership flag is
    // 1. An ownership flag left behind by a dropped item is therefore not enough.
    const auto ownedShip = [](const std::string& name) {
        const ResourcesManager::ShipEntry* entry = FindShip(name);
        return entry && AlreadyBoughtShip(*entry);
    };
    const auto ownedWeapon = [catalogue](const std::string& name) {
        const ResourcesManager::WeaponEntry* entry = catalogue->FindWeapon(name);
        return entry && AlreadyBoughtWeapon(*entry);
    };
    bool repaired = false;
    for (int profile = 1; profile <= SettingsManager::PROFILE_COUNT; ++profile) {
        // `|=` evaluates its right side even when `repaired` is already true. Writing `repaired =
        // repaired || ...` would skip the remaining checks after the first repair.
        repaired |= RepairSelection(ProfileKey(SELECTED_SHIP_PREFIX, profile), ownedShip, ship);
        repaired |= RepairSelection(ProfileKey(WEAPON_A_PREFIX, profile), ownedWeapon, weapon);
        repaired |= RepairSelection(ProfileKey(WEAPON_B_PREFIX, profile), ownedWeapon, weapon);
    }
    if (repaired) engine::Prefs::Current().Save();
}

// ---- persisted properties -------------------------------------------------------------------

int GameManager::Gold() const {
    return engine::Prefs::Current().GetInt(GOLD_KEY);
}

// Replaces the balance without touching the lifetime total; AddGold is the path that counts
// earnings.
void GameManager::SetGold(int value) {
    WriteGold(value);
    engine::Prefs::Current().Save();
}

void GameManager::AddGold(int count) {
    WriteAddedGold(count);
    engine::Prefs::Current().Save();
}

// The two writers below leave the save to their caller.
void GameManager::WriteGold(int value) {
    // The balance is stored first, then a running counter roll is stopped, because its next step
    // would replace the number shown here with an in-between one.
    engine::Prefs::Current().SetInt(GOLD_KEY, value);
    _goldRoll.Kill(false);
    ShowGold(value);
}

// Call it after the balance has been changed, passing the old balance: the roll ends at whatever
// Gold() returns. With `from` 500 and a balance of 300, a share of 0.5 shows 400. Without a
// counter there is nothing to animate and it returns at once.
void GameManager::RollGoldCounter(int from) {
    if (!goldCounter.Get()) return;
    _goldRoll.Kill(false);
    _goldRollFrom = from;
    _goldRollShare = 0.0f;
    ShowGold(from);
    // Interpolated in double from the two ints: a float holds no balance past 2^24 exactly.
    _goldRoll = engine::Tweens::To([this] { return _goldRollShare; },
                                   [this](float share) {
                                       // The tween animates a share from 0 to 1 and not the amount
                                       // itself. `from` is a double here, so the difference to the
                                       // balance cannot overflow an int either.
                                       _goldRollShare = share;
                                       const double from = _goldRollFrom;
                                       const int shown =
                                           static_cast<int>(std::lround(from + (Gold() - from) * share));
                                       // Only a changed number is new text: each string renders once.
                                       if (shown != _goldShown) ShowGold(shown);
                                   },
                                   1.0f, GOLD_ROLL_SECONDS);
}

void GameManager::ShowGold(int value) {
    // Remembered even when there is no counter, since the roll compares against it to decide
    // whether the text has to change.
    _goldShown = value;
    if (engine::Text* counter = goldCounter.Get()) counter->SetText(IntToText(value));
}

// Positive amounts raise both the balance and the lifetime total; zero or negative ones change the
// balance alone. Spending 150 out of 200 leaves a balance of 50 and a lifetime total of 200, so
// purchases do not lower the opponent's level.
void GameManager::WriteAddedGold(int count) {
    WriteGold(SaturatingAdd(Gold(), count));
    if (count >= 1)
        engine::Prefs::Current().SetInt(TOTAL_GOLD_KEY, SaturatingAdd(TotalGoldSinceStart(), count));
}

int GameManager::TotalGoldSinceStart() const {
    return engine::Prefs::Current().GetInt(TOTAL_GOLD_KEY);
}

void GameManager::SetTotalGoldSinceStart(int total) {
    engine::Prefs::Current().SetInt(TOTAL_GOLD_KEY, total);
    engine::Prefs::Current().Save();
}

// The active profile is looked up on each call, so after a profile switch the getters and setters
// below work on the new profile's keys without any cached state to refresh.
std::string GameManager::ProfileKey(std::string_view prefix) {
    return ProfileKey(prefix, SettingsManager::SelectedProfile());
}

std::string GameManager::ProfileKey(std::string_view prefix, int profile) {
    return std::string(prefix) + std::to_string(profile);
}

namespace {
// Writes and saves in one step, so each selection setter below takes effect in the store at once.
void SaveString(const std::string& key, std::string_view value) {
    engine::Prefs::Current().SetString(key, value);
    engine::Prefs::Current().Save();
}
}  // namespace

std::string GameManager::SelectedShip() const {
    return engine::Prefs::Current().GetString(ProfileKey(SELECTED_SHIP_PREFIX));
}
void GameManager::SetSelectedShip(std::string_view name) {
    SaveString(ProfileKey(SELECTED_SHIP_PREFIX), name);
}
std::string GameManager::SelectedWeaponA() const {
    return engine::Prefs::Current().GetString(ProfileKey(WEAPON_A_PREFIX));
}
void GameManager::SetSelectedWeaponA(std::string_view name) {
    SaveString(ProfileKey(WEAPON_A_PREFIX), name);
}
std::string GameManager::SelectedWeaponB() const {
    return engine::Prefs::Current().GetString(ProfileKey(WEAPON_B_PREFIX));
}
void GameManager::SetSelectedWeaponB(std::string_view name) {
    SaveString(ProfileKey(WEAPON_B_PREFIX), name);
}

// An item's display name is itself the preference key of its ownership, and only the value 1
// counts as owned. Renaming an item in the catalogue therefore loses its ownership, which
// RepairSelections then handles for the selections.
bool GameManager::AlreadyBoughtShip(const ResourcesManager::ShipEntry& ship) {
    return engine::Prefs::Current().GetInt(ship.Data().displayName) == 1;
}

bool GameManager::AlreadyBoughtWeapon(const ResourcesManager::WeaponEntry& weapon) {
    return engine::Prefs::Current().GetInt(weapon.Data().DisplayName) == 1;
}

// Works on the digits, so nothing is rounded up. 12345 loses its last 2 digits to become "123",
// gets a point before its last digit and ends as "12.3k"; 1234567 loses 5 digits and ends as
// "1.2M". Negative amounts are below 1000 and come back unabbreviated.
std::string GameManager::IntToText(int count) {
    std::string s = std::to_string(count);
    if (count < 1000) return s;
    const bool millions = count > 999999;
    s.resize(s.size() - (millions ? 5 : 2));
    s.insert(s.size() - 1, ".");
    s += millions ? "M" : "k";
    return s;
}

// ---- opponent level -------------------------------------------------------------------------

float GameManager::CatalogueWorth(const ResourcesManager& catalogue) {
    float worth = 0.0f;
    for (const auto* ship : catalogue.Ships) worth += static_cast<float>(ship->Data().price);
    for (const auto* weapon : catalogue.Weapons) worth += static_cast<float>(weapon->Data().Price);
    return worth;
}

// Maps lifetime gold linearly onto the level range. With a catalogue worth 1000 and 250 earned,
// the share is 0.25 and the level 0.25 * 0.9 + 0.1 = 0.325. Earnings above the worth are capped at
// the full level, and a negative total counts as 0.
float GameManager::GetAILevel() const {
    const ResourcesManager* catalogue = ResourcesManager::Instance();
    const float worth = catalogue ? CatalogueWorth(*catalogue) : 0.0f;
    // A free catalogue has been earned in full from the start.
    if (worth <= 0.0f) return MAX_AI_LEVEL;
    const float earned = static_cast<float>(std::max(TotalGoldSinceStart(), 0));
    return std::min(earned, worth) / worth * (MAX_AI_LEVEL - MIN_AI_LEVEL) + MIN_AI_LEVEL;
}

int GameManager::DrawRange(float level, int count) {
    // An empty list has to leave here: std::clamp with a lower bound of 1 and an upper bound of 0
    // is undefined. Otherwise the result lies between 1 and `count`. Level 0.325 gives 6.5, cut to
    // 6; with 4 entries it gives 4.
    if (count <= 0) return 0;
    return static_cast<int>(
        std::clamp(static_cast<float>(MAX_DRAW_RANGE) * level, 1.0f, static_cast<float>(count)));
}

// ---- match start ----------------------------------------------------------------------------

void GameManager::StartGame() {
    if (_inMatch) return;
    // Set before the routine is started, so a second tap during the versus screen is already
    // turned away. ReturnToMenu clears it.
    _inMatch = true;
    StartRoutine(StartSequence(this, false));
}

void GameManager::StartGameVersus() {
    if (_inMatch) return;
    _inMatch = true;
    StartRoutine(StartSequence(this, true));
}

// Takes the manager as a parameter because it is a static coroutine. Objects can disappear during
// any `co_await`, so handles are resolved again after a wait and not kept as raw pointers across
// it.
engine::Routine GameManager::StartSequence(GameManager* self, bool versus) {
    analytics::Orvesh::OnGameStarted(versus ? "Versus" : "Singleplayer");
    self->VersusMode = versus;
    // The previous match leaves both flags true; they have to be cleared here or EndGame would
    // ignore this match and MatchInProgress would report none.
    self->_matchEnding = false;
    self->_resultShown = false;
    self->PlayHaptic(engine::HapticPreset::MediumImpact);
    GameSounds::MatchMusic();
    SetActive(self->ingameUI, true);
    self->ShowMenu(false);
    self->PrepareHud(versus);
    SetActive(self->vsScreen, true);
    if (versus) {
        SetText(self->vsScreenP1Text, "Player 1");
        SetText(self->vsScreenP2Text, "Player 2");
        co_await engine::WaitForSeconds(1.0f);
    } else {
        SetText(self->vsScreenP1Text, SettingsManager::PlayerName());
        // Waits for the whole roll, which also writes the opponent's name into the in-game HUD.
        co_await NameRoll(self);
        co_await engine::WaitForSeconds(1.0f);
    }
    SetActive(self->vsScreen, false);

    // Built only once the versus screen is gone, so the ships do not exist during the name roll.
    self->CreateShips(versus);
    Ship* player = self->PlayerShip.Get();
    Ship* enemy = self->EnemyShip.Get();
    if (!player || !enemy) {
        engine::Log::Error("no ship to start the match with", "GameManager");
        // The menu is already hidden and `_inMatch` set at this point; going back through
        // ReturnToMenu undoes both, so another start is possible.
        self->ReturnToMenu();
        co_return;
    }
    // This call and GiveWeapons use both ships without checking them, so they have to stay behind
    // the null check above and ahead of the next wait.
    self->PlaceTargets(versus);
    player->Init(false, versus);
    enemy->Init(true, versus);
    self->StartTutoHand();
    self->GiveWeapons(versus);
    co_await engine::WaitForSeconds(1.0f);

    static constexpr const char* COUNTDOWN[] = {"3", "2", "1", "FIGHT!"};
    for (const char* step : COUNTDOWN) {
        self->SetCentreText(step);
        // Compares pointers, not text. That holds because `step` is copied from this very array,
        // so it equals the last element only on the last pass.
        const bool fight = step == COUNTDOWN[3];
        self->PlayHaptic(fight ? engine::HapticPreset::MediumImpact : engine::HapticPreset::LightImpact);
        if (fight)
            GameSounds::Fight();
        else
            GameSounds::CountdownBeep();
        // The pause follows "FIGHT!" as well, so the ships are released after four pauses: 4 s
        // while the tutorial is open, 2 s once it is completed.
        co_await engine::WaitForSeconds(self->CountdownPause());
    }
    self->SetCentreText("");
    // Reset right before the ships start, because Update adds time from the moment the player's
    // ship counts as started.
    self->_ingameTimer = 0.0f;
    // Resolved again, as the pointers fetched before the countdown may no longer be valid.
    if (Ship* p = self->PlayerShip.Get()) p->SetStarted(true);
    if (Ship* e = self->EnemyShip.Get()) e->SetStarted(true);
}

// Nine names fall through the slot and the tenth stops in it: the opponent for this match. A pool
// too small to roll leaves the slot and the opponent's name empty.
engine::Routine GameManager::NameRoll(GameManager* self) {
    // Runs from the last name down to index 0, the one that stays. With ten names the falls take 9
    // * 0.15 + 0.075 = 1.425 s, followed by the punch.
    std::vector<std::string> names;
    if (self->pseudoPool) names = self->pseudoPool->GetRandomPseudos(PseudoPool::ROLL_LENGTH, -1);
    SetText(self->vsScreenP2Text, "");
    if (names.empty()) co_return;
    for (int k = static_cast<int>(names.size()) - 1; k >= 0; --k) {
        // Looked up on each pass because the label may vanish while a fall is awaited; the roll
        // then ends and the HUD name stays empty.
        engine::Text* label = self->vsScreenP2Text.Get();
        if (!label) co_return;
        label->SetText(names[static_cast<size_t>(k)]);
        label->transform().SetLocalPosition({0.0f, ROLL_SLOT_HEIGHT, 0.0f});
        const engine::Tween fall =
            k > 0 ? engine::Tweens::LocalMoveY(label->transform(), -ROLL_SLOT_HEIGHT, ROLL_FALL_SECONDS)
                  : engine::Tweens::LocalMoveY(label->transform(), 0.0f, ROLL_STOP_SECONDS);
        co_await engine::WaitForTween(fall);
    }
    self->PlayHaptic(engine::HapticPreset::RigidImpact);
    if (engine::Text* label = self->vsScreenP2Text.Get()) {
        const engine::Tween punch = engine::Tweens::PunchScale(label->transform(), glm::vec3(ROLL_PUNCH),
                                                               ROLL_PUNCH_SECONDS, 1, 1.0f);
        co_await engine::WaitForTween(punch);
    }
    // The HUD gets the name last, so it does not give away the opponent while the names are still
    // falling.
    SetText(self->P2LifeText, names.front());
}

void GameManager::ShowMenu(bool show) {
    SetActive(menuUI, show);
    SetActive(navBar, show);
    SetActive(goldUI, show);
}

// Resets what the last match left on the HUD: both life bars go back to full and the second touch
// pad works only in versus. In single-player the opponent's name stays blank until NameRoll fills
// it.
void GameManager::PrepareHud(bool versus) const {
    if (GameUI* hud = GameUI::Instance()) {
        hud->UpdateLife(true, 1.0f);
        hud->UpdateLife(false, 1.0f);
    }
    if (PlayerTouchArea* pad = P2TouchArea.Get()) pad->SetEnabled(versus);
    SetText(P1LifeText, versus ? std::string("Player 1") : SettingsManager::PlayerName());
    SetText(P2LifeText, versus ? "Player 2" : "");
}

// Chooses both catalogue entries first, then replaces the ship handles. The opponent's ship in
// single-player does not have to be owned by the player.
void GameManager::CreateShips(bool versus) {
    const ResourcesManager* catalogue = ResourcesManager::Instance();
    const ResourcesManager::ShipEntry* playerShip = nullptr;
    const ResourcesManager::ShipEntry* enemyShip = nullptr;
    if (versus) {
        // Profile 1 is always the bottom ship and profile 2 the top one, whatever is active.
        playerShip = FindShip(StoredString(SELECTED_SHIP_PREFIX, 1));
        enemyShip = FindShip(StoredString(SELECTED_SHIP_PREFIX, 2));
    } else {
        playerShip = FindShip(SelectedShip());
        if (catalogue && !catalogue->Ships.empty()) {
            // The range counts from the front of the list, so the catalogue's order decides what a
            // low-level opponent can fly: the entries near the front come up first, later ones
            // join as the level rises.
            const int range = DrawRange(GetAILevel(), static_cast<int>(catalogue->Ships.size()));
            enemyShip = catalogue->Ships[static_cast<size_t>(engine::Random::Shared().Range(0, range))];
        }
    }
    // Unknown names fall back to the default ship, and without one to the starter ship.
    const ResourcesManager::ShipEntry* fallback =
        defaultShip ? defaultShip
                    : (catalogue && !catalogue->Ships.empty() ? catalogue->Ships.front() : nullptr);
    if (!playerShip) playerShip = fallback;
    if (!enemyShip) enemyShip = fallback;
    // Cleared before the early return, so a failed choice leaves empty handles for StartSequence
    // to detect and not those of the last match.
    PlayerShip.Reset();
    EnemyShip.Reset();
    if (!playerShip || !enemyShip) return;
    // The ships look along +y and -y, towards each other, and share -z as their up direction.
    const glm::quat playerFacing = engine::Transform::LookRotation({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    const glm::quat enemyFacing = engine::Transform::LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    PlayerShip =
        playerShip->Instantiate(PLAYER_SHIP_POSITION, playerFacing, &transform()).GetComponent<Ship>();
    EnemyShip = enemyShip->Instantiate(ENEMY_SHIP_POSITION, enemyFacing, &transform()).GetComponent<Ship>();
}

// Starts each marker on its own ship. Both ships must exist, as the handles are dereferenced
// unchecked.
void GameManager::PlaceTargets(bool versus) const {
    ShowTarget(PlayerShipTarget, true);
    // In single-player the computer still moves its marker; it just is not shown.
    ShowTarget(EnemyShipTarget, versus);
    if (engine::Transform* target = PlayerShipTarget.Get())
        target->SetPosition(PlayerShip->transform().Position());
    if (engine::Transform* target = EnemyShipTarget.Get())
        target->SetPosition(EnemyShip->transform().Position());
}

// Shows the hand while the tutorial is not yet completed and otherwise hides it. The countdown has
// not begun when this runs, so the hand is already moving during it.
void GameManager::StartTutoHand() {
    engine::GameObject* hand = tutoHand.Get();
    if (!hand) return;
    const bool show = !TutorialCompleted();
    hand->SetActive(show);
    if (!show) return;
    // A tween still running from an earlier match would write the same `_tutoTimer` as the new
    // one.
    _tutoTween.Kill(false);
    _tutoTimer = 0.0f;
    // Off until the hand has started its figure, so the jump into place leaves no streak.
    if (engine::TrailRenderer* trail = tutoHandTrail.Get()) {
        trail->SetEmitting(false);
        trail->Clear();
    }
    // Incremental, linear loops let the timer climb without jumping back: 0 to 1 in the first 0.25
    // s, 1 to 2 in the next. At 4 units a second, one full figure (2 pi) takes about 1.57 s. The
    // update callback turns the timer into a position.
    _tutoTween = engine::Tweens::To([this] { return _tutoTimer; }, [this](float t) { _tutoTimer = t; }, 1.0f,
                                    TUTO_LOOP_SECONDS)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Incremental)
                     .OnUpdate([this] { PlaceTutoHand(); });
}

// A figure of eight around the hand's parent.
void GameManager::PlaceTutoHand() {
    engine::GameObject* hand = tutoHand.Get();
    if (!hand) return;
    // The y term runs at twice the frequency of x, which makes the two lobes. The hand starts at
    // (1, 0), is near (0.71, 0.5) at pi/4 and crosses the centre at pi/2.
    hand->transform().SetLocalPosition({std::cos(_tutoTimer), 0.5f * std::sin(2.0f * _tutoTimer), 0.0f});
    engine::TrailRenderer* trail = tutoHandTrail.Get();
    if (trail && !trail->Emitting() && _tutoTimer > TUTO_TRAIL_AFTER) trail->SetEmitting(true);
}

// Must run after CreateShips has succeeded, since neither ship pointer is checked. In
// single-player the player's slots come from the active profile and the opponent's are drawn from
// the catalogue.
void GameManager::GiveWeapons(bool versus) const {
    Ship* player = PlayerShip.Get();
    Ship* enemy = EnemyShip.Get();
    if (versus) {
        player->InitWeapons(StoredString(WEAPON_A_PREFIX, 1), StoredString(WEAPON_B_PREFIX, 1));
        enemy->InitWeapons(StoredString(WEAPON_A_PREFIX, 2), StoredString(WEAPON_B_PREFIX, 2));
        return;
    }
    player->InitWeapons(SelectedWeaponA(), SelectedWeaponB());
    const ResourcesManager* catalogue = ResourcesManager::Instance();
    if (!catalogue || catalogue->Weapons.empty()) return;
    const auto& weapons = catalogue->Weapons;
    const int range = DrawRange(GetAILevel(), static_cast<int>(weapons.size()));
    engine::Random& random = engine::Random::Shared();
    const int a = random.Range(0, range);
    // The second weapon is redrawn until it differs from the first. With a range of 1 no other
    // weapon exists and the loop would never end, hence the `range >= 2` test; both slots then
    // hold the same one.
    int b = a;
    while (range >= 2 && b == a) b = random.Range(0, range);
    enemy->InitWeapons(weapons[static_cast<size_t>(a)]->Data().DisplayName,
                       weapons[static_cast<size_t>(b)]->Data().DisplayName);
}

float GameManager::CountdownPause() const {
    return TutorialCompleted() ? COUNTDOWN_PAUSE_AFTER_TUTO : COUNTDOWN_PAUSE;
}

bool GameManager::TutorialCompleted() const {
    return engine::Prefs::Current().GetInt(COMPLETED_TUTO_KEY) == 1;
}

// Hides the hand and also records the tutorial as completed, which keeps the hand away in later
// matches and halves their countdown pauses. HideTutoHand does the first part alone.
void GameManager::DisableTutoHand() {
    HideTutoHand();
    engine::Prefs::Current().SetInt(COMPLETED_TUTO_KEY, 1);
}

void GameManager::HideTutoHand() {
    SetActive(tutoHand, false);
    _tutoTween.Kill(false);
}

// ---- match end ------------------------------------------------------------------------------

void GameManager::EndGame(bool win) {
    // If both ships die, the first call decides the winner and the second is dropped. The flag
    // stays set until the next StartSequence.
    if (_matchEnding) return;
    _matchEnding = true;
    StartRoutine(EndSequence(this, win));
}

engine::Routine GameManager::EndSequence(GameManager* self, bool win) {
    // Stopping the player's ship also ends the match timer, which Update advances only while that
    // ship is started.
    if (Ship* p = self->PlayerShip.Get()) p->SetStarted(false);
    if (Ship* e = self->EnemyShip.Get()) e->SetStarted(false);
    ShowTarget(self->PlayerShipTarget, false);
    ShowTarget(self->EnemyShipTarget, false);
    self->DisableTutoHand();  // a match that ends completes the tutorial
    self->PlayHaptic(engine::HapticPreset::MediumImpact);
    self->SetCentreText("FINISH!");
    GameSounds::Finish();
    if (engine::Image* overlay = self->ingameUIScreen.Get()) overlay->SetEnabled(true);
    engine::Time::Current().SetTimeScale(0.0f);
    // Tells QuitMatch and OnDestroy that the time scale is held at 0 by this sequence, so they can
    // restore it if the sequence does not get to.
    self->_frozen = true;
    co_await WaitUnpausedRealtime(FREEZE_SECONDS);

    self->EndFreeze();
    // Holds a handle, not a pointer, because the ship may be destroyed during the waits below;
    // each use after a wait is preceded by a check.
    const engine::Handle<Ship> loser = win ? self->EnemyShip : self->PlayerShip;
    // Six blinks of two 0.07 s halves each, about 0.84 s in total.
    for (int i = 0; i < BLINKS && loser; ++i) {
        loser->EnableHitFeedback(false);
        co_await WaitUnpausedRealtime(BLINK_SECONDS);
        if (!loser) break;
        loser->EnableHitFeedback(true);
        self->PlayHaptic(engine::HapticPreset::LightImpact);
        co_await WaitUnpausedRealtime(BLINK_SECONDS);
    }
    if (Ship* ship = loser.Get()) {
        // The explosion runs as a routine of this manager because the ship is deactivated on the
        // next line. That also puts it within reach of the StopAllRoutines call in QuitMatch.
        self->StartRoutine(ship->Explode());
        ship->gameObject().SetActive(false);
    }
    co_await engine::WaitForSeconds(1.0f);

    const Ship* player = self->PlayerShip.Get();
    const Ship* enemy = self->EnemyShip.Get();
    // A ship that no longer exists counts as having 0 percent left, so a vanished enemy reports
    // 100 percent of its life taken; one with 30 percent left reports 70.
    const float lifeLeft = player ? static_cast<float>(player->LifePercentLeft()) : 0.0f;
    const float enemyLifeTaken = 100.0f - (enemy ? static_cast<float>(enemy->LifePercentLeft()) : 0.0f);
    // Set before the event is raised, so listeners already see MatchInProgress() as false.
    // `_inMatch` stays true, which blocks a new start until ReturnToMenu.
    self->_resultShown = true;
    self->OnMatchResult.Raise(win, self->_ingameTimer, lifeLeft, enemyLifeTaken);
}

// Counts unscaled frame time, which keeps running while the time scale is 0; a scaled wait would
// not get through the freeze. Frames in which the game is paused are not counted.
engine::Routine GameManager::WaitUnpausedRealtime(float seconds) {
    // The scheduler's own tolerance, so that n frames of 1/n s make exactly 1 s.
    constexpr double TOLERANCE = 1e-5;
    double left = seconds;
    while (left > TOLERANCE) {
        co_await engine::NextFrame();
        const engine::Time& time = engine::Time::Current();
        if (!time.Paused()) left -= time.UnscaledDeltaTime();
    }
}

// Undoes what the end sequence put on screen for the freeze and sets the time scale back to 1.
// Shared by the normal course of the sequence and by QuitMatch.
void GameManager::EndFreeze() {
    engine::Time::Current().SetTimeScale(1.0f);
    _frozen = false;
    SetCentreText("");
    if (engine::Image* overlay = ingameUIScreen.Get()) overlay->SetEnabled(false);
}

void GameManager::QuitMatch() {
    if (!MatchInProgress()) return;
    // Stopping comes first: a sequence left running would go on after the return to the menu and
    // start ships or raise a result for a match that is gone. Since it can no longer lift its own
    // freeze, the next line does.
    StopAllRoutines();  // the start or end sequence, and an explosion on its way
    if (_frozen) EndFreeze();
    SetCentreText("");  // a countdown step
    SetActive(vsScreen, false);
    HideTutoHand();  // an abandoned match leaves the tutorial as it was
    ReturnToMenu();
}

// Common way back for a match that was quit and for a start that failed, so it has to cope with
// missing ships and with no shots in play.
void GameManager::ReturnToMenu() {
    _inMatch = false;
    GameSounds::MenuMusic();
    if (Ship* ship = PlayerShip.Get()) engine::GameObject::Destroy(ship->gameObject());
    if (Ship* ship = EnemyShip.Get()) engine::GameObject::Destroy(ship->gameObject());
    ShowTarget(PlayerShipTarget, false);
    ShowTarget(EnemyShipTarget, false);
    // Shots are not tracked by this class, so they are found by walking the hierarchy of both the
    // active and the persistent scene. Any left over would carry on into the menu.
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    for (engine::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (engine::Transform* root : scene->RootTransforms())
            for (Projectile* projectile : root->gameObject().GetComponentsInChildren<Projectile>(true))
                engine::GameObject::Destroy(projectile->gameObject());
    SetActive(ingameUI, false);
    ShowMenu(true);
    if (ui::NavBarManager* navigation = ui::NavBarManager::Instance())
        navigation->OpenMenu(ui::ScrollMenuType::MainMenu);
}

// ---- every frame ----------------------------------------------------------------------------

void GameManager::Update() {
    UpdateDebugInputs();
    SpinTargets();
    // Uses scaled time, so the match timer stands still while the time scale is 0.
    if (const Ship* player = PlayerShip.Get(); player && player->Started())
        _ingameTimer += engine::Time::Current().DeltaTime();
}

// Debug gold goes through AddGold, so it raises the lifetime total and with it the opponent's
// level too.
void GameManager::UpdateDebugInputs() {
    const engine::Input& input = engine::Input::Current();
    engine::Time& time = engine::Time::Current();
    // Keys typed into a text field (a pilot called "Greg") are the field's, not shortcuts.
    if (!input.KeyboardTakenByUi()) {
        if (input.GetKeyDown(engine::KeyCode::G)) AddGold(DEBUG_GOLD);
        if (input.GetKeyDown(engine::KeyCode::Alpha0) || input.GetKeyDown(engine::KeyCode::Keypad0))
            time.SetTimeScale(0.0f);
        if (input.GetKeyDown(engine::KeyCode::Alpha1) || input.GetKeyDown(engine::KeyCode::Keypad1))
            time.SetTimeScale(1.0f);
    }
    // Any number of touches other than exactly five restarts the hold. After a grant the timer
    // starts from zero, so fingers kept down earn the next one after another 10 s.
    if (input.TouchCount() != DEBUG_FINGERS) {
        _debugTimer = 0.0f;
        return;
    }
    _debugTimer += time.DeltaTime();
    if (_debugTimer >= DEBUG_HOLD_SECONDS) {
        AddGold(DEBUG_GOLD);
        _debugTimer = 0.0f;
    }
}

void GameManager::SpinTargets() const {
    // One full turn per second of game time; the two markers turn in opposite directions.
    const float degrees = TARGET_SPIN_DEGREES * engine::Time::Current().DeltaTime();
    if (engine::Transform* target = PlayerShipTarget.Get()) target->Rotate({0.0f, 0.0f, degrees});
    if (engine::Transform* target = EnemyShipTarget.Get()) target->Rotate({0.0f, 0.0f, -degrees});
}

// Clamps each axis separately, so a marker pushed against an edge still slides along it. The
// player's marker at (2.4, -0.6) moved by (0.3, 0.4) would reach (2.7, -0.2) and ends at (2.5,
// -0.5).
void GameManager::MoveTarget(bool enemy, glm::vec2 direction) {
    engine::Transform* target = (enemy ? EnemyShipTarget : PlayerShipTarget).Get();
    if (!target) return;
    const glm::vec3 moved = target->Position() + glm::vec3(direction, 0.0f);
    // The player's limits are the enemy's negated and swapped: 0.5..5.5 becomes -5.5..-0.5. The
    // strip between -0.5 and 0.5 belongs to neither side.
    const float minY = enemy ? TARGET_MIN_Y : -TARGET_MAX_Y;
    const float maxY = enemy ? TARGET_MAX_Y : -TARGET_MIN_Y;
    target->SetPosition(
        {std::clamp(moved.x, -TARGET_MAX_X, TARGET_MAX_X), std::clamp(moved.y, minY, maxY), 0.0f});
}

// Without a haptics manager the request is dropped, so the sequences can call this
// unconditionally. SetCentreText treats a missing HUD the same way.
void GameManager::PlayHaptic(engine::HapticPreset preset) const {
    if (HapticsManager* haptics = HapticsManager::Instance()) haptics->PlayHaptic(preset);
}

void GameManager::SetCentreText(std::string_view text) const {
    if (GameUI* hud = GameUI::Instance()) hud->SetUIText(text);
}

// Handles whose popup no longer exists are passed over and count as closed.
bool GameManager::PopupsOpened() const {
    for (const engine::Handle<Popup>& popup : _popups)
        if (const Popup* open = popup.Get(); open && open->IsOpen()) return true;
    return false;
}

}  // namespace game
