#pragma once
// Typed reads and writes of catalogue keys over the installed settings store. A key holding a
// value of another type reads as the key's default with one log line; the first write over it
// keeps the old row under "<key>.kept" so nothing the player had is thrown away.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/persistence/StoreKey.h"

class Saved {
public:
    static std::int32_t get(const IntKey& key);
    static float get(const FloatKey& key);
    static std::string get(const TextKey& key);
    /// A flag key: true when it holds a non-zero int.
    static bool flag(const IntKey& key) { return get(key) != 0; }
    template <class T>
    static bool has(const StoreKey<T>& key) {
        return hasName(key.name);
    }

    static void set(const IntKey& key, std::int32_t value);
    static void set(const FloatKey& key, float value);
    static void set(const TextKey& key, std::string_view value);
    static void setFlag(const IntKey& key, bool on) { set(key, on ? 1 : 0); }
    /// Adds `delta` to the stored count (its default when missing), saturating at the 32-bit
    /// limits; returns the new count. Not saved until save().
    static std::int32_t add(const IntKey& key, std::int64_t delta);
    /// The stored value; a missing key is first written with its default (and saved), as the
    /// keys whose default is "written back on first read" require.
    static std::int32_t getOrSeed(const IntKey& key);

    /// Copies the key's current text to "<key>.kept" (once: an existing copy is left alone),
    /// before a value that was not understood is replaced.
    static void keep(const TextKey& key);

    /// Flushes every pending write to storage; false when the store could not write.
    static bool save();

    /// The suffix under which a row of the wrong type is kept when a typed write replaces it.
    static constexpr std::string_view kKeptSuffix = ".kept";

    /// Forgets which wrong-type keys were already reported (tests, store changes).
    static void reset();

private:
    static bool hasName(std::string_view name);
};
