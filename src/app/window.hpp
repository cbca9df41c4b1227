#pragma once
// The window, from the desktop backend's module: loaded the first time a window opens.

#include <string>

#include "platform/sdl/desktop.hpp"

namespace app {

// Loads the module and asks it whether a display answers (desktop::openDisplay). When the
// module cannot be loaded, or no display answers, returns false with why saying so.
bool openDisplay(std::string& why);

// Loads the module and runs the window as desktop::run does. When the module cannot be
// loaded, returns false with why in error (the file it tried and the loader's words), and
// nothing has run.
bool runWindow(const desktop::DriverBuilder& build, const desktop::Settings& s, int& rc, std::string& error);

}  // namespace app
