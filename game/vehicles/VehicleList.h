#pragma once
// The shipped vehicles (content/vehicles.json): their names in order, and a name or index
// resolved to the template a ride is built from.
#include <optional>
#include <string>
#include <vector>

class VehicleList {
public:
    static constexpr const char* kFile = "vehicles.json";
    struct Entry {
        std::string name;
        /// What players read (the name when the file gives none).
        std::string title;
    };
    /// The vehicles in file order; empty (and logged) when the file is missing or malformed.
    static std::vector<Entry> entries();
    /// The vehicle names in file order; empty (and logged) when the file is missing or malformed.
    static std::vector<std::string> names();
    /// A vehicle name or a 0-based index into names(), as the name; nothing when neither matches.
    static std::optional<std::string> resolve(const std::string& nameOrIndex);
    static std::string templateOf(const std::string& name) { return "vehicles/" + name; }
};
