/*
 * Plays the game with random input from a seed and checks after each game frame that its rules
 * still hold. `Run` lets `Play` start an engine on a preference file and alternate `Act`, which
 * feeds the scripted input, with one engine step, the checks and the tallies. The first broken
 * rule travels back as a text, and an empty text means all is well. What the player owns and has
 * selected is kept in `_holdings` from frame to frame, and `CheckRelaunch` compares a second
 * engine on the same file with it. A failure ends in a command that replays the run, a success in
 * a summary line.
 */
#include "app/Monkey.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <typeindex>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ads/KyAdDisplayer.h"
#include "ads/KyAdsManager.h"
#include "analytics/Orvesh.h"
#include "app/GameScene.h"
#include "avatar/AvatarManager.h"
#include "avatar/AvatarPartData.h"
#include "avatar/AvatarWindow.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Url.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/GameInfo.h"
#include "game/GameManager.h"
#include "game/Popup.h"
#include "game/ResourcesManager.h"
#include "game/Ship.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "offers/PurchaseConfig.h"
#include "offers/ShopEvents.h"
#include "offers/ShopView.h"
#include "offers/VantorIAPManager.h"
#include "shop/ShopPopupShip.h"
#include "shop/ShopPopupWeapon.h"
#include "ui/NavBarManager.h"
#include "ui/UniquePopupWindowBase.h"

