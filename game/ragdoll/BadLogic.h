#pragma once
#include <string>

// Game-state flags shared by the whole game for the current run; never saved.

struct BadLogic {
    static inline float powerEject = 4000;
    static inline int nameMap = 0;
    static inline bool playing = false;
    static inline bool pause = false;
    static inline bool fake = false;
    static inline bool trying = false;
    static inline int mapTrying = 0;
    static inline int countShowtry = 0;
    static inline int countShowRate = 0;
    static inline bool magnet = false;
    static inline bool flyer = false;
    static inline bool x2 = false;
    /// The ridden vehicle's name (content/vehicles.json); empty plays on foot.
    static inline std::string vehicle;

    /// Back to the start-of-process values.
    static void reset();
};
