/*
 * Keeps the preferences in a sorted map and moves them between that map and one JSON file.
 * Construction fills the map: the main file is tried first, then its backup, and a file that
 * cannot be used is renamed out of the way. The setters funnel into one store step that raises the
 * dirty flag only on a real change, while the getters share one lookup that treats a value of
 * another type as absent. Saving encodes the whole map and hands the text to the file side, and
 * the flag is cleared only once that has succeeded.
 */
#include "engine/prefs/Prefs.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <bit>
#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/context/EngineContext.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsJson.h"
#include "engine/prefs/RegularFile.h"

namespace engine {

namespace {

// Bitwise for floats, so storing -0 over 0 counts as a change and storing the same NaN does not.
bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    // A change of type counts even when the numbers agree: int 1 has index 0 and float 1.0f has
    // index 1. Past this line both values hold the same alternative, so the std::get<float> below
    // cannot throw.
    if (a.index() != b.index()) return false;
    if (const float* number = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*number) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

Prefs::Prefs(std::filesystem::path path) : _file(std::move(path)) {
    Load();
}

Prefs& Prefs::Current() {
    return EngineContext::Require(&EngineContext::Prefs);
}

// The game name serves SDL as both organisation and application name. SDL allocates the text it
// returns, so the unique_ptr releases it with SDL_free once the path has been built from it.
std::filesystem::path Prefs::UserDataFolder(const std::string& gameName) {
    if (gameName.empty()) return {};
    const std::unique_ptr<char, decltype(&SDL_free)> folder(
        SDL_GetPrefPath(gameName.c_str(), gameName.c_str()), SDL_free);
    if (folder) return folder.get();
    Log::Warning(std::string("No user data folder (") + SDL_GetError() +
                 "); keeping preferences in the working folder");
    return {};
}

// Types are not converted: with 2.0f stored under the key, Find<int> gives null and the caller
// gets the fallback.
int Prefs::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

// The variant index is cast straight to the enum, so a stored float, index 1, comes out as
// PrefsType::Float. Reordering one of the two lists alone would break this.
std::optional<PrefsType> Prefs::TypeOf(std::string_view key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    return static_cast<PrefsType>(found->second.index());
}

void Prefs::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    // Deleting an absent key leaves the dirty flag as it was, so it causes no write by itself.
    if (found == _values.end()) return;
    _values.erase(found);
    _dirty = true;
}

void Prefs::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

bool Prefs::Save() {
    if (!_dirty) return true;
    // Told before each attempt, while the true call below follows only a success. A false with no
    // true after it therefore marks a save that failed or was cut short.
    if (_saveObserver) _saveObserver(_saveObserverContext, *this, false);
    std::error_code error;
    if (!_file.Replace(PrefsJson::Encode(_values), error)) {
        // Saves follow nearly every write: a lasting fault is told once, and again when it clears.
        if (!std::exchange(_saveFailing, true))
            Log::Error("Could not save preferences to " + PrefsFile::Quoted(Path()) + ": " + error.message());
        return false;
    }
    if (std::exchange(_saveFailing, false))
        Log::Info("Preferences saved to " + PrefsFile::Quoted(Path()) + " again");
    // Cleared before the observer runs, so IsDirty() is already false when it is told of the
    // success.
    _dirty = false;
    if (_saveObserver) _saveObserver(_saveObserverContext, *this, true);
    return true;
}

std::string Prefs::Snapshot() const {
    return PrefsJson::Encode(_values);
}

// The backup is read only when the main file did not load. With a corrupt main file and a good
// backup, the first TryLoad renames the main file aside, the second fills the map, and the dirty
// flag makes the next Save write a new main file.
void Prefs::Load() {
    _file.RemoveLeftovers();
    const LoadResult main = TryLoad(_file.Path());
    if (main == LoadResult::Loaded) return;
    const LoadResult backup = TryLoad(_file.BackupPath());
    if (backup == LoadResult::Loaded) {
        Log::Warning((main == LoadResult::Missing
                          ? "Preferences file " + PrefsFile::Quoted(Path()) + " is missing; recovered"
                          : std::string("Preferences recovered")) +
                     " from backup " + PrefsFile::Quoted(_file.BackupPath()));
        // The main file is gone or set aside: write the recovered values back at the next save.
        _dirty = true;
    } else if (main == LoadResult::Missing && backup == LoadResult::Missing) {
        Log::Info("No preferences file at " + PrefsFile::Quoted(Path()) + "; starting empty");
    } else {
        // At least one of the two files was unreadable and neither loaded; a missing main file
        // with a corrupt backup ends here too, not in the quieter first-start case above.
        Log::Error("No usable preferences at " + PrefsFile::Quoted(Path()) +
                   " or its backup; starting empty");
    }
}

// Assigns _values only after a complete decode, so a failed main file leaves no values behind to
// mix with those of the backup.
Prefs::LoadResult Prefs::TryLoad(const std::filesystem::path& file) {
    std::error_code error;
    const std::optional<std::string> text = RegularFile::Read(file, error);
    if (!text) {
        // Sorted out before SetAside: a missing file leaves nothing to rename, and an ordinary
        // first start should not log a fault.
        if (RegularFile::IsMissing(error)) return LoadResult::Missing;
        SetAside(file, error.message());
        return LoadResult::Unreadable;
    }
    std::string problem;
    std::optional<PrefsValues> values = PrefsJson::Decode(*text, file, problem);
    if (!values) {
        SetAside(file, problem);
        return LoadResult::Unreadable;
    }
    _values = std::move(*values);
    return LoadResult::Loaded;
}

// Never overwrite what cannot be read: the player or a maintainer may still rescue it.
void Prefs::SetAside(const std::filesystem::path& file, std::string_view problem) {
    std::error_code error;
    const std::optional<std::filesystem::path> aside = PrefsFile::MoveAside(file, error);
    const std::string what =
        "Preferences file " + PrefsFile::Quoted(file) + " is unreadable (" + std::string(problem) + ")";
    if (aside)
        Log::Warning(what + "; kept as " + PrefsFile::Quoted(*aside));
    else
        Log::Error(what + " and could not be set aside: " + error.message());
}

// The pointer leads into the map and stays good only until that key is erased or given another
// type. It is null both for an absent key and for a value of another type.
template <class T>
const T* Prefs::Find(std::string_view key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : std::get_if<T>(&found->second);
}

// The key is copied into a string only when it is new. Storing 5 twice under one new key inserts
// it and sets the flag the first time, then takes the early return the second time, so an
// unchanged value does not trigger a save.
void Prefs::Store(std::string_view key, PrefsValue value) {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else if (!SameValue(found->second, value)) {
        found->second = std::move(value);
    } else {
        return;
    }
    _dirty = true;
}

}  // namespace engine
