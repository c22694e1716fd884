#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/PrefsValues.h"

namespace engine {

// The preference file format: {"version":1,"ints":{...},"floats":{...},"strings":{...}}, indented
// UTF-8 so a maintainer can read and edit it. Floats are written in their shortest exact form.
class PrefsJson {
public:
    static constexpr int FORMAT_VERSION = 1;

    static std::string Encode(const PrefsValues& values);

    // Nothing, with `problem` set, when the text is not JSON or not this shape. A single value of
    // the wrong type is skipped with a warning naming `source`, and the rest kept.
    static std::optional<PrefsValues> Decode(const std::string& text, const std::filesystem::path& source,
                                             std::string& problem);
};

}  // namespace engine
