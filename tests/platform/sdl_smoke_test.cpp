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
#include "platform/core/ui.hpp"
#include "support/run.hpp"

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

// The game under Xvfb on a content folder of its own (dir/content, settings in dir/settings), its
// second frame written to png: the command run, and what it printed, for the failure message.
int screenshotFrom(const fs::path& dir, const fs::path& png, std::string& cmd, std::string& out) {
  cmd =
      "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" timeout 120 "
      "xvfb-run -a -s '-screen 0 1280x720x24' '" +
      std::string(LANERUN_BINARY) + "' --content '" + (dir / "content").string() + "' --data-dir '" +
      (dir / "settings").string() + "' --screenshot '" + png.string() + "' --at-frame 2";
  return runCommand(cmd, out);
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

// A menu screen: behind the black cover and the loading pictures when it opens, the menu itself
// once they have faded.
TEST(DesktopSmoke, TheMainMenuOpensFromBehindItsCover) {
  std::string ignored;
  if (runCommand("command -v xvfb-run", ignored) != 0) GTEST_SKIP() << "xvfb-run is not installed (tools/bootstrap.sh)";
  fs::path dir = fs::path(LANERUN_BINARY).parent_path() / "sdl_menu";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<Picture> pics;
  for (int frame : {5, 150}) {
    fs::path png = dir / ("menu" + std::to_string(frame) + ".png");
    std::string cmd =
        "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" timeout 120 "
        "xvfb-run -a -s '-screen 0 1280x720x24' '" +
        std::string(LANERUN_BINARY) + "' --scene inicio --data-dir '" + (dir / "settings").string() +
        "' --screenshot '" + png.string() + "' --at-frame " + std::to_string(frame);
    std::string out;
    int rc = runCommand(cmd, out);
    if (out.find("no window backend") != std::string::npos) GTEST_SKIP() << "this build has no desktop backend";
    ASSERT_EQ(rc, 0) << cmd << "\n" << out;
    pics.push_back(readPng(png));
    ASSERT_EQ(pics.back().w, 1280) << png;
  }
  EXPECT_GE(distinctColours(pics[1]), 256u) << "the menu: its backdrop, title and buttons";
  EXPECT_GT(changedShare(pics[0], pics[1]), 0.5) << "the cover has gone";
}

// The window draws on top what a tap reaches: a panel of a higher order holding a button of
// order 0 over a cover of order 1, each a plain colour; the pixel under each point is the
// colour of the element the engine hits there.
TEST(DesktopSmoke, TheElementDrawnOnTopIsTheOneATapReaches) {
  std::string ignored;
  if (runCommand("command -v xvfb-run", ignored) != 0) GTEST_SKIP() << "xvfb-run is not installed (tools/bootstrap.sh)";
  fs::path dir = fs::path(LANERUN_BINARY).parent_path() / "sdl_ui_order";
  fs::remove_all(dir);
  auto element = [](const char* name, int order, std::array<int, 2> pos, int size, const char* colour,
                    const char* children = "") {
    return std::string("{\"name\": \"") + name +
           "\", \"components\": [{\"type\": \"UIRect\", \"order\": " + std::to_string(order) + ", \"position\": [" +
           std::to_string(pos[0]) + ", " + std::to_string(pos[1]) + "], \"size\": [" + std::to_string(size) + ", " +
           std::to_string(size) + "]}, {\"type\": \"Image\", \"color\": " + colour + "}], \"children\": [" + children +
           "]}";
  };
  std::string canvas =
      "{\"name\": \"Canvas\", \"components\": [{\"type\": \"UIRect\", \"anchorMin\": [0, 0], "
      "\"anchorMax\": [1, 1], \"size\": [0, 0]}], \"children\": [" +
      element("painel", 2, {-200, 0}, 400, "[0, 0, 1, 1]", element("botao", 0, {100, 0}, 100, "[1, 0, 0, 1]").c_str()) +
      ", " + element("capa", 1, {0, 0}, 600, "[0, 1, 0, 1]") + "]}";
  testing_support::writeFile(dir / "content/scenes/slogan.json", "{\"objects\": [" + canvas + "]}");
  fs::copy_file(fs::path(LANERUN_DATA_DIR) / "config.json", dir / "content/config.json");

  fs::path png = dir / "order.png";
  std::string cmd, out;
  int rc = screenshotFrom(dir, png, cmd, out);
  if (out.find("no window backend") != std::string::npos) GTEST_SKIP() << "this build has no desktop backend";
  ASSERT_EQ(rc, 0) << cmd << "\n" << out;
  Picture pic = readPng(png);
  ASSERT_EQ(pic.w, 1280);

  game::Options o;
  o.contentDir = (dir / "content").string();
  o.dataDir = (dir / "settings").string();
  game::Session s(o);
  s.start("slogan");
  eng::Engine& e = s.engine();
  for (glm::vec2 at : {glm::vec2(540, 360), glm::vec2(600, 500), glm::vec2(840, 360)}) {
    eng::Object* hit = e.raycastUI(at);
    ASSERT_NE(hit, nullptr);
    eng::Color want = hit->get<eng::Image>()->color;
    size_t i = (static_cast<size_t>(pic.h - 1 - static_cast<int>(at.y)) * pic.w + static_cast<size_t>(at.x)) * 3;
    EXPECT_EQ(pic.rgb[i], want.r * 255) << hit->name << " at " << at.x << "," << at.y;
    EXPECT_EQ(pic.rgb[i + 1], want.g * 255) << hit->name << " at " << at.x << "," << at.y;
    EXPECT_EQ(pic.rgb[i + 2], want.b * 255) << hit->name << " at " << at.x << "," << at.y;
  }
}

// Under an opaque picture over the whole window (a scene's loading cover) the renderer leaves
// out the 3D view and the UI below it; what shows must be the same as if it drew them. A blue
// sky behind a red cover: the cover opaque and whole, with a green button over it; the cover
// half clear, which shows the sky through it; and an opaque cover a little short of the window,
// whose edge shows the sky.
TEST(DesktopSmoke, OnlyAWholeOpaqueCoverHidesTheViewBehindIt) {
  std::string ignored;
  if (runCommand("command -v xvfb-run", ignored) != 0) GTEST_SKIP() << "xvfb-run is not installed (tools/bootstrap.sh)";
  struct Case {
    const char* name;
    const char* coverColour;
    const char* coverRect;  // the cover's UIRect fields
    glm::vec2 at;           // a pixel, from the bottom left
    int red, green, minBlue, maxBlue;
  };
  const char* whole = "\"anchorMin\": [0, 0], \"anchorMax\": [1, 1], \"size\": [0, 0]";
  const Case cases[] = {
      {"opaque, the cover", "[1, 0, 0, 1]", whole, {20, 20}, 255, 0, 0, 0},
      {"opaque, the button over it", "[1, 0, 0, 1]", whole, {640, 360}, 0, 255, 0, 0},
      {"half clear", "[1, 0, 0, 0.5]", whole, {20, 20}, -1, -1, 90, 255},
      {"short of the window", "[1, 0, 0, 1]", "\"size\": [1200, 700]", {4, 360}, 0, -1, 150, 255},
  };
  for (const Case& c : cases) {
    fs::path dir = fs::path(LANERUN_BINARY).parent_path() / "sdl_cover";
    fs::remove_all(dir);
    std::string scene =
        std::string("{\"objects\": [") +
        "{\"name\": \"Camera\", \"components\": [{\"type\": \"Camera\", \"background\": [0, 0, 1, 1]}]}, "
        "{\"name\": \"Canvas\", \"components\": [{\"type\": \"UIRect\", " +
        whole + "}], \"children\": [" + "{\"name\": \"capa\", \"components\": [{\"type\": \"UIRect\", " + c.coverRect +
        "}, {\"type\": \"Image\", \"color\": " + c.coverColour + "}]}, " +
        "{\"name\": \"botao\", \"components\": [{\"type\": \"UIRect\", \"order\": 1, \"size\": [100, 100]}, "
        "{\"type\": \"Image\", \"color\": [0, 1, 0, 1]}]}]}]}";
    testing_support::writeFile(dir / "content/scenes/slogan.json", scene);
    fs::copy_file(fs::path(LANERUN_DATA_DIR) / "config.json", dir / "content/config.json");
    fs::path png = dir / "cover.png";
    std::string cmd, out;
    int rc = screenshotFrom(dir, png, cmd, out);
    if (out.find("no window backend") != std::string::npos) GTEST_SKIP() << "this build has no desktop backend";
    ASSERT_EQ(rc, 0) << c.name << ": " << cmd << "\n" << out;
    Picture pic = readPng(png);
    ASSERT_EQ(pic.w, 1280) << c.name;
    size_t i = (static_cast<size_t>(pic.h - 1 - static_cast<int>(c.at.y)) * pic.w + static_cast<size_t>(c.at.x)) * 3;
    if (c.red >= 0) {
      EXPECT_NEAR(pic.rgb[i], c.red, 2) << c.name;
    }
    if (c.green >= 0) {
      EXPECT_NEAR(pic.rgb[i + 1], c.green, 2) << c.name;
    }
    EXPECT_GE(pic.rgb[i + 2], c.minBlue) << c.name << ": the sky should show here";
    EXPECT_LE(pic.rgb[i + 2], c.maxBlue) << c.name;
  }
}

#ifdef LANERUN_HAS_DESKTOP
namespace {

// The window comes from a module beside the program; the program without it must say so and
// still play (headless, as without a display), and refuse what only a window can do. The
// headless path must not need it at all.
TEST(DesktopModule, AProgramWithoutItsWindowModuleSaysSoAndPlaysHeadless) {
  const fs::path dir = testing_support::tempDir("no-module");
  const fs::path lonely = dir / "lanerun";
  fs::copy_file(LANERUN_BINARY, lonely);
  auto run = [&](const std::string& args) {
    // Out of its build folder the binary finds no data of its own: it is named.
    std::string cmd = "DISPLAY=:99 '" + lonely.string() + "' --content '" + LANERUN_DATA_DIR + "' --data-dir '" +
                      (dir / "store").string() + "' " + args;
    std::string out;
    int code = runCommand(cmd, out);
    return std::make_pair(code, out);
  };
  auto [playCode, play] = run("--frames 30");
  EXPECT_EQ(playCode, 0) << play;
  EXPECT_NE(play.find("the window backend is missing (looked for " + (dir / "lanerun-window.so").string()),
            std::string::npos)
      << play;
  EXPECT_NE(play.find("playing the story headless"), std::string::npos) << play;
  auto [shotCode, shot] = run("--screenshot '" + (dir / "x.png").string() + "' --at-frame 5");
  EXPECT_EQ(shotCode, 2) << shot;
  EXPECT_NE(shot.find("the window backend is missing"), std::string::npos) << shot;
  auto [headlessCode, headless] = run("--headless --frames 5");
  EXPECT_EQ(headlessCode, 0) << headless;
  EXPECT_EQ(headless.find("window backend"), std::string::npos) << headless;
  fs::remove_all(dir);
}

}  // namespace
#endif
