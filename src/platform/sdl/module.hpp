#pragma once
// How the program and the desktop backend's module meet: three C entry points, looked up by
// name. A module from another build of the program says a different number and is refused.

#include "platform/sdl/desktop.hpp"

namespace desktop {

// Raised whenever desktop::Settings or DriverBuilder change shape.
inline constexpr int kModuleAbi = 2;
inline constexpr const char* kModuleRun = "lanerun_window_run";
inline constexpr const char* kModuleOpenDisplay = "lanerun_window_open_display";
inline constexpr const char* kModuleAbiName = "lanerun_window_abi";
using ModuleRun = int (*)(const DriverBuilder*, const Settings*);
using ModuleOpenDisplay = bool (*)(std::string* why);
using ModuleAbi = int (*)();

// The module's file name, looked for beside the program (a build tree) and then in
// ../lib/lanerun/ from it (an installed tree).
inline constexpr const char* kModuleFile = "lanerun-window.so";
inline constexpr const char* kInstalledModuleDir = "../lib/lanerun";

}  // namespace desktop
