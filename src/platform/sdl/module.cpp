// The desktop backend as a module that the program loads only when it opens a window, so that
// a headless run never loads SDL, OpenGL and the libraries they bring (about fifty). The
// program gives the module its own engine, game and art (it exports them), so there is one of
// each in the process. The entry point is looked up by name with dlsym.

#include "platform/sdl/module.hpp"
#include "platform/sdl/desktop.hpp"

extern "C" int lanerun_window_run(const desktop::DriverBuilder* build, const desktop::Settings* settings) {
  return desktop::run(*build, *settings);
}

extern "C" bool lanerun_window_open_display(std::string* why) { return desktop::openDisplay(*why); }

extern "C" int lanerun_window_abi() { return desktop::kModuleAbi; }
