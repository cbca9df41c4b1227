#pragma once
// The game's names for the engine: its components and every behaviour class.

namespace game {

// Registers the engine's components and every behaviour class of the game by name.
void registerAll();

}  // namespace game
