#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsType.h"
#include "engine/prefs/PrefsValues.h"

namespace engine {

// The persistent key-value store: int, float and string values under string keys, kept in memory
// and written to one JSON file by Save(). A key holds one type at a time; reading it as another
// type gives the fallback, and setting it with another type replaces it.
//
// Loading never fails: a missing or unreadable file (not a regular file, too large for
// RegularFile, or not the format) is logged, set aside and replaced by its backup, or by an empty
// store. Saving is atomic and keeps the previous file as a backup.
class Prefs {
public:
    // Loads `path` at once (see above).
    explicit Prefs(std::filesystem::path path);
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    static constexpr const char* FILE_NAME = "prefs.json";

    // The running engine's store.
    static Prefs& Current();
    // The player's data folder of the game `gameName`; empty (the working folder) when the
    // platform has none or there is no name.
    static std::filesystem::path UserDataFolder(const std::string& gameName);

    const std::filesystem::path& Path() const { return _file.Path(); }

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // The type stored under `key`; empty when the key is absent.
    std::optional<PrefsType> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // True when values changed since the last successful save (or load).
    bool IsDirty() const { return _dirty; }

    // Writes the file if anything changed; cheap otherwise, so it can run on every focus loss.
    // On failure returns false; the values and the dirty flag stay. The first failure in a row is
    // logged as an error, the repeats are not, and the save that works again logs one info line.
    bool Save();

    // The values as the file would hold them (sorted, deterministic).
    std::string Snapshot() const;
    // Told before a save writes (finished = false) and after it succeeded (true); crash tests
    // record what was saved through it.
    using SaveObserver = void (*)(void* context, const Prefs& prefs, bool finished);
    void SetSaveObserver(SaveObserver observer, void* context) {
        _saveObserver = observer;
        _saveObserverContext = context;
    }

private:
    enum class LoadResult { Loaded, Missing, Unreadable };

    void Load();
    LoadResult TryLoad(const std::filesystem::path& file);
    void SetAside(const std::filesystem::path& file, std::string_view problem);
    template <class T>
    const T* Find(std::string_view key) const;
    void Store(std::string_view key, PrefsValue value);

    PrefsFile _file;
    PrefsValues _values;
    bool _dirty = false;
    bool _saveFailing = false;
    SaveObserver _saveObserver = nullptr;
    void* _saveObserverContext = nullptr;
};

}  // namespace engine
