#pragma once
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/AssetKind.h"
#include "engine/resources/AssetReader.h"

namespace engine {

// The game's resources folder: data assets and templates by path.
//
// A data asset is a JSON file holding one object whose "type" names its kind; the rest are the
// kind's fields:
//   FakeAds/Arrow.json: {"type": "FakeAd", "link": "https://...", "sprite": "FakeAds/arrow.png"}
// A kind is a struct with `static constexpr std::string_view KIND` and
// `static bool Read(AssetReader&, T&)`; see AssetReader for the field types.
//
// Paths are relative to the root, use '/', and carry no extension: Load<FakeAd>("FakeAds/Arrow").
// LoadAll<FakeAd>("FakeAds") gives every asset of that kind directly in the folder (not in its
// subfolders), in ordinal order of file name, so the order is the same on every machine. Files of
// other kinds are skipped silently, as is a path with no file.
//
// A file that cannot be read (not a regular file, over RegularFile's size limit), does not parse,
// names a kind that nothing in the program loads (a misspelt "type"), or whose fields do not read
// is one error line naming the file and, where there is one, the field; that asset is left out
// (Load gives nullptr) and the rest load.
//
// Every result is cached, failures included, so each fault is logged once and a repeated Load is
// a lookup. Assets are owned here and never move or go away while the Resources lives.
//
// Assets can also be defined in code under a path with Add (templates assembled in code, such as
// "Prefabs/AdScreen"); Load and LoadAll find them exactly like files, and they take the place of
// a file of the same kind at the same path.
class Resources {
public:
    explicit Resources(std::filesystem::path root);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The engine's resources. Without an engine, an empty set with no folder: only assets added
    // in code are found.
    static Resources& Current();
    // Returns the previous current resources; nullptr goes back to the empty set.
    static Resources* SetCurrent(Resources* resources);
    // The resources folder inside an assets folder.
    static std::filesystem::path FolderIn(const std::filesystem::path& assetsFolder) {
        return assetsFolder / "Resources";
    }

    const std::filesystem::path& Root() const { return _root; }

    template <AssetKind T>
    const T* Load(std::string_view path) {
        auto& slots = TableFor<T>().Slots;
        if (const auto it = slots.find(path); it != slots.end()) return it->second.Asset.get();
        // In the table before it reads, so a reference back to it is seen as a cycle.
        Slot<T>& slot = slots[std::string(path)];
        slot.Loading = true;
        slot.Asset = ReadAsset<T>(path);
        slot.Loading = false;
        return slot.Asset.get();
    }

    template <AssetKind T>
    std::vector<const T*> LoadAll(std::string_view folder) {
        const std::string normalized = NormalizeFolder(folder);
        std::vector<std::string> paths = AssetPathsIn(normalized);
        for (const auto& [path, slot] : TableFor<T>().Slots)
            if (slot.Defined && FolderOf(path) == normalized) paths.push_back(path);
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());

        std::vector<const T*> assets;
        assets.reserve(paths.size());
        for (const std::string& path : paths)
            if (const T* asset = Load<T>(path)) assets.push_back(asset);
        return assets;
    }

    // Defines an asset in code. A path that already holds a loaded asset of this kind keeps it
    // (pointers to it are out there): that is an error line, and the existing one is returned.
    template <AssetKind T>
    const T& Add(std::string_view path, T asset) {
        Slot<T>& slot = TableFor<T>().Slots[std::string(path)];
        if (slot.Asset) {
            ReportDuplicate(path, T::KIND);
            return *slot.Asset;
        }
        slot.Asset = std::make_unique<T>(std::move(asset));
        slot.Defined = true;
        return *slot.Asset;
    }

    // True while the asset is being read: a reference to it now would be a cycle.
    template <AssetKind T>
    bool IsLoading(std::string_view path) const {
        const auto table = _tables.find(std::type_index(typeid(T)));
        if (table == _tables.end()) return false;
        const auto& slots = static_cast<const Table<T>&>(*table->second).Slots;
        const auto it = slots.find(path);
        return it != slots.end() && it->second.Loading;
    }

private:
    struct TableBase {
        virtual ~TableBase() = default;
    };
    template <class T>
    struct Slot {
        std::unique_ptr<T> Asset;  // null: no such asset, or it failed to read
        bool Loading = false;
        bool Defined = false;  // added in code
    };
    template <class T>
    struct Table final : TableBase {
        std::map<std::string, Slot<T>, std::less<>> Slots;
    };

    template <AssetKind T>
    Table<T>& TableFor() {
        static_cast<void>(_kindRegistered<T>);
        std::unique_ptr<TableBase>& table = _tables[std::type_index(typeid(T))];
        if (!table) table = std::make_unique<Table<T>>();
        return static_cast<Table<T>&>(*table);
    }

    template <AssetKind T>
    std::unique_ptr<T> ReadAsset(std::string_view path) {
        const std::optional<nlohmann::json> document = ReadDocument(path, T::KIND);
        if (!document) return nullptr;
        auto asset = std::make_unique<T>();
        AssetReader reader(*document, path, *this);
        if (T::Read(reader, *asset) && reader.Ok()) return asset;
        ReportRejected(reader, T::KIND);
        return nullptr;
    }

    // The file's JSON object when it exists, parses and is of `kind`; logs the file's own faults.
    std::optional<nlohmann::json> ReadDocument(std::string_view path, std::string_view kind);
    std::optional<nlohmann::json> ParseFile(std::string_view path) const;
    std::string KindOf(const nlohmann::json& document, std::string_view path) const;
    // Asset paths of the folder's JSON files, sorted; listed once.
    const std::vector<std::string>& AssetPathsIn(const std::string& folder);
    void ReportRejected(const AssetReader& reader, std::string_view kind) const;
    void ReportDuplicate(std::string_view path, std::string_view kind) const;

    // Every kind the program can load, told apart from a misspelt one whatever was loaded so far:
    // each kind that reaches TableFor registers itself while the program starts.
    static bool RegisterKind(std::string_view kind);
    static bool IsKnownKind(std::string_view kind);
    template <AssetKind T>
    static inline const bool _kindRegistered = RegisterKind(T::KIND);

    static std::string NormalizeFolder(std::string_view folder);
    static std::string_view FolderOf(std::string_view path);

    std::filesystem::path _root;
    std::unordered_map<std::type_index, std::unique_ptr<TableBase>> _tables;
    // Kind of every file looked at; empty for a missing or unreadable one.
    std::map<std::string, std::string, std::less<>> _kinds;
    std::map<std::string, std::vector<std::string>, std::less<>> _folders;
};

template <AssetKind T>
bool AssetReader::ReadValue(const nlohmann::json& value, const T*& out, const std::string& field) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        return Report(field, "expected the path of a \"" + std::string(T::KIND) + "\" asset");
    const std::string& path = value.get_ref<const std::string&>();
    Resources& owner = Owner();
    if (owner.IsLoading<T>(path)) return Report(field, "reference cycle through \"" + path + "\"");
    out = owner.Load<T>(path);
    if (!out) return Report(field, "no \"" + std::string(T::KIND) + "\" asset at \"" + path + "\"");
    return true;
}

}  // namespace engine
