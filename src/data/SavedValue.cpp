/*
 * Logs the type mismatch that a wrapper finds while loading; it changes nothing itself, since the
 * caller then takes the default.
 */
#include "data/SavedValue.h"

#include "engine/log/Log.h"

namespace data {

void WarnOfStoredType(std::string_view key, engine::PrefsType stored, engine::PrefsType expected) {
    engine::Log::Warning("Preference \"" + std::string(key) + "\" holds " +
                         std::string(engine::PrefsTypeName(stored)) + " where " +
                         std::string(engine::PrefsTypeName(expected)) +
                         " is kept; reading the default until the value is next assigned");
}

}  // namespace data
