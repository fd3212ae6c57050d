#pragma once
// Adds the game's static state (game-state flags, the coin balance, the blood switch and every
// manager's Instance slot) to engine::Statics::resetAll. Idempotent.
void registerGameStatics();
