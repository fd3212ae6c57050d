#pragma once
// Adds the game's static state (game-state flags, the coin balance, the saved records, the blood
// switch, DataParam) to engine::Statics::resetAll; manager slots register themselves.
void registerGameStatics();
/// Every static of the engine and the game back to its start-of-process value.
void resetStatics();
