#pragma once
// Runs the lanerun binary, for tests of the command line as a whole process.

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct Result {
  int code = -1;
  std::string out;  // stdout and stderr together
};

// Runs a shell command line, its stderr with its stdout.
inline Result runShell(const std::string& command) {
  std::string cmd = command + " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// `prefix` goes before the binary, for a command such as `env -u DISPLAY`.
inline Result runLanerun(const std::string& args, const std::string& prefix = "") {
  return runShell(prefix + std::string(LANERUN_BINARY) + " " + args);
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A fresh empty directory under the system's temp directory.
inline std::filesystem::path tempDir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() / ("lanerun-test-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

}  // namespace testing_support

#include <functional>

#include "platform/core/driver.hpp"
#include "platform/core/engine.hpp"

namespace testing_support {

// A driver for the headless loop made of callbacks around the engine's frame.
struct Hooks : eng::FrameDriver {
  explicit Hooks(eng::Engine& e) : e(e) {}
  eng::Engine& engine() override { return e; }
  void frame(float dt) override {
    if (before) before(e);
    e.frame(dt);
    if (after) after(e);
  }
  bool finished() const override { return stop && stop(e); }
  eng::Engine& e;
  std::function<void(eng::Engine&)> before, after;
  std::function<bool(eng::Engine&)> stop;
};

}  // namespace testing_support
