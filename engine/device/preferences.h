#pragma once

#include <string>

/// A few small values that belong to this device and are never synchronised. They are kept in the data folder, and
/// written at the end of a frame that changed them.
namespace Engine::Preferences {

bool Has(const std::string& key);
int GetInt(const std::string& key, int fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = {});
void SetInt(const std::string& key, int value);
void SetString(const std::string& key, std::string value);

}  // namespace Engine::Preferences
