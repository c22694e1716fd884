#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"

namespace data {

// A whole record kept as compact JSON text under one preference key. The record type needs
// nlohmann's to_json/from_json (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT names the public
// members as declared).
class UsefulExtensions {
public:
    // `defaultReturn` when the key is absent or holds an empty text. A text that is not JSON of the
    // record is not caught here: nlohmann::json::exception reaches the caller, who decides.
    template <class T>
    static T GetClass(std::string_view key, T defaultReturn) {
        const engine::Prefs& prefs = engine::Prefs::Current();
        if (!prefs.HasKey(key)) return defaultReturn;
        const std::string text = prefs.GetString(key);
        if (text.empty()) return defaultReturn;
        return nlohmann::json::parse(text).get<T>();
    }

    // Writes the record and saves the whole store to disk at once.
    template <class T>
    static void SaveClass(std::string_view key, const T& classToSave) {
        engine::Prefs& prefs = engine::Prefs::Current();
        prefs.SetString(key, nlohmann::json(classToSave).dump());
        prefs.Save();
    }
};

}  // namespace data
