#pragma once
// Strict reading of the services' JSON configuration: a field of the wrong type or a name the
// reader does not know is reported by name (with the file) and the built-in value stays.
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services::config {

/// Reports every member of `object` that is not in `known`. False when there was one.
bool checkKnown(const nlohmann::json& object, std::initializer_list<std::string_view> known, const std::string& where);

/// The member as that type, or `fallback` (with an error line when it is present but unusable).
double number(const nlohmann::json& object, const char* key, double fallback, double min, double max,
              const std::string& where);
bool boolean(const nlohmann::json& object, const char* key, bool fallback, const std::string& where);
std::string text(const nlohmann::json& object, const char* key, const std::string& fallback, const std::string& where);

/// Reads a whole JSON file; a discarded value (and an error line) when it is missing or not JSON.
nlohmann::json readFile(const std::string& path);

} // namespace services::config
