// Stands in for the backend header <GL/glext.h> when the engine core, the game's rules and the game
// are compiled: only the backends under src/platform/ (sdl, web) may include it.
#error "<GL/glext.h> is a backend header: the engine core and the game's rules reach the machine only through src/platform/core"
