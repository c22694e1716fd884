/*
 * Builds one fight on an engine of its own, plays it frame by frame and reads the outcome off the
 * two ships. The constructor does all the set-up in a fixed order: store, engine, seed, scene,
 * opponent level, draws, ships. Stopping early leaves both ship handles empty, which Finished
 * takes as over and Result as a draw without figures. After that Step moves the engine and the
 * match clock together until a ship dies or the time cap is reached. Play runs this whole path for
 * a caller that wants only the record.
 */
#include "sim/Match.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "game/GameInfo.h"
#include "game/GameManager.h"
#include "game/PopupEndgame.h"
#include "game/ProjectileArea.h"
#include "game/Ship.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"

namespace sim {

namespace {

constexpr glm::vec3 BOTTOM_START{0.0f, -3.0f, 0.0f};
constexpr glm::vec3 TOP_START{0.0f, 3.0f, 0.0f};
constexpr float MIN_LEVEL = game::GameManager::MIN_AI_LEVEL;
constexpr float MAX_LEVEL = game::GameManager::MAX_AI_LEVEL;
constexpr float MIRROR_AREA_RADIUS = 1.6f;  // when the ship's own zone has no disc to copy

std::vector<std::string> RollNames() {
    std::vector<std::string> names;
    for (int i = 0; i < game::PseudoPool::ROLL_LENGTH; ++i) names.push_back("Pilot" + std::to_string(i));
    return names;
}

// How many entries from the front of a list of `count` the side draws among.
int DrawRange(const std::string& name, float level, int count) {
    // Only the DRAWN word narrows the list by level; any other name that reaches this point draws
    // among all `count` entries.
    return name == SideSetup::DRAWN ? game::GameManager::DrawRange(level, count) : count;
}

// The lifetime gold at which the game's opponent level is `level` (to the nearest gold piece).
int GoldForLevel(float level, float worth) {
    // Levels outside the range are clamped first. With levels from 0.1 to 1, level 0.55 is a share
    // of 0.5, so a catalogue worth 2000 gives 1000 gold.
    const float share = (std::clamp(level, MIN_LEVEL, MAX_LEVEL) - MIN_LEVEL) / (MAX_LEVEL - MIN_LEVEL);
    return static_cast<int>(std::lround(share * worth));
}

// The result popup's own reward rule for the bottom ship; a draw pays like a loss.
int RewardFor(bool win, float seconds, float lifeLeft, float enemyLifeTaken) {
    return game::PopupEndgame::ComputeBonuses(false, win, seconds, lifeLeft, enemyLifeTaken).Total();
}

}  // namespace

Match::Match(const MatchSetup& setup, const std::filesystem::path& prefsPath)
    : _setup(setup), _names(RollNames()) {
    RemoveStore(prefsPath);  // every match starts as a new player's game
    engine::EngineOptions options = game::GameInfo::EngineOptions(&_clock);
    options.PrefsPath = prefsPath;
    options.ExternalResources = &SharedResources();
    _engine = std::make_unique<engine::Engine>(options);
    // Seeded before the scene wakes and the sides are drawn, so that whatever they take from the
    // shared generator follows from the setup's seed and not from an earlier match.
    engine::Random::Shared().InitState(setup.Seed);
    BuildScene();
    SetOpponentLevel();
    if (!_catalogue->IsUsable()) return;
    // Both sides are drawn before anything else uses the generator.
    const Picks bottom = Pick(setup.Bottom);
    const Picks top = Pick(setup.Top);
    // A ship name that is not in the catalogue gives a null pick. Leaving before either ship is
    // created keeps both handles empty, so the match counts as finished from the start.
    if (!bottom.Ship || !top.Ship) return;
    game::Ship& bottomShip = CreateShip(bottom, false);
    game::Ship& topShip = CreateShip(top, true);
    _bottom = bottomShip;
    _top = topShip;
    _manager->PlayerShip = _bottom;
    _manager->EnemyShip = _top;
    _manager->PlayerShipTarget->SetPosition(bottomShip.transform().Position());
    _manager->EnemyShipTarget->SetPosition(topShip.transform().Position());
    bottomShip.Init(false, false);
    topShip.Init(true, false);
    bottomShip.InitWeapons(bottom.WeaponA, bottom.WeaponB);
    topShip.InitWeapons(top.WeaponA, top.WeaponB);
    if (!setup.BottomIdle) FlyBottomShipByComputer(bottomShip);
    bottomShip.SetStarted(true);
    topShip.SetStarted(true);
}

Match::~Match() {
    // The engine goes first: its objects refer to the name pool.
    const std::filesystem::path prefsPath = _engine->GetPrefs().Path();
    // Reset by hand because members are destroyed in reverse order of declaration, which would end
    // _names before _engine. The path is copied out beforehand, as the preferences belong to the
    // engine, and the files are removed afterwards so that a save made during shutdown goes too.
    _engine.reset();
    RemoveStore(prefsPath);
}

// Loading the catalogue is most of an engine's set-up.
engine::Resources& Match::SharedResources() {
    static engine::Resources resources(game::GameInfo::ResourcesFolder());
    return resources;
}

void Match::RemoveStore(const std::filesystem::path& path) {
    for (const char* suffix : {"", ".bak", ".tmp"}) {
        // A missing file is the normal case for a new match. The error_code overload does not
        // throw on a file system error, so one failed removal does not keep the loop from the next
        // file.
        std::error_code ignored;
        std::filesystem::remove(path.string() + suffix, ignored);
    }
}

std::filesystem::path Match::ScratchFolder() {
    std::error_code ignored;
    const std::filesystem::path memory = "/dev/shm";
    if (std::filesystem::is_directory(memory, ignored)) return memory;
    // Reached when the memory folder does not exist or cannot be examined. This overload throws if
    // the system has no usable temporary folder either.
    return std::filesystem::temp_directory_path();
}

MatchRecord Match::Play(const MatchSetup& setup, const std::filesystem::path& prefsPath) {
    Match match(setup, prefsPath);
    while (!match.Finished()) match.Step();
    return match.Result();
}

void Match::BuildScene() {
    engine::GameObject& root = engine::GameObject::Create("Simulation");
    root.SetActive(false);  // wired before anything wakes
    _catalogue =
        &engine::GameObject::Create("Catalogue", &root.transform()).AddComponent<game::ResourcesManager>();
    _manager =
        &engine::GameObject::Create("GameManager", &root.transform()).AddComponent<game::GameManager>();
    // The manager gets a pointer into this match, so the pool has to outlive the engine that owns
    // the manager.
    _manager->SetPseudoPool(&_names);
    _manager->PlayerShipTarget = engine::GameObject::Create("PlayerTarget", &root.transform()).transform();
    _manager->EnemyShipTarget = engine::GameObject::Create("EnemyTarget", &root.transform()).transform();
    engine::Prefs& prefs = _engine->GetPrefs();
    // Both keys are stored while the root is still inactive, so start-up code that reads them on
    // waking finds 1 instead of a missing key.
    prefs.SetInt(game::GameManager::FIRST_PLAY_KEY, 1);
    prefs.SetInt(game::GameManager::COMPLETED_TUTO_KEY, 1);
    root.SetActive(true);  // the catalogue loads its folders
    // As after a first play, so the game's start-up finds no selection to repair (and says nothing).
    if (_catalogue->IsUsable()) game::GameManager::SelectStarterItems(prefs, *_catalogue);
}

// Needs the loaded catalogue, whose worth sets the gold scale. The level is read back from the
// manager rather than copied from the setup, so _level is what the game itself computes from the
// rounded gold.
void Match::SetOpponentLevel() {
    const int gold = GoldForLevel(_setup.Level, game::GameManager::CatalogueWorth(*_catalogue));
    _engine->GetPrefs().SetInt(game::GameManager::TOTAL_GOLD_KEY, gold);
    _level = _manager->GetAILevel();
}

// Draws in a fixed order: ship, first weapon, second weapon. A named ship or a named weapon pair
// takes nothing from the generator, so changing the order or adding a draw changes which match a
// seed produces. An unknown ship name leaves Ship null, while weapon names are passed on
// unchecked.
Match::Picks Match::Pick(const SideSetup& side) const {
    engine::Random& random = engine::Random::Shared();
    const auto& ships = _catalogue->Ships;
    const auto& weapons = _catalogue->Weapons;
    Picks picks;
    if (SideSetup::IsDraw(side.Ship)) {
        const int range = DrawRange(side.Ship, _level, static_cast<int>(ships.size()));
        picks.Ship = ships[static_cast<size_t>(random.Range(0, range))];
    } else {
        const auto found = std::find_if(ships.begin(), ships.end(), [&](const auto* ship) {
            return ship->Data().displayName == side.Ship;
        });
        if (found != ships.end()) picks.Ship = *found;
    }
    if (SideSetup::IsDraw(side.WeaponA) || SideSetup::IsDraw(side.WeaponB)) {
        const int range = DrawRange(side.WeaponA, _level, static_cast<int>(weapons.size()));
        const int a = random.Range(0, range);
        // The second weapon is drawn again until it differs from the first: with a range of 3 and
        // a = 1, b ends as 0 or 2. A range below 2 offers no other weapon, so b stays equal to a
        // and the loop is skipped, which would otherwise never end.
        int b = a;
        while (range >= 2 && b == a) b = random.Range(0, range);
        picks.WeaponA = weapons[static_cast<size_t>(a)]->Data().DisplayName;
        picks.WeaponB = weapons[static_cast<size_t>(b)]->Data().DisplayName;
    } else {
        picks.WeaponA = side.WeaponA;
        picks.WeaponB = side.WeaponB;
    }
    return picks;
}

// The ships start at y = -3 and y = 3 and look along +y and -y, so they face each other. The pick
// must hold a ship, and its prefab must carry a Ship component. The name kept for the side comes
// from the entry's data, so a drawn ship is reported by its real name.
game::Ship& Match::CreateShip(const Picks& picks, bool top) {
    const glm::vec3 forward{0.0f, top ? -1.0f : 1.0f, 0.0f};
    const glm::quat facing = engine::Transform::LookRotation(forward, {0.0f, 0.0f, -1.0f});
    engine::GameObject& object =
        picks.Ship->Instantiate(top ? TOP_START : BOTTOM_START, facing, &_manager->transform());
    (top ? _topShip : _bottomShip) = picks.Ship->Data().displayName;
    return *object.GetComponent<game::Ship>();
}

// The game's zone around the player's ship switches itself off, so the mirrored pilot gets a zone
// of the same size that watches the enemy's shots.
void Match::FlyBottomShipByComputer(game::Ship& bottom) const {
    float radius = MIRROR_AREA_RADIUS;
    if (bottom.projArea)
        if (const auto* disc = bottom.projArea->gameObject().GetComponent<engine::CircleCollider>())
            radius = disc->Radius();
    game::ProjectileArea& area = game::ProjectileArea::Create(bottom, radius, true);
    area.DropsDestroyedOnUpdate = true;
    // The ship is handed the address of the zone's list, so the zone must last as long as the
    // pilot reads it. Threats and level are both in place before the pilot starts.
    bottom.SetThreats(&area.Near);
    // A negative level follows the opponent's; others are clamped, so 0 becomes MIN_LEVEL.
    bottom.SetPilotLevel(_setup.BottomLevel >= 0.0f ? std::clamp(_setup.BottomLevel, MIN_LEVEL, MAX_LEVEL)
                                                    : _level);
    bottom.StartComputerPilot();
}

game::Ship* Match::Bottom() const {
    return _bottom.Get();
}

game::Ship* Match::Top() const {
    return _top.Get();
}

void Match::Step() {
    if (Finished()) return;
    _engine->Step(FRAME_SECONDS);
    ++_frames;
    // Adds the delta the engine reports for the frame, so the match clock follows engine time. At
    // 1/60 s a frame, a cap of 180 s is reached after about 10800 frames.
    _seconds += engine::Time::Current().DeltaTime();
}

bool Match::Finished() const {
    const game::Ship* bottom = _bottom.Get();
    const game::Ship* top = _top.Get();
    // An empty handle ends the match, so Play's loop stops at once for one that could not be
    // built.
    if (!bottom || !top) return true;
    return bottom->IsDead() || top->IsDead() || _seconds >= _setup.MaxSeconds;
}

MatchRecord Match::Result() const {
    MatchRecord record;
    const game::Ship* bottom = _bottom.Get();
    const game::Ship* top = _top.Get();
    record.Seconds = _seconds;
    // Without both ships only the time is filled in; the outcome keeps its default, a draw.
    // Running into the time cap also leaves that default, as neither ship is dead.
    if (!bottom || !top) return record;
    // Both dying in the same step is a draw.
    if (top->IsDead() && !bottom->IsDead()) record.Result = MatchRecord::BottomWins;
    if (bottom->IsDead() && !top->IsDead()) record.Result = MatchRecord::TopWins;
    record.BottomLifePercent = bottom->LifePercentLeft();
    record.TopLifePercent = top->LifePercentLeft();
    record.BottomShots = bottom->ShotsFired();
    record.TopShots = top->ShotsFired();
    // Hits are counted by the ship that takes them, so each side's landed hits come from the other
    // ship.
    record.BottomHits = top->HitsTaken();
    record.TopHits = bottom->HitsTaken();
    // The reward rule wants the life taken from the enemy, not what is left: a top ship at 35 %
    // counts as 65 taken.
    record.Reward = RewardFor(record.Result == MatchRecord::BottomWins, _seconds,
                              static_cast<float>(record.BottomLifePercent),
                              100.0f - static_cast<float>(record.TopLifePercent));
    return record;
}

}  // namespace sim
