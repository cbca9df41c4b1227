// The game in a real window under Xvfb with Mesa's software renderer: the first level with
// the autoplayer, pictured at two frames. The pictures go under the build directory.

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/options.hpp"
#include "game/session.hpp"

namespace fs = std::filesystem;

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
};

Picture readPng(const fs::path& p) {
  Picture pic;
  int n = 0;
  unsigned char* data = stbi_load(p.c_str(), &pic.w, &pic.h, &n, 3);
  if (data) pic.rgb.assign(data, data + static_cast<size_t>(pic.w) * pic.h * 3);
  stbi_image_free(data);
  return pic;
}

size_t distinctColours(const Picture& p) {
  std::set<uint32_t> seen;
  for (size_t i = 0; i + 2 < p.rgb.size(); i += 3)
    seen.insert((uint32_t(p.rgb[i]) << 16) | (uint32_t(p.rgb[i + 1]) << 8) | p.rgb[i + 2]);
  return seen.size();
}

double changedShare(const Picture& a, const Picture& b) {
  size_t changed = 0;
  for (size_t i = 0; i + 2 < a.rgb.size(); i += 3)
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++changed;
  return a.rgb.empty() ? 0 : static_cast<double>(changed) / (a.rgb.size() / 3);
}

// Runs a command and returns its exit status and what it printed.
int runCommand(const std::string& cmd, std::string& out) {
  std::FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return -1;
  std::array<char, 4096> buf;
  while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  int st = pclose(p);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// The first level has content to run once its runner is in the scene data.
bool levelHasRunner(const fs::path& dataDir) {
  game::Options o;
  o.dataDir = dataDir.string();
  game::Session s(o);
  s.start("fase01_1");
  for (auto& obj : s.engine().scene().objects())
    for (auto& c : obj->components())
      if (c->typeName() == "player") return true;
  return false;
}

}  // namespace

TEST(DesktopSmoke, FirstLevelUnderXvfbDrawsTwoDifferentPictures) {
  fs::path dir = fs::path(LANERUN_BINARY).parent_path() / "sdl_smoke";
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (!levelHasRunner(dir / "probe"))
    GTEST_SKIP() << "fase01_1 has no runner in its scene data yet; nothing to picture";
  std::string ignored;
  if (runCommand("command -v xvfb-run", ignored) != 0) GTEST_SKIP() << "xvfb-run is not installed (tools/bootstrap.sh)";

  std::vector<Picture> pics;
  for (int frame : {90, 420}) {
    fs::path png = dir / ("frame" + std::to_string(frame) + ".png");
    // The window's process is not leak-checked: the GL driver, X and D-Bus keep allocations
    // to the end, and the game's own code is checked by the headless tests.
    std::string cmd =
        "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" timeout 300 xvfb-run -a "
        "-s '-screen 0 1280x720x24' '" +
        std::string(LANERUN_BINARY) + "' --scene fase01_1 --autoplay --seed 5 --set personagem=1 --data-dir '" +
        (dir / "settings").string() + "' --screenshot '" + png.string() + "' --at-frame " + std::to_string(frame) +
        " --frames " + std::to_string(frame + 60);
    std::string out;
    int rc = runCommand(cmd, out);
    if (out.find("no window backend") != std::string::npos)
      GTEST_SKIP() << "this build has no desktop backend (LANERUN_DESKTOP=OFF)";
    ASSERT_EQ(rc, 0) << cmd << "\n" << out;
    ASSERT_TRUE(fs::exists(png)) << "no picture written\n" << out;
    pics.push_back(readPng(png));
    ASSERT_EQ(pics.back().w, 1280) << png;
    ASSERT_EQ(pics.back().h, 720) << png;
    // A street, a runner, buildings, texts: far more than a cleared screen's one colour.
    EXPECT_GE(distinctColours(pics.back()), 64u) << png << " looks blank";
  }
  // The run goes on between the two frames: the picture changes.
  EXPECT_GT(changedShare(pics[0], pics[1]), 0.02) << "the two frames look the same";
}
