#pragma once
// Registers the game's methods that buttons and animator events may call by name.
namespace engine {
class MethodRegistry;
}

void registerGameMethods(engine::MethodRegistry& registry);
