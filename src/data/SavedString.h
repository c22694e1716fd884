#pragma once
#include <string>

#include "data/SavedValue.h"

namespace data {

struct SavedStringCodec {
    using ValueType = std::string;
    static constexpr bool HAS_MARKER = false;
    static constexpr engine::PrefsType STORED_AS = engine::PrefsType::String;
    static std::string Read(const engine::Prefs& prefs, const std::string& key, const std::string& fallback) {
        return prefs.GetString(key, fallback);
    }
    static void Write(engine::Prefs& prefs, const std::string& key, const std::string& value) {
        prefs.SetString(key, value);
    }
    static std::string Text(const std::string& value) { return value; }
};

// A text under one key. Initialised tells whether it was read (or assigned) yet. Unlike the other
// wrappers it has no implicit conversion: read Value().
class SavedString final : public SavedValue<SavedStringCodec> {
public:
    using SavedValue::SavedValue;
};

}  // namespace data
