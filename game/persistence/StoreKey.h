#pragma once
// A settings-store key with its value type and the value a reader assumes when it is missing.
// Every key the game uses is one of these, made by the catalogue in Keys.h.
#include <cstdint>
#include <string>

template <class T>
struct StoreKey {
    std::string name;
    T fallback{};
};

using IntKey = StoreKey<std::int32_t>;
using FloatKey = StoreKey<float>;
using TextKey = StoreKey<std::string>;
