#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/Orvesh.h"
#include "support/EngineFixture.h"

namespace analytics {

// A fresh engine and a fresh, not yet started analytics service whose log lives in the test's
// temporary folder.
class AnalyticsFixture : public testing_support::EngineFixture {
protected:
    std::filesystem::path LogPath() const { return folder.Path() / "analytics.jsonl"; }

    std::vector<std::string> LogLines() const {
        std::ifstream in(LogPath(), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Every line must be a JSON object on its own.
    std::vector<nlohmann::json> LogEvents() const {
        std::vector<nlohmann::json> events;
        for (const std::string& line : LogLines()) events.push_back(nlohmann::json::parse(line));
        return events;
    }
};

}  // namespace analytics
