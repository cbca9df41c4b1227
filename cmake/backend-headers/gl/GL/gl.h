// Stands in for the OpenGL header <GL/gl.h> in every library that may not include it: the engine
// core, the game's rules, the game, the headless backend and the mixer. Only the shared
// renderer (src/platform/gl) and the window backends that make its context (sdl, web) may.
#error \
    "<GL/gl.h> is a backend header: outside src/platform/{gl,sdl,web} the machine is reached only through src/platform/core"
