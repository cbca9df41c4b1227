// Where the game finds its data: --content, the installed layout beside the binary, the
// source tree only for a binary in its build folder; and a prefix that moves as a whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "game/session.hpp"
#include "platform/core/datafile.hpp"
#include "support/run.hpp"

namespace fs = std::filesystem;

namespace {

TEST(ContentSearch, ContentFirstThenBesideTheBinaryThenTheSourceTreeOfItsOwnBuildFolder) {
  unsetenv("LANERUN_DATA");
  const fs::path root = testing_support::tempDir("content-search");
  fs::create_directories(root / "prefix/bin");
  fs::create_directories(root / "prefix/share/lanerun");
  fs::create_directories(root / "build/src");
  fs::create_directories(root / "source/data");
  const std::string source = (root / "source/data").string();
  struct Case {
    const char* what;
    std::string content, exe, build;
    std::string expect;  // empty: refused
  } cases[] = {
      {"--content wins, even over an installed layout", "/some/where", (root / "prefix/bin/lanerun").string(),
       (root / "build").string(), "/some/where"},
      {"installed: the data beside the binary", "", (root / "prefix/bin/lanerun").string(), (root / "build").string(),
       (root / "prefix/share/lanerun").string()},
      {"in its build folder: the source tree", "", (root / "build/src/lanerun").string(), (root / "build").string(),
       source},
      {"copied out of the build folder: nothing", "", (root / "elsewhere/lanerun").string(), (root / "build").string(),
       ""},
      {"a folder whose name only starts like the build folder's is outside it", "",
       (root / "build2/src/lanerun").string(), (root / "build").string(), ""},
  };
  for (const auto& c : cases) {
    game::Options o;
    o.contentDir = c.content;
    game::ContentSearch s{c.exe, "../share/lanerun", c.build, source};
    if (c.expect.empty()) {
      EXPECT_THROW(game::contentDir(o, s), eng::DataError) << c.what;
    } else {
      EXPECT_EQ(game::contentDir(o, s), c.expect) << c.what;
    }
  }
}

// The whole command line, as a packager meets it: a copied prefix runs from any folder, and
// without its data the game says in one line where it looked.
TEST(ContentSearch, AnInstalledPrefixRunsWhereverItIsMovedAndSaysWhereItLookedWithoutItsData) {
  const fs::path root = testing_support::tempDir("prefix");
  fs::create_directories(root / "usr/bin");
  fs::create_directories(root / "usr/share");
  fs::copy_file(LANERUN_BINARY, root / "usr/bin/lanerun");
  fs::copy(LANERUN_DATA_DIR, root / "usr/share/lanerun", fs::copy_options::recursive);
  // Run from / with nothing in the environment pointing at data.
  auto installed = [&](const fs::path& prefix) {
    return testing_support::runShell("cd / && env -u LANERUN_DATA " + (prefix / "usr/bin/lanerun").string() +
                                     " --headless --frames 30 --data-dir " + (root / "store").string());
  };
  auto r = installed(root);
  EXPECT_EQ(r.code, 0) << r.out;
  fs::create_directories(root / "elsewhere");
  fs::rename(root / "usr", root / "elsewhere/usr");
  r = installed(root / "elsewhere");
  EXPECT_EQ(r.code, 0) << r.out;

  fs::remove_all(root / "elsewhere/usr/share/lanerun");
  r = installed(root / "elsewhere");
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_EQ(r.out, "lanerun: no game data found (looked in " + (root / "elsewhere/usr/share/lanerun").string() +
                       " (beside the binary)); give its folder with --content DIR\n");
}

}  // namespace
