#pragma once
// The persistent key-value store as the game reads and writes it: by literal key, at the moment of use.
#include <cstdint>
#include <string>

namespace Prefs {

bool HasKey(const std::string& key);
int32_t GetInt(const std::string& key, int32_t def = 0);
void SetInt(const std::string& key, int32_t value);
std::string GetString(const std::string& key, const std::string& def = "");
void SetString(const std::string& key, const std::string& value);
void DeleteKey(const std::string& key);

}  // namespace Prefs
