#pragma once
// Lenient JSON helpers for values already checked (or where any fallback is fine); component fields
// go through FieldTable, which refuses bad values by name. Include only in .cpp files.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine::fields {

inline float getFloat(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

inline bool getBool(const nlohmann::json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

inline std::string getString(const nlohmann::json& j, const char* key, const std::string& fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

/// [x, y] (or [x, y, z]); a single number n means [n, n].
inline Vector3 toVector3(const nlohmann::json& v, Vector3 fallback) {
    if (v.is_number()) return {v.get<float>(), v.get<float>(), fallback.z};
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 && v[2].is_number() ? v[2].get<float>() : fallback.z};
}

inline Vector3 getVector3(const nlohmann::json& j, const char* key, Vector3 fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : toVector3(*it, fallback);
}

inline Vector2 getVector2(const nlohmann::json& j, const char* key, Vector2 fallback) {
    return getVector3(j, key, Vector3(fallback));
}

/// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1; anything else is `fallback`.
inline Color toColor(const nlohmann::json& v, Color fallback) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return fallback;
        if (s[0] != '#') return fallback;
        unsigned long n = 0;
        try {
            n = std::stoul(s.substr(1), nullptr, 16);
        } catch (...) {
            return fallback;
        }
        if (s.size() == 7) n = (n << 8) | 0xff;
        return Color::rgba8(static_cast<int>((n >> 24) & 0xff), static_cast<int>((n >> 16) & 0xff),
                            static_cast<int>((n >> 8) & 0xff), static_cast<int>(n & 0xff));
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (const auto& e : v)
            if (!e.is_number() || !(e.get<double>() >= 0 && e.get<double>() <= 1)) return fallback;
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
    }
    return fallback;
}

} // namespace engine::fields
