#include "app/window.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/module.hpp"

namespace app {

namespace {

// The folder of the running program, from the kernel's link to it.
std::string programDir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The module's entry points, once it is loaded; kept to the end of the process, since the
// window's threads and its libraries' own exit handlers outlive the calls.
struct Module {
  desktop::ModuleRun run = nullptr;
  desktop::ModuleOpenDisplay openDisplay = nullptr;
};

// Loads the module the first time; null with why in error when it cannot be loaded.
const Module* loadModule(std::string& error) {
  static Module loaded;
  static std::string failed;
  if (loaded.run) return &loaded;
  if (!failed.empty()) {
    error = failed;
    return nullptr;
  }
  const std::string dir = programDir();
  const std::vector<std::string> places = {dir + "/" + desktop::kModuleFile,
                                           dir + "/" + desktop::kInstalledModuleDir + "/" + desktop::kModuleFile};
  std::string tried;
  for (const std::string& path : places) {
    if (access(path.c_str(), F_OK) != 0) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      failed = "the window backend " + path + " cannot be loaded: " + dlerror();
    } else {
      auto abi = reinterpret_cast<desktop::ModuleAbi>(dlsym(module, desktop::kModuleAbiName));
      Module m{reinterpret_cast<desktop::ModuleRun>(dlsym(module, desktop::kModuleRun)),
               reinterpret_cast<desktop::ModuleOpenDisplay>(dlsym(module, desktop::kModuleOpenDisplay))};
      if (abi && m.run && m.openDisplay && abi() == desktop::kModuleAbi) {
        loaded = m;
        return &loaded;
      }
      failed = "the window backend " + path + " is not one of this build of the program";
    }
    error = failed;
    return nullptr;
  }
  failed = "the window backend is missing (looked for " + tried + ")";
  error = failed;
  return nullptr;
}

}  // namespace

bool openDisplay(std::string& why) {
  // The module looks for a display only where these name one (desktop::openDisplay): with none
  // of them set it would find none, so it is not loaded at all, and a run without a display
  // (the story played headless) does not map and start the window's libraries, a quarter of
  // its memory, for nothing.
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    why = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  const Module* m = loadModule(why);
  return m && m->openDisplay(&why);
}

bool runWindow(const desktop::DriverBuilder& build, const desktop::Settings& s, int& rc, std::string& error) {
  const Module* m = loadModule(error);
  if (!m) return false;
  rc = m->run(&build, &s);
  return true;
}

}  // namespace app
