#pragma once
#include <string>

#include "data/SavedValue.h"

namespace data {

struct SavedBoolCodec {
    using ValueType = bool;
    static constexpr bool HAS_MARKER = false;
    static constexpr engine::PrefsType STORED_AS = engine::PrefsType::Int;
    // Stored as 1 or 0; any other integer reads as false.
    static bool Read(const engine::Prefs& prefs, const std::string& key, bool fallback) {
        return prefs.GetInt(key, fallback ? 1 : 0) == 1;
    }
    static void Write(engine::Prefs& prefs, const std::string& key, bool value) {
        prefs.SetInt(key, value ? 1 : 0);
    }
    static std::string Text(bool value) { return value ? "True" : "False"; }
};

// A flag under one key, kept as the integer 1 or 0. Initialised tells whether it was read (or
// assigned) yet.
class SavedBool final : public SavedValue<SavedBoolCodec> {
public:
    using SavedValue::SavedValue;
    operator bool() { return Value(); }  // NOLINT(google-explicit-constructor): reads like the value
};

}  // namespace data