namespace app {

namespace {

// Taps, drags and the input's screen size all use these two, so that random points cover the whole
// screen and stay on it.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
// Game time per step, whatever the real time: 600 frames are ten seconds of play.
constexpr float FRAME = 1.0f / 60.0f;
// A relaunch that has not reached the game after this many frames is stuck in the loader.
constexpr int RELAUNCH_FRAMES = 600;
constexpr const char* OWNED = "1";  // the ownership marker, as a holding reads it

// Both profiles' selection keys; the ship's first, then the weapon slots'.
const std::array<std::string, 6>& SelectionKeys() {
    using game::GameManager;
    // The order carries meaning: `CheckSelections` takes indices 0 and 3 for ships and the others
    // for weapons. A key added or moved here must keep that pattern of three.
    static const std::array<std::string, 6> keys{
        GameManager::ProfileKey(GameManager::SELECTED_SHIP_PREFIX, 1),
        GameManager::ProfileKey(GameManager::WEAPON_A_PREFIX, 1),
        GameManager::ProfileKey(GameManager::WEAPON_B_PREFIX, 1),
        GameManager::ProfileKey(GameManager::SELECTED_SHIP_PREFIX, 2),
        GameManager::ProfileKey(GameManager::WEAPON_A_PREFIX, 2),
        GameManager::ProfileKey(GameManager::WEAPON_B_PREFIX, 2),
    };
    return keys;
}

bool IsShown(const ui::UniquePopupWindowBase& window) {
    // A window may exist with its panel inactive or faded to nothing, so the component's presence
    // alone does not tell that the player sees it.
    const engine::CanvasGroup* panel = window.Windows();
    return panel && panel->gameObject().ActiveInHierarchy() && panel->Alpha() > 0.0f;
}

// The last drawn of the windows whose panel is up, or null.
const ui::UniquePopupWindowBase* TopWindow() {
    // Later finds replace earlier ones, so the result is the last shown window in hierarchy order,
    // which stands for drawing order here.
    const ui::UniquePopupWindowBase* top = nullptr;
    for (engine::Transform* root : engine::Engine::Current().Scenes().ActiveScene().RootTransforms())
        for (const ui::UniquePopupWindowBase* window :
             root->gameObject().GetComponentsInChildren<ui::UniquePopupWindowBase>())
            if (IsShown(*window)) top = window;
    return top;
}

std::string WindowList(const std::set<std::string>& names) {
    // An empty set gives "0", and the names A and B give "2 (A, B)". Names in a set are unique, so
    // comparing with the first one is enough to place the bracket.
    std::string list = std::to_string(names.size());
    for (const std::string& name : names) list += (name == *names.begin() ? " (" : ", ") + name;
    return names.empty() ? list : list + ")";
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The first key whose value differs, as "key: \"before\" then \"after\"".
std::string FirstDifference(const std::map<std::string, std::string>& before,
                            const std::map<std::string, std::string>& after) {
    // Walks the keys of `before` in order, and a key missing from `after` reads as empty. Callers
    // pass two results of `ReadHoldings` made from the same name lists, so both maps have the same
    // keys.
    for (const auto& [key, value] : before) {
        const auto found = after.find(key);
        const std::string now = found == after.end() ? "" : found->second;
        if (now != value) return key + ": \"" + value + "\" then \"" + now + "\"";
    }
    return "the same values";
}

// Every live, pressable widget of the loaded scenes: where the monkey taps most of the time.
std::vector<engine::Selectable*> PressableWidgets(engine::SceneManager& scenes) {
    // Looks through the persistent scene as well, since widgets that outlive a scene change can be
    // pressed too.
    std::vector<engine::Selectable*> found;
    for (engine::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (engine::Transform* root : scene->RootTransforms())
            for (engine::Selectable* widget :
                 root->gameObject().GetComponentsInChildren<engine::Selectable>())
                if (widget->IsInteractable()) found.push_back(widget);
    return found;
}

// Live components of a class in the loaded scenes, inactive ones included.
template <class T>
int CountLive(engine::SceneManager& scenes, bool (*counts)(const T&)) {
    // The predicate is a plain function pointer, so callers can pass only lambdas without
    // captures.
    int count = 0;
    for (engine::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (engine::Transform* root : scene->RootTransforms())
            for (T* found : root->gameObject().GetComponentsInChildren<T>(true))
                if (counts(*found)) ++count;
    return count;
}

glm::vec2 CentreOf(engine::Component& widget) {
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and (300,
    // 260) give (200, 230). The caller uses it directly as a tap position.
    const auto corners = engine::RectTransform::Of(widget.gameObject()).WorldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

// A new folder in the temp folder that only this user can enter; empty with `error` set when
// there is none.
std::filesystem::path MakePrivateFolder(const std::string& prefix, std::string& error) {
    std::error_code noTemp;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(noTemp);
    // `mkdtemp` replaces the six X's in place, which is why the pattern is a mutable string and
    // can be returned as the folder's path. It also creates the folder with access for its owner
    // alone.
    std::string pattern = (temp / (prefix + "XXXXXX")).string();
    if (noTemp || !mkdtemp(pattern.data())) {
        error = "cannot make a private folder like " + pattern + ": " +
                (noTemp ? noTemp.message() : std::string(std::strerror(errno)));
        return {};
    }
    return pattern;
}

// `text` as one shell word, quoted only when it needs to be.
std::string ShellWord(const std::string& text) {
    static constexpr const char* PLAIN =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+";
    // An empty text must fall through to the quotes, or the word would vanish from the command
    // line.
    if (!text.empty() && text.find_first_not_of(PLAIN) == std::string::npos) return text;
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped
    // quote and opens them again: it's becomes 'it'\''s'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

Monkey::Monkey(const Options& options) : _options(options), _random(options.Seed) {
    // Append mode adds to the lines of earlier runs instead of overwriting them. If opening fails,
    // the negative descriptor makes `RecordSave` do nothing and the run goes on without a log.
    if (!_options.SaveLog.empty())
        _saveLog = ::open(_options.SaveLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // The events keep a pointer to this object, so it has to stay at its address until the
    // destructor unsubscribes the same four handlers.
    offers::ShopEvents::OnDealBought.Subscribe<&Monkey::CountDeal>(this);
    avatar::AvatarManager::OnAvatarChanged.Subscribe<&Monkey::CountEquip>(this);
    avatar::AvatarManager::OnAvatarPartUnlocked.Subscribe<&Monkey::CountUnlock>(this);
    avatar::AvatarManager::OnPlayerNameChanged.Subscribe<&Monkey::CountRename>(this);
}

Monkey::~Monkey() {
    offers::ShopEvents::OnDealBought.Unsubscribe<&Monkey::CountDeal>(this);
    avatar::AvatarManager::OnAvatarChanged.Unsubscribe<&Monkey::CountEquip>(this);
    avatar::AvatarManager::OnAvatarPartUnlocked.Unsubscribe<&Monkey::CountUnlock>(this);
    avatar::AvatarManager::OnPlayerNameChanged.Unsubscribe<&Monkey::CountRename>(this);
    if (_saveLog >= 0) ::close(_saveLog);
}

int Monkey::Run(std::ostream& out, std::ostream& err) {
    // Without --prefs every run starts as a new player, in a folder no other user can plant in.
    std::filesystem::path folder;
    // A path given by the caller is used as it is and never deleted; `folder` stays empty then,
    // which is what the clean-up at the end tests.
    std::filesystem::path prefs = _options.Prefs;
    if (prefs.empty()) {
        std::string error;
        folder = MakePrivateFolder("starduel-monkey-", error);
        if (folder.empty()) {
            err << "monkey: " << error << "\n";
            return 1;
        }
        prefs = folder / "prefs.json";
    }
    Outcome outcome = Play(prefs);
    // Holdings are empty until the game has recorded a first play, so a very short run has nothing
    // to compare and skips the relaunch. The frame is set to the last one, so that the replay
    // covers the whole run.
    if (outcome.Broken.empty() && !_holdings.empty()) {
        outcome.Broken = CheckRelaunch(prefs);
        outcome.Frame = _options.Frames - 1;
    }
    // Returning here leaves the run's own folder in place, because the report points to it.
    if (!outcome.Broken.empty()) {
        ReportBroken(outcome, prefs, err);
        return 1;
    }
    // The engine is gone, so nothing saves into the folder any more.
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    out << outcome.Summary << "\n";
    return 0;
}

Monkey::Outcome Monkey::Play(const std::filesystem::path& prefs) {
    std::error_code ignored;
    std::filesystem::create_directories(prefs.parent_path(), ignored);
    // Declared before the engine and therefore destroyed after it, since the engine's options hold
    // a pointer to it.
    engine::ManualClock clock;
    engine::EngineOptions engineOptions = game::GameInfo::EngineOptions(&clock);
    engineOptions.PrefsPath = prefs;
    engine::Engine engine(engineOptions);
    Outcome outcome;
    // Taken before the game starts, because the start can already write preferences and a replay
    // needs the values from before that.
    outcome.StartValues = engine.GetPrefs().Snapshot();
    _input.SetScreenSize(WIDTH, HEIGHT);
    engine.SetInputBackend(&_input);
    // The game's shared generator gets the same seed as the monkey's own. Both must be set before
    // the game starts for a seed to give the same run again.
    engine::Random::Shared().InitState(_options.Seed);
    StartGame(engine);

    bool gameRunning = false;
    long screenFrames[3] = {0, 0, 0};
    long matchFrames = 0;
    for (long frame = 0; frame < _options.Frames; ++frame) {
        // Input goes in before the step, so the frame about to run is the one that sees it.
        Act();
        engine.Step(FRAME);
        // The loader hands over to the game at the end of a frame; the game's first frame follows.
        if (!gameRunning) {
            // Loader frames count towards the requested number, but are neither checked nor
            // tallied.
            gameRunning = engine.Scenes().ActiveScene().BuildIndex() == GameScene::GAME_SCENE;
            continue;
        }
        if (_options.AfterFrame) _options.AfterFrame(frame, engine.GetPrefs());
        // Has to run first: it reports a missing `GameManager` or navigation bar, and the tallies
        // below use both without asking again. `CheckHoldings` is skipped once something is
        // broken, so the first fault found is the one reported.
        outcome.Broken = CheckInvariants();
        if (outcome.Broken.empty()) outcome.Broken = CheckHoldings();
        if (!outcome.Broken.empty()) {
            outcome.Frame = frame;
            return outcome;
        }
        // Serves as an index into `screenFrames`. `CheckInvariants` has just limited it to
        // settings, main menu and shop, which `SummaryLine` reads as 0, 1 and 2.
        const auto screen = static_cast<int>(ui::NavBarManager::Instance()->CurrentMenuType);
        // A frame with a player ship counts as a match frame and not for its screen, so the four
        // tallies do not overlap.
        if (game::GameManager::Instance()->PlayerShip)
            ++matchFrames;
        else
            ++screenFrames[screen];
        if (screen == static_cast<int>(ui::ScrollMenuType::Shop)) CountShopPopups();
        CountFullShop();
        CountPopupWindows();
    }
    engine.Quit();
    // Built while the engine object still exists, since it reads gold and both currencies from the
    // game.
    outcome.Summary = SummaryLine(screenFrames, matchFrames);
    return outcome;
}

// What a launch of the game sets up, for the run and for the relaunch after it.
void Monkey::StartGame(engine::Engine& engine) {
    // Comes before the scene is loaded, so that saves made during loading reach the log too. As
    // the relaunch also passes through here, its saves are logged as well.
    engine.GetPrefs().SetSaveObserver(&Monkey::RecordSave, this);
    // Taps on ad pictures would open store pages in the player's browser: count them instead.
    engine::Url::SetOpener([](const char*) { return true; });
    // Placed beside the preference file, so the analytics of a run without --prefs go into its
    // temporary folder.
    analytics::Orvesh::Initialize(engine.GetPrefs().Path().parent_path() / "analytics.jsonl");
    GameScene::Register(engine.Scenes(), nullptr);
    engine.Scenes().LoadSceneNow(GameScene::LOADER_SCENE);
}

// A fresh game on the run's file, once it has started (and repaired what it had to), must hold
// what the run ended with: a repair would show as a changed selection.
std::string Monkey::CheckRelaunch(const std::filesystem::path& prefs) {
    // `Play` has returned by now and its engine is destroyed, so this one gets its values from the
    // file alone.
    engine::ManualClock clock;
    engine::EngineOptions engineOptions = game::GameInfo::EngineOptions(&clock);
    engineOptions.PrefsPath = prefs;
    engine::Engine engine(engineOptions);
    // Input that is never fed anything: a change in the holdings can then only come from the
    // game's own start.
    engine::ScriptedInput idle;
    idle.SetScreenSize(WIDTH, HEIGHT);
    engine.SetInputBackend(&idle);
    StartGame(engine);
    // Stops as soon as the game scene is active, which is before that scene has run a frame; hence
    // the extra step after the loop.
    for (int frame = 0;
         frame < RELAUNCH_FRAMES && engine.Scenes().ActiveScene().BuildIndex() != GameScene::GAME_SCENE;
         ++frame)
        engine.Step(FRAME);
    engine.Step(FRAME);  // the game's first frame: its start-up repairs
    // Uses the ship, weapon and offer names gathered during `Play`, so the result has the same
    // keys as `_holdings`. It is read before `Quit`, like `started`, so both describe the running
    // game.
    const Holdings relaunched = ReadHoldings(engine.GetPrefs());
    const bool started = engine.Scenes().ActiveScene().BuildIndex() == GameScene::GAME_SCENE;
    engine.Quit();
    // Tested before the comparison, because values read in the loader would say nothing about the
    // start-up repairs.
    if (!started)
        return "a relaunch did not reach the game in " + std::to_string(RELAUNCH_FRAMES) + " frames";
    if (relaunched == _holdings) return {};
    return "a relaunch does not read what the run ended with (" + FirstDifference(_holdings, relaunched) +
           ")";
}

std::string Monkey::SummaryLine(const long (&screenFrames)[3], long matchFrames) const {
    // Deals are counted per offer for the once-only check; the summary needs just their sum.
    long deals = 0;
    for (const auto& [id, count] : _currency.Deals) deals += count;
    return "monkey: " + std::to_string(_options.Frames) + " frames, seed " + std::to_string(_options.Seed) +
           ", no invariant broken; frames on settings " + std::to_string(screenFrames[0]) + ", main menu " +
           std::to_string(screenFrames[1]) + ", shop " + std::to_string(screenFrames[2]) + ", in a match " +
           std::to_string(matchFrames) + "; shop popups opened " + std::to_string(_shop.PopupsOpened) +
           ", purchases " + std::to_string(_shop.Purchases) + ", selections " +
           std::to_string(_shop.Selections) + "; gold " +
           std::to_string(game::GameManager::Instance()->Gold()) + "; currency shop: full shop frames " +
           std::to_string(_currency.FullShopFrames) + ", deals " + std::to_string(deals) + "; soft " +
           std::to_string(data::DataManager::Soft()) + ", hard " + std::to_string(data::DataManager::Hard()) +
           "; avatar editor frames " + std::to_string(_avatar.EditorFrames) + ", equips " +
           std::to_string(_avatar.Equips) + ", unlocks " + std::to_string(_avatar.Unlocks) + ", renames " +
           std::to_string(_avatar.Renames) + "; popup windows shown " + WindowList(_avatar.WindowsShown);
}

// The run changed its preference file, so the replay starts from a copy of the values it began
// with.
void Monkey::ReportBroken(const Outcome& outcome, const std::filesystem::path& prefs,
                          std::ostream& err) const {
    std::error_code noFolder;
    err << "monkey: " << outcome.Broken << " at frame " << outcome.Frame << " (seed " << _options.Seed
        << "); the run's files are in " << std::filesystem::absolute(prefs, noFolder).parent_path().string()
        << "\n";
    std::string error;
    // A folder of its own, so that the replay's files do not mix with those the broken run left
    // behind.
    const std::filesystem::path replay = MakePrivateFolder("starduel-monkey-replay-", error);
    const std::filesystem::path start = replay / "prefs.json";
    // If no folder could be made, `error` is already set and the writing is skipped; both kinds of
    // failure then end in the same message below.
    if (!replay.empty()) {
        std::ofstream file(start, std::ios::binary);
        file << outcome.StartValues;
        // Buffered text may fail only when it reaches the disk, so the flush comes before the
        // result is judged. A file that could not be opened fails here too.
        if (!file.flush()) error = "cannot write " + start.string();
    }
    if (!error.empty()) {
        err << "monkey: no replay: " << error << "\n";
        return;
    }
    // Frames count from zero, so a break at frame 41 needs --frames 42 to be reached again.
    err << "replay: starduel monkey --seed " << _options.Seed << " --frames " << outcome.Frame + 1
        << " --prefs " << ShellWord(start.string()) << "\n";
}

void Monkey::Act() {
    // A press in progress takes the whole turn, so no other action starts before it is let go. The
    // count drops by one per frame, and the release comes when it reaches zero.
    if (_pendingUps > 0) {
        // A held press: drags wander, then let go.
        _held = glm::clamp(_held + glm::vec2(_random.Range(-30.0f, 30.0f), _random.Range(-30.0f, 30.0f)),
                           glm::vec2(0.0f), glm::vec2(WIDTH - 1, HEIGHT - 1));
        if (--_pendingUps == 0)
            _input.MouseUp(_held);
        else
            _input.MouseMove(_held);
        return;
    }
    // One roll picks the action, and the limits are cumulative: 30% press a widget, 12% tap
    // anywhere, 10% drag, 4% double tap and 4% type. The rare ones share 1.1%, and the remaining
    // 38.9% do nothing, which gives the game time to run. Inserting a case shifts the share of its
    // neighbour.
    const float roll = _random.Value();
    if (roll < 0.30f)
        TapButton();
    else if (roll < 0.42f)
        Tap(RandomPoint());
    else if (roll < 0.52f)
        Drag();
    else if (roll < 0.56f) {
        // A double tap: down and up, then again two frames later.
        const glm::vec2 at = RandomPoint();
        // `EndFrame` closes one input frame, so the gesture spans five: down, up, an empty one,
        // down, up.
        _input.FingerDown(0, at);
        _input.EndFrame();
        _input.FingerUp(0, at);
        _input.EndFrame();
        _input.EndFrame();
        _input.FingerDown(0, at);
        _input.EndFrame();
        _input.FingerUp(0, at);
    } else if (roll < 0.60f)
        Type();
    else if (roll < 0.605f) {
        // Press and release go into separate input frames, so that the key counts as held in
        // between.
        _input.PressKey(engine::KeyCode::G);
        _input.EndFrame();
        _input.ReleaseKey(engine::KeyCode::G);
    } else if (roll < 0.607f) {
        // The player switches away and back: the game saves on the way out.
        engine::Engine::Current().SetApplicationFocus(false);
        engine::Engine::Current().SetApplicationFocus(true);
    } else if (roll < 0.609f)
        Windfall();
    else if (roll < 0.611f)
        WinAtOnce();
}

// Stands in for a purchase, so that the avatar editor's locked parts can be paid for.
void Monkey::Windfall() {
    offers::VantorIAPManager::EarnSoft(WINDFALL_SOFT, "Monkey",
                                       offers::VantorIAPManager::CurrencyTransactionType::Gameplay);
    offers::VantorIAPManager::EarnHard(WINDFALL_HARD, "Monkey",
                                       offers::VantorIAPManager::CurrencyTransactionType::Gameplay);
}

// Ends a running match as a win, so that streaks of wins (and their celebrations) happen.
void Monkey::WinAtOnce() {
    // `Act` also runs while the loader is up, when there may be no manager yet. A match that has
    // not started or is already ending is left alone, so the end is not triggered twice.
    game::GameManager* manager = game::GameManager::Instance();
    if (manager && manager->PlayerShip && manager->PlayerShip->Started() && !manager->MatchEnding())
        manager->EndGame(true);
}

void Monkey::TapButton() {
    std::vector<engine::Selectable*> widgets = PressableWidgets(engine::Engine::Current().Scenes());
    // Like a player, mostly answers the window on top rather than reaching past it.
    if (const ui::UniquePopupWindowBase* window = TopWindow(); window && _random.Value() < 0.85f)
        std::erase_if(widgets, [panel = &window->Windows()->transform()](const engine::Selectable* widget) {
            // Keeps what lies inside the window's panel. In the other 15% the list stays complete,
            // which tries the widgets behind a window as well.
            return !widget->transform().IsChildOf(*panel);
        });
    // Nothing to press, as on a loading screen, still uses the turn for a tap somewhere.
    if (widgets.empty()) return Tap(RandomPoint());
    // Relies on the integer `Range` leaving out its upper end: with three widgets it may give 0 to
    // 2.
    Tap(CentreOf(*widgets[_random.Range(0, static_cast<int>(widgets.size()))]));
}

void Monkey::Tap(glm::vec2 position) {
    _held = position;
    _input.MouseDown(position);
    // One pending frame means that the next `Act` releases it, after the same small wander as a
    // drag: up to 30 pixels along each axis.
    _pendingUps = 1;
}

void Monkey::Drag() {
    _held = RandomPoint();
    _input.MouseDown(_held);
    // The press lasts from 5 to about 60 frames, up to a second of game time, and `Act` moves it
    // until then.
    _pendingUps = _random.Range(5, 60);
}

void Monkey::Type() {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz ABCXYZ0123456789éü";
    std::string text;
    const int count = _random.Range(1, 8);
    // The array's size includes the terminating zero, so one is taken off to keep it from being
    // typed.
    for (int i = 0; i < count; ++i)
        text.push_back(LETTERS[_random.Range(0, static_cast<int>(sizeof(LETTERS) - 1))]);
    _input.Type(text);
    if (_random.Value() < 0.3f) {
        // The chosen key is not remembered, so both are released afterwards.
        _input.PressKey(_random.Value() < 0.5f ? engine::KeyCode::Return : engine::KeyCode::Backspace);
        _input.EndFrame();
        _input.ReleaseKey(engine::KeyCode::Return);
        _input.ReleaseKey(engine::KeyCode::Backspace);
    }
}

glm::vec2 Monkey::RandomPoint() {
    // The same bounds as the clamp on a wandering press in `Act`.
    return {_random.Range(0.0f, static_cast<float>(WIDTH - 1)),
            _random.Range(0.0f, static_cast<float>(HEIGHT - 1))};
}

std::string Monkey::CheckInvariants() const {
    const game::GameManager* manager = game::GameManager::Instance();
    // Null checks come before what depends on them, and the first broken rule ends the search. The
    // text returned goes into the report unchanged.
    if (!manager) return "no GameManager";
    if (manager->Gold() < 0) return "gold below zero (" + std::to_string(manager->Gold()) + ")";
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    const int openPopups = CountLive<game::Popup>(scenes, [](const game::Popup& p) { return p.IsOpen(); });
    if (openPopups > 1) return std::to_string(openPopups) + " popups open";
    // An ad screen that has been told to go may still be found in the scene for a while, so it is
    // left out of the count.
    const int adScreens = CountLive<ads::KyAdDisplayer>(
        scenes, [](const ads::KyAdDisplayer& ad) { return !ad.gameObject().IsDestroyRequested(); });
    if (adScreens > 1) return std::to_string(adScreens) + " ad screens alive";
    const float timeScale = engine::Time::Current().TimeScale();
    // Time may run at another speed only while an ad screen is alive or the manager is frozen.
    // This catches a pause that was not undone when its cause went away.
    if (adScreens == 0 && !manager->Frozen() && timeScale != 1.0f)
        return "time scale " + std::to_string(timeScale) + " with no ad screen and no freeze up";
    const ui::NavBarManager* nav = ui::NavBarManager::Instance();
    if (!nav) return "no navigation bar";
    const auto screen = nav->CurrentMenuType;
    // The enum's value becomes an array index in `Play`, so anything but these three has to stop
    // the run here.
    if (screen != ui::ScrollMenuType::Settings && screen != ui::ScrollMenuType::MainMenu &&
        screen != ui::ScrollMenuType::Shop)
        return "unknown screen " + std::to_string(static_cast<int>(screen));
    if (std::string broken = CheckAvatar(); !broken.empty()) return broken;
    if (std::string broken = CheckPopupWindows(); !broken.empty()) return broken;
    return CheckCurrencies();
}

// Once the catalogue has started, each category holds a valid, unlocked part.
std::string Monkey::CheckAvatar() const {
    const avatar::AvatarManager* avatars = avatar::AvatarManager::Instance();
    if (!avatars) return "no AvatarManager";
    if (avatars->AvatarPartList().empty()) return {};
    for (const avatar::AvatarPart category : {avatar::AvatarPart::Portrait, avatar::AvatarPart::Frame}) {
        const avatar::AvatarPartData* part = avatars->GetEquippedPart(category);
        if (!part) return std::string("no equipped ") + avatar::ToString(category);
        // The category is compared as well as the lock, since a portrait stored in the frame's
        // place could be unlocked and still be wrong.
        if (part->PartCategory != category || !avatars->IsUnlocked(part))
            return std::string("equipped ") + avatar::ToString(category) + " '" + part->Id +
                   "' is not a valid unlocked part of its category";
    }
    return {};
}

std::string Monkey::CheckPopupWindows() const {
    // Keyed by the object's real class through `typeid`, so windows of different classes may exist
    // side by side, but not two of one class. Hidden windows count, while those about to be
    // destroyed do not.
    std::map<std::type_index, int> live;
    for (engine::Scene* scene : {&engine::Engine::Current().Scenes().ActiveScene(),
                                 &engine::Engine::Current().Scenes().PersistentScene()})
        for (engine::Transform* root : scene->RootTransforms())
            for (const ui::UniquePopupWindowBase* window :
                 root->gameObject().GetComponentsInChildren<ui::UniquePopupWindowBase>(true))
                if (!window->IsDestroyRequested() && ++live[typeid(*window)] > 1)
                    return "two popup windows of the class of '" + window->gameObject().Name() + "' alive";
    return {};
}

// The raw stored values: the store reads a negative balance as none, which would hide one.
std::string Monkey::CheckCurrencies() const {
    const engine::Prefs& store = engine::Prefs::Current();
    for (const char* key : {data::DataManager::SOFT_KEY, data::DataManager::HARD_KEY})
        if (const int balance = store.GetInt(key); balance < 0)
            return std::string(key) + " below zero (" + std::to_string(balance) + ")";
    // Spending is stored as zero or a negative number, so here the forbidden side is above zero.
    for (const char* key : {data::DataManager::SPENT_SOFT_KEY, data::DataManager::SPENT_HARD_KEY})
        if (const int spent = store.GetInt(key); spent > 0)
            return std::string(key) + " above zero (" + std::to_string(spent) + ")";
    // The list is filled by `CheckHoldings` after first play; until then the loop has nothing to
    // test. The number of grants comes from the deal event, through `CountDeal`.
    for (const OnceOnlyOffer& offer : _onceOnly)
        if (const auto granted = _currency.Deals.find(offer.ID);
            granted != _currency.Deals.end() && granted->second > 1)
            return "once-only offer " + offer.ID + " granted " + std::to_string(granted->second) + " times";
    return {};
}

// Ownership and selections exist from first play on. A change must already be in the file, so a
// kill right after it loses nothing.
std::string Monkey::CheckHoldings() {
    const engine::Prefs& store = engine::Prefs::Current();
    if (store.GetInt(game::GameManager::FIRST_PLAY_KEY) != 1) return {};
    // Filled once and then kept, so that all later readings have the same keys. Display names are
    // also the preference keys under which ownership is stored.
    if (_ships.empty()) {
        const game::ResourcesManager* catalogue = game::ResourcesManager::Instance();
        if (!catalogue || !catalogue->IsUsable()) return "no usable catalogue after first play";
        for (const game::ResourcesManager::ShipEntry* ship : catalogue->Ships)
            _ships.push_back(ship->Data().displayName);
        for (const game::ResourcesManager::WeaponEntry* weapon : catalogue->Weapons)
            _weapons.push_back(weapon->Data().DisplayName);
        for (const offers::PurchaseConfig* offer :
             offers::PurchaseConfig::LoadAll(engine::Resources::Current()))
            if (offer->OnlyOnce && !offer->PlayerPref.empty())
                _onceOnly.push_back({offer->ID, offer->PlayerPref});
    }
    const Holdings now = ReadHoldings(store);
    // Ownership may only be gained: a value going from "1" to anything else breaks the run. `at`
    // is sure to find the key, because both maps were built from the same lists.
    for (const auto& [key, value] : _holdings)
        if (value == OWNED && now.at(key) != OWNED) return key + " was owned and is not any more";
    if (std::string broken = CheckSelections(now); !broken.empty()) return broken;
    // Most of the work below is needed only after a change, and leaving here avoids opening the
    // preference file on each frame.
    if (now == _holdings) return {};
    // The first reading is the starting point: what a new or given profile already owns is not a
    // purchase.
    if (!_holdings.empty()) {
        // A comparison adds 1 or 0, so two items bought within one frame count as two.
        for (const auto* names : {&_ships, &_weapons})
            for (const std::string& name : *names) _shop.Purchases += now.at(name) != _holdings.at(name);
        for (const std::string& key : SelectionKeys()) _shop.Selections += now.at(key) != _holdings.at(key);
    }
    // A second `Prefs` opened on the same path reads the file, not the game's values in memory,
    // and so shows what a launch at this moment would find.
    const Holdings saved = ReadHoldings(engine::Prefs(store.Path()));
    // Updated before the verdict, so that the last reading is there for the next frame and for
    // `CheckRelaunch`.
    _holdings = now;
    if (saved != now) return "the preference file lags behind the game (" + FirstDifference(now, saved) + ")";
    return {};
}

std::string Monkey::CheckSelections(const Holdings& holdings) const {
    for (size_t i = 0; i < SelectionKeys().size(); ++i) {
        const std::string& key = SelectionKeys()[i];
        const std::string& name = holdings.at(key);
        // Indices 0 and 3 are the two profiles' ships; 1, 2, 4 and 5 are weapon slots.
        const bool ship = i % 3 == 0;
        if (!Contains(ship ? _ships : _weapons, name))
            return key + " = \"" + name + "\" names no " + (ship ? "ship" : "weapon") + " of the catalogue";
        // Must follow the catalogue check: `at` throws for an unknown name, and a name from the
        // catalogue is certain to have an entry.
        if (holdings.at(name) != OWNED) return key + " = \"" + name + "\" names an item that is not owned";
    }
    return {};
}

Monkey::Holdings Monkey::ReadHoldings(const engine::Prefs& prefs) const {
    Holdings holdings;
    // Numbers are turned into text so that ownership, selections and offers fit into one map,
    // which can be compared as a whole. An owned item reads "1", the text of `OWNED`.
    for (const auto* names : {&_ships, &_weapons})
        for (const std::string& name : *names) holdings[name] = std::to_string(prefs.GetInt(name));
    for (const std::string& key : SelectionKeys()) holdings[key] = prefs.GetString(key);
    for (const OnceOnlyOffer& offer : _onceOnly)
        holdings[offer.Key] = std::to_string(prefs.GetInt(offer.Key));
    return holdings;
}

// Counts each opening of an item's detail popup once.
void Monkey::CountShopPopups() {
    const int open = CountLive<game::Popup>(engine::Engine::Current().Scenes(), [](const game::Popup& popup) {
        return popup.IsOpen() && (dynamic_cast<const shop::ShopPopupShip*>(&popup) ||
                                  dynamic_cast<const shop::ShopPopupWeapon*>(&popup));
    });
    // Counts the change from closed to open: over five calls with 0, 1, 1, 0 and 1 popups open, it
    // adds two.
    _shop.PopupsOpened += open > 0 && !_shopPopupOpen;
    _shopPopupOpen = open > 0;
}

// A window counts as shown once its panel is up; the editor's frames are counted too.
void Monkey::CountPopupWindows() {
    for (engine::Transform* root : engine::Engine::Current().Scenes().ActiveScene().RootTransforms())
        for (const ui::UniquePopupWindowBase* window :
             root->gameObject().GetComponentsInChildren<ui::UniquePopupWindowBase>(true)) {
            if (!IsShown(*window)) continue;
            // The set keeps one entry per name however long a window stays up, while the editor's
            // count grows with each frame it is visible.
            _avatar.WindowsShown.insert(window->gameObject().Name());
            if (dynamic_cast<const avatar::AvatarWindow*>(window)) ++_avatar.EditorFrames;
        }
}

void Monkey::CountDeal(const std::string& id) {
    // A new id starts at zero, so its first deal makes it 1; a once-only offer that gets to 2
    // fails in `CheckCurrencies`.
    ++_currency.Deals[id];
}

void Monkey::CountFullShop() {
    _currency.FullShopFrames +=
        CountLive<offers::ShopView>(engine::Engine::Current().Scenes(), [](const offers::ShopView& view) {
            // `CountLive` also finds inactive objects, so the view has to be active in the scene
            // as well as show its full shop.
            return view.gameObject().ActiveInHierarchy() && view.FullShopVisible();
        });
}

void Monkey::RecordSave(void* self, const engine::Prefs& prefs, bool finished) {
    // The observer is a plain function with a context pointer, and `StartGame` passes the monkey
    // as that pointer.
    const int fd = static_cast<Monkey*>(self)->_saveLog;
    if (fd < 0) return;
    // One write per line, so a kill leaves whole lines (or a last line without its newline).
    const std::string line =
        finished ? std::string("end\n") : "begin " + nlohmann::json(prefs.Snapshot()).dump() + "\n";
    // The result is ignored on purpose: a log that cannot be written does not stop the run.
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
}

}  // namespace app
