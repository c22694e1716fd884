/*
 * Loads avatar parts from the JSON files of a folder and hands out pointers to them. LoadAll lists
 * the paths, looks each up in a per-engine cache and reads only those not met before; a good part
 * is stored in the engine's resources, and the cache keeps just its address. A file that fails at
 * any stage is logged and left out, without stopping the others.
 */
#include "avatar/AvatarPartData.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "avatar/AvatarPictures.h"
#include "engine/context/PerEngine.h"
#include "engine/log/Log.h"
#include "engine/prefs/RegularFile.h"
#include "engine/resources/Resources.h"

namespace avatar {

namespace {

constexpr std::string_view EXTENSION = ".json";

// Parts already looked at in this engine, by path; null for a file that did not read, so its
// fault is logged once.
using LoadedParts = std::map<std::string, const AvatarPartData*, std::less<>>;

// One map per engine, since the pointers in it lead to parts owned by that engine's resources.
LoadedParts& Loaded() {
    static engine::PerEngine<LoadedParts> loaded;
    return loaded.Get();
}

// The name must match ToString exactly, case included; on failure `out` is left unchanged.
bool ReadCategory(engine::AssetReader& reader, AvatarPart& out) {
    std::string name;
    if (!reader.Required("PartCategory", name)) return false;
    for (const AvatarPart part : {AvatarPart::Portrait, AvatarPart::Frame})
        if (name == ToString(part)) {
            out = part;
            return true;
        }
    return reader.Fail("PartCategory", "expected \"Portrait\" or \"Frame\"");
}

std::vector<std::string> PathsIn(const std::filesystem::path& root, std::string_view folder) {
    std::vector<std::string> paths;
    std::error_code error;
    // With the error code overload a missing or unreadable folder gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(root / folder, error)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() != EXTENSION || !entry.is_regular_file(error)) continue;
        // Resource paths carry no extension: Gold.json in the folder becomes folder/Gold, and
        // ReadPart adds the extension again to open it.
        paths.push_back(std::string(folder) + "/" + file.stem().string());
    }
    // Directory order is unspecified. Sorting fixes the order of the catalogue, and with it which
    // of two parts sharing an Id is kept. It compares characters, so Part10 comes before Part2.
    std::ranges::sort(paths);
    return paths;
}

std::optional<nlohmann::json> ParseFile(const std::filesystem::path& root, const std::string& label) {
    std::error_code error;
    const std::optional<std::string> text = engine::RegularFile::Read(root / label, error);
    if (!text) {
        engine::Log::Error(label + ": cannot be read (" + error.message() + ")");
        return std::nullopt;
    }
    try {
        nlohmann::json document = nlohmann::json::parse(*text);
        // Valid JSON can also be an array or a bare value, which has no fields to read.
        if (document.is_object()) return document;
        engine::Log::Error(label + ": expected a JSON object");
    } catch (const nlohmann::json::exception& fault) {  // parse_error, or out_of_range past a double
        engine::Log::Error(label + ": malformed JSON (" + fault.what() + ")");
    }
    return std::nullopt;
}

const AvatarPartData* ReadPart(engine::Resources& resources, const std::string& path) {
    const std::string label = path + std::string(EXTENSION);
    const std::optional<nlohmann::json> document = ParseFile(resources.Root(), label);
    if (!document) return nullptr;
    AvatarPartData part;
    engine::AssetReader reader(*document, path, resources);
    if (!AvatarPartData::Read(reader, part) || !reader.Ok()) {
        // The reader's own message names the faulty field; the general one covers a read that
        // failed without the reader recording an error.
        engine::Log::Error(reader.Ok() ? label + ": not a valid \"AvatarPartData\"" : reader.Error());
        return nullptr;
    }
    // A missing picture is only a warning: the part is still loaded and can be equipped.
    if (!AvatarPictures::FileExists(part.Image))
        engine::Log::Warning(label + ": no picture \"" + part.Image + "\"; the part shows a placeholder");
    // The resources own the part for as long as the engine's scenes can point at it.
    return &resources.Add(path, std::move(part));
}

}  // namespace

std::string AvatarPartData::ToString() const {
    return Name + " (" + std::string(KIND) + ")";
}

bool AvatarPartData::Read(engine::AssetReader& reader, AvatarPartData& out) {
    out.Name = std::string(reader.AssetName());
    // The chain stops at the first field that fails, leaving later ones at their initial values,
    // so `out` is usable only when this returns true. Id and PartCategory are the two fields
    // without a default.
    return reader.Required("Id", out.Id) && ReadCategory(reader, out.PartCategory) &&
           reader.Optional("Image", out.Image, std::string()) &&
           reader.Optional("Color", out.Color, glm::vec4(1.0f)) &&
           reader.Optional("IsSelectable", out.IsSelectable, true) &&
           reader.Optional("IsUnlockedByDefault", out.IsUnlockedByDefault, false) &&
           reader.Optional("IsEquippedByDefault", out.IsEquippedByDefault, false) &&
           reader.Optional("Price", out.Price, AvatarPartPrice{});
}

std::vector<const AvatarPartData*> AvatarPartData::LoadAll(std::string_view folder) {
    engine::Resources& resources = engine::Resources::Current();
    LoadedParts& parts = Loaded();
    std::vector<const AvatarPartData*> result;
    for (const std::string& path : PathsIn(resources.Root(), folder)) {
        auto it = parts.find(path);
        // A null result is stored as well, so a later call neither reads the broken file again nor
        // picks up a corrected one while this engine runs.
        if (it == parts.end()) it = parts.emplace(path, ReadPart(resources, path)).first;
        if (it->second) result.push_back(it->second);
    }
    return result;
}

}  // namespace avatar
