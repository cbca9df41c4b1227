#include "platform/sdl/browser.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace desktop {

void SystemBrowser::open(const std::string& url) {
  std::string prog = program_;
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "lanerun: cannot start the browser (%s) for %s\n", prog.c_str(), url.c_str());
    return;
  }
  // xdg-open hands the address on and ends, in a moment or (when it waits for a browser to
  // start) much later: one thread a link waits for it, so that no finished one is left
  // behind as a zombie, and the game never waits.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace desktop
