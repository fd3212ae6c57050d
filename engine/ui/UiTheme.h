#pragma once
// The toolkit's look: one palette and a few sizes shared by every screen, so panels built in
// different places read as one game. Dark navy surfaces, bright pill buttons with a darker lip,
// white bold type; sizes are canvas units at the 1280 × 720 reference.
#include "engine/core/Math.h"

namespace engine::theme {

// Surfaces, back to front.
inline constexpr Color backdrop = Color::rgba8(20, 25, 44);
inline constexpr Color backdropTop = Color::rgba8(34, 42, 74);
inline constexpr Color card = Color::rgba8(38, 47, 82);
inline constexpr Color cardTop = Color::rgba8(46, 57, 98);
inline constexpr Color cardBorder = Color::rgba8(64, 78, 128);
inline constexpr Color inset = Color::rgba8(24, 30, 54);
inline constexpr Color shadow = Color::rgba8(6, 8, 18, 110);

// Type.
inline constexpr Color textPrimary = Color::rgba8(255, 255, 255);
inline constexpr Color textSecondary = Color::rgba8(160, 174, 214);
inline constexpr Color textMuted = Color::rgba8(108, 121, 163);
inline constexpr Color textDark = Color::rgba8(28, 35, 64);

// Accents: face colour, a lighter top for the gradient, a darker lip below.
struct Accent {
    Color face, top, lip;
};
inline constexpr Accent blue{Color::rgba8(52, 128, 255), Color::rgba8(92, 160, 255), Color::rgba8(30, 84, 196)};
inline constexpr Accent green{Color::rgba8(38, 194, 112), Color::rgba8(76, 222, 142), Color::rgba8(22, 136, 78)};
inline constexpr Accent yellow{Color::rgba8(255, 176, 32), Color::rgba8(255, 204, 84), Color::rgba8(204, 124, 10)};
inline constexpr Accent red{Color::rgba8(246, 70, 92), Color::rgba8(255, 112, 128), Color::rgba8(180, 38, 60)};
inline constexpr Accent purple{Color::rgba8(146, 92, 255), Color::rgba8(176, 132, 255), Color::rgba8(98, 56, 196)};
inline constexpr Accent slate{Color::rgba8(78, 92, 140), Color::rgba8(100, 116, 166), Color::rgba8(50, 60, 98)};

// Sizes.
inline constexpr float cardRadius = 18;
inline constexpr float buttonRadius = 16;
inline constexpr float buttonHeight = 60;
inline constexpr float lipHeight = 5;
inline constexpr float titleSize = 26;
inline constexpr float bodySize = 20;
inline constexpr float captionSize = 15;
inline constexpr float padding = 16;

} // namespace engine::theme
