/*
 * Finds asset files under the root, parses them and checks their "type", remembering what it
 * learns. Loading goes through ReadDocument, which calls ParseFile and then KindOf and records the
 * kind in _kinds; folder listings are kept in _folders in the same way. Faults are logged where
 * they are found and come back as an empty result, so callers only test for that. Nothing here
 * drops a remembered kind or listing, so a file added after the first look stays unseen.
 */
#include "engine/resources/Resources.h"

#include <set>
#include <system_error>

#include "engine/context/EngineContext.h"
#include "engine/log/Log.h"
#include "engine/prefs/RegularFile.h"

namespace engine {

namespace {

// Filled while the program starts (see Resources::RegisterKind), so built on first use. The
// names are the kinds' own KIND constants, which live as long as the program.
std::set<std::string_view, std::less<>>& KnownKinds() {
    static std::set<std::string_view, std::less<>> kinds;
    return kinds;
}

std::string FileLabel(std::string_view path) {
    std::string label(path);
    label += ".json";
    return label;
}

// nlohmann reports a parse fault as a byte offset; authors think in lines.
std::string PositionOf(const std::string& text, size_t byte) {
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

// nlohmann opens its messages with "[json.exception.<kind>.<id>] ".
std::string_view ReasonOf(const nlohmann::json::exception& error) {
    const std::string_view text = error.what();
    const size_t start = text.find("] ");
    // The result points into the exception's own message, so it must be used before the exception
    // goes away.
    return start == std::string_view::npos ? text : text.substr(start + 2);
}

}  // namespace

Resources::Resources(std::filesystem::path root) : _root(std::move(root)) {}

Resources::~Resources() {
    // Only the current set clears the pointer; destroying one that was already replaced leaves its
    // successor in place.
    if (EngineContext::Current().Resources == this) EngineContext::Current().Resources = nullptr;
}

Resources& Resources::Current() {
    if (Resources* current = EngineContext::Current().Resources) return *current;
    static Resources none{std::filesystem::path()};
    return none;
}

Resources* Resources::SetCurrent(Resources* resources) {
    Resources* previous = EngineContext::Current().Resources;
    EngineContext::Current().Resources = resources;
    return previous;
}

// The same file can be wanted twice under one kind, since Template<T> and T share KIND but have
// separate tables, so a matching kind parses it again. A missing or faulty file is remembered with
// an empty kind, which differs from a real one, so it is neither reopened nor logged again.
std::optional<nlohmann::json> Resources::ReadDocument(std::string_view path, std::string_view kind) {
    // A file already looked at is read again only when it is of the wanted kind.
    if (const auto known = _kinds.find(path); known != _kinds.end() && known->second != kind)
        return std::nullopt;
    std::optional<nlohmann::json> document = ParseFile(path);
    std::string fileKind = document ? KindOf(*document, path) : std::string();
    // Compared before the string is moved into the map on the next line.
    const bool wanted = fileKind == kind;
    _kinds.insert_or_assign(std::string(path), std::move(fileKind));
    if (!wanted) return std::nullopt;
    return document;
}

std::optional<nlohmann::json> Resources::ParseFile(std::string_view path) const {
    std::error_code error;
    const std::optional<std::string> text = RegularFile::Read(_root / FileLabel(path), error);
    if (!text) {
        // A missing file is no fault: Load simply gives nullptr for it.
        if (!RegularFile::IsMissing(error))
            Log::Error(FileLabel(path) + ": cannot be read (" + error.message() + ")");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& error) {
        // parse_error derives from exception, so its handler must come first or the position would
        // be lost.
        Log::Error(FileLabel(path) + ": malformed JSON at " + PositionOf(*text, error.byte));
    } catch (const nlohmann::json::exception& error) {  // out_of_range: a number beyond a double
        Log::Error(FileLabel(path) + ": malformed JSON (" + std::string(ReasonOf(error)) + ")");
    }
    return std::nullopt;
}

std::string Resources::KindOf(const nlohmann::json& document, std::string_view path) const {
    const std::string file = FileLabel(path);
    if (!document.is_object()) {
        Log::Error(file + ": expected a JSON object");
        return {};
    }
    const auto type = document.find("type");
    if (type == document.end()) {
        Log::Error(file + ": field \"type\": missing");
        return {};
    }
    // An empty name is refused because an empty result from this function means "no usable kind".
    if (!type->is_string() || type->get_ref<const std::string&>().empty()) {
        Log::Error(file + ": field \"type\": expected the name of a kind");
        return {};
    }
    if (!IsKnownKind(type->get_ref<const std::string&>())) {
        // dump() quotes and escapes the value for the log; the replace handler keeps invalid UTF-8
        // from throwing here.
        Log::Error(file + ": field \"type\": unknown kind " +
                   type->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return {};
    }
    return type->get<std::string>();
}

// Expects a folder already passed through NormalizeFolder, since the string is the cache key. The
// returned reference survives later insertions because map nodes do not move.
const std::vector<std::string>& Resources::AssetPathsIn(const std::string& folder) {
    if (const auto it = _folders.find(folder); it != _folders.end()) return it->second;
    std::vector<std::string> paths;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and that empty list is cached as well.
    for (const auto& entry : std::filesystem::directory_iterator(_root / folder, error)) {
        if (!entry.is_regular_file(error) || entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        // The root folder adds no slash: Arrow.json gives "Arrow" there and "FakeAds/Arrow" inside
        // "FakeAds".
        paths.push_back(folder.empty() ? name : folder + "/" + name);
    }
    std::sort(paths.begin(), paths.end());
    return _folders.emplace(folder, std::move(paths)).first->second;
}

void Resources::ReportRejected(const AssetReader& reader, std::string_view kind) const {
    if (!reader.Ok()) {
        Log::Error(reader.Error());
        return;
    }
    // The kind's Read said no without naming a field.
    Log::Error(FileLabel(reader.Path()) + ": not a valid \"" + std::string(kind) + "\"");
}

void Resources::ReportDuplicate(std::string_view path, std::string_view kind) const {
    Log::Error("Resources: \"" + std::string(path) + "\" already holds a \"" + std::string(kind) +
               "\" asset; the one defined in code is ignored");
}

bool Resources::RegisterKind(std::string_view kind) {
    // Inserting a kind twice is harmless, as happens when both a data type and its Template are
    // used.
    KnownKinds().insert(kind);
    // The value exists only so that initialising _kindRegistered can run this call.
    return true;
}

bool Resources::IsKnownKind(std::string_view kind) {
    return KnownKinds().contains(kind);
}

// Strips every trailing slash, so "FakeAds//" and "FakeAds" share one listing and compare equal to
// what FolderOf returns.
std::string Resources::NormalizeFolder(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return std::string(folder);
}

// "Prefabs/Ships/Falcon" gives "Prefabs/Ships", and a path without a slash gives the empty name
// that stands for the root. The view refers to the caller's string.
std::string_view Resources::FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

}  // namespace engine
