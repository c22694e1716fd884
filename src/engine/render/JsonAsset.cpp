/*
 * Reads a file into a JSON document and logs why when that fails; the Load template then hands the
 * document to the asset's own parser and reports a refusal through ReportRefused.
 */
#include "engine/render/JsonAsset.h"

#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/RegularFile.h"

namespace engine {

std::optional<nlohmann::json> JsonAsset::Read(const std::filesystem::path& path, std::string_view what) {
    std::error_code readError;
    const std::optional<std::string> text = RegularFile::Read(path, readError);
    if (!text) {
        Log::Error("cannot read " + std::string(what) + " (" + readError.message() + ")", path.string());
        return std::nullopt;
    }
    // With exceptions turned off, bad text comes back as a discarded value, tested next.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error(std::string(what) + " is not valid JSON", path.string());
        return std::nullopt;
    }
    return json;
}

void JsonAsset::ReportRefused(const std::filesystem::path& path, std::string_view error) {
    Log::Error(error, path.string());
}

}  // namespace engine
