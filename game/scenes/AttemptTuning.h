#pragma once
// The attempt scene's tuning (content/attempt.json): charge time, music, camera, slow motion,
// overview speed, hit shake, effect pool sizes, body colours, score values, per-map level points and try-offer pictures. Missing or bad fields keep the defaults
// below (with a log line), so the scene always opens.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/scoring/SCORE.h"

struct AttemptTuning {
    float durationClick = 1.2f;
    /// The scene's music loop (a sound name) and its level under the effects, 0..1.
    std::string musicClip = "music_loop";
    float musicVolume = 0.3f;

    float cameraSize = 4.6f;
    float cameraSmoothness = 0.15f;
    engine::Vector2 cameraOffset{2.0f, -0.6f};
    engine::Color cameraBackground = engine::Color::rgba8(24, 30, 52);

    float timeScale = 1;
    float timeSacleOnHit = 0.25f;
    float realtimeCDOnHit = 0.45f;
    float speedZoom = 3.5f;

    /// Camera shake on big hits: strength (force / break force) from which a hit shakes, units
    /// per unit of strength, a break's floor, the cap, real seconds.
    struct Shake {
        float hardImpact = 1, perStrength = 0.08f, breakAmplitude = 0.14f, maxAmplitude = 0.3f, duration = 0.28f;
    } shake;

    int dustPool = 10;
    int bloodPool = 8;
    int sparkPool = 6;

    std::array<engine::Color, 2> colorNormal{engine::Color::rgba8(244, 241, 234), engine::Color::rgba8(196, 192, 186)};

    SCORE damage{1, 0, 0}, airTime{100, 0, 1}, flips{250, 0, 2}, boneBreaking{150, 0, 3}, vehicleBreaking{200, 0, 4},
        coins{0, 0, 5};
    float xValueComplete = 1;

    /// Per map: the level points a map's reward needs, and the coins it pays.
    std::vector<int> pointLevel{600, 800, 1000};
    std::vector<int> rewardLevel{150, 200, 250};
    /// Per map: its picture (a sprite name) on the offer to try a locked map; a map past the list
    /// shows the first.
    std::vector<std::string> mapPictures{"map_stairs"};
    static constexpr int kMaxLevelPoints = 1'000'000;
    static constexpr int kMaxLevelReward = 100'000;

    /// Bounds for content: points per unit of a category, and the end-of-attempt multiplier
    /// (large enough for any design, small enough that a coin total cannot overflow).
    static constexpr double kMaxPoints = 1e5;
    static constexpr double kMaxMultiplier = 100;

    static constexpr const char* kFile = "attempt.json";
    /// Reads Content::path(kFile); the defaults for whatever is missing.
    static AttemptTuning load();
};
