/*
 * Keeps text values by key in one stored map, which is loaded on first use. Integers pass through
 * the text functions as decimal digits, so text that does not parse gives the caller's fallback.
 */
#include "engine/device/preferences.h"

#include "engine/base/containers.h"
#include "engine/base/text.h"
#include "engine/device/stored_value.h"

namespace Engine::Preferences {
namespace {
StoredValue<std::map<std::string, std::string>> values("preferences.json");
}

bool Has(const std::string& key) { return values.Get().contains(key); }

int GetInt(const std::string& key, int fallback) { return ParseInt(GetString(key)).value_or(fallback); }

std::string GetString(const std::string& key, const std::string& fallback) {
    const std::string* value = FindValue(values.Get(), key);
    return value ? *value : fallback;
}

void SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

void SetString(const std::string& key, std::string value) {
    // `Edit` asks for a write even if nothing changes, hence the comparison.
    if (!Has(key) || GetString(key) != value) values.Edit()[key] = std::move(value);
}

}  // namespace Engine::Preferences
