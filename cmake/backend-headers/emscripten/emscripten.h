// Stands in for the Emscripten header <emscripten.h> in every library that may not include it: the engine
// core, the game's rules, the game, the headless backend, the mixer, and each backend but the
// one that owns it. Only src/platform/web may include it.
#error \
    "<emscripten.h> is a backend header: outside src/platform/web the machine is reached only through src/platform/core"
