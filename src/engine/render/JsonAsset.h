#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Loads an asset kept as a JSON file through its `FromJson`. Every failure (an unreadable file,
// text that is not JSON, a document the asset refuses) is logged with the file's path, naming the
// asset as `what`, and gives nothing.
class JsonAsset {
public:
    template <class Asset>
    static std::optional<Asset> Load(const std::filesystem::path& path, std::string_view what) {
        const std::optional<nlohmann::json> json = Read(path, what);
        if (!json) return std::nullopt;
        std::string error;
        std::optional<Asset> asset = Asset::FromJson(*json, error);
        if (!asset) ReportRefused(path, error);
        return asset;
    }

private:
    static std::optional<nlohmann::json> Read(const std::filesystem::path& path, std::string_view what);
    static void ReportRefused(const std::filesystem::path& path, std::string_view error);
};

}  // namespace engine
