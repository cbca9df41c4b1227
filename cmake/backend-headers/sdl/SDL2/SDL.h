// Stands in for the SDL header <SDL2/SDL.h> in every library that may not include it: the engine
// core, the game's rules, the game, the headless backend, the mixer, and each backend but the
// one that owns it. Only src/platform/sdl may include it.
#error \
    "<SDL2/SDL.h> is a backend header: outside src/platform/sdl the machine is reached only through src/platform/core"
