#include "app/window.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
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

}  // namespace

bool runWindow(const desktop::DriverBuilder& build, const desktop::Settings& s, int& rc, std::string& error) {
  const std::string dir = programDir();
  const std::vector<std::string> places = {dir + "/" + desktop::kModuleFile,
                                           dir + "/" + desktop::kInstalledModuleDir + "/" + desktop::kModuleFile};
  std::string tried;
  for (const std::string& path : places) {
    if (access(path.c_str(), F_OK) != 0) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    // Kept loaded to the end of the process: the window's threads and its libraries' own
    // exit handlers outlive the call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      error = "the window backend " + path + " cannot be loaded: " + dlerror();
      return false;
    }
    auto abi = reinterpret_cast<desktop::ModuleAbi>(dlsym(module, desktop::kModuleAbiName));
    auto run = reinterpret_cast<desktop::ModuleRun>(dlsym(module, desktop::kModuleRun));
    if (!abi || !run || abi() != desktop::kModuleAbi) {
      error = "the window backend " + path + " is not one of this build of the program";
      return false;
    }
    rc = run(&build, &s);
    return true;
  }
  error = "the window backend is missing (looked for " + tried + ")";
  return false;
}

}  // namespace app
