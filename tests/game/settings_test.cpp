// Stored settings: persisted across runs, written behind, and never lost to a damaged file.

#include <gtest/gtest.h>

#include "platform/core/settings.hpp"
#include "support/run.hpp"

namespace fs = std::filesystem;
using testing_support::runLanerun;

namespace {

TEST(Settings, ReadsAbsentAsZeroAndWritesAreVisibleAtOnce) {
  eng::Settings s;
  s.openMemory();
  EXPECT_EQ(s.getInt("personagem"), 0);
  s.setInt("personagem", 3);
  EXPECT_EQ(s.getInt("personagem"), 3);
  s.setString("FASEescolhida", "DOCA");
  EXPECT_EQ(s.getString("FASEescolhida"), "DOCA");
  EXPECT_EQ(s.getInt("FASEescolhida"), 0) << "a text reads 0 as an integer";
}

TEST(Settings, FlushesBehindAtMostOnceASecondAndKeepsKeysAsData) {
  auto dir = testing_support::tempDir("settings-flush");
  std::string path = (dir / "s.db").string();
  {
    eng::Settings s;
    s.open(path);
    for (int frame = 0; frame < 120; ++frame) {
      s.setInt("ICOARACI", frame % 3 + 2);  // written every frame, as a won level does
      s.tick(1.0 / 60);
    }
    EXPECT_GE(s.flushCount(), 1);
    EXPECT_LE(s.flushCount(), 2) << "two seconds of writes make one or two flushes, not 120";
    // A key is data: quotes and SQL in it are stored as they are.
    s.setInt("x'); DROP TABLE settings; --", 7);
    s.flush();
  }
  eng::Settings again;
  again.open(path);
  EXPECT_EQ(again.getInt("x'); DROP TABLE settings; --"), 7);
  EXPECT_EQ(again.getInt("ICOARACI"), 119 % 3 + 2) << "the last value written, flushed at close";
}

TEST(Settings, PersistAcrossTwoProgramRuns) {
  auto dir = testing_support::tempDir("settings-runs");
  auto r1 =
      runLanerun("--headless --data-dir " + dir.string() + " --set personagem=3 --set FASEescolhida=DOCA --frames 1");
  ASSERT_EQ(r1.code, 0) << r1.out;
  auto r2 = runLanerun("--headless --data-dir " + dir.string() + " --frames 1 --print-settings");
  ASSERT_EQ(r2.code, 0) << r2.out;
  EXPECT_NE(r2.out.find("\"personagem\":3"), std::string::npos) << r2.out;
  EXPECT_NE(r2.out.find("\"FASEescolhida\":\"DOCA\""), std::string::npos) << r2.out;
}

TEST(Settings, ADamagedFileIsMovedAsideAndTheGameStartsFromDefaults) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A file that is no database, and a database with its header intact but its pages garbled.
  std::string garbled = "SQLite format 3";
  garbled.push_back('\0');
  garbled += std::string(4096 * 2, '\x5a');
  const Case cases[] = {{"text", "this is not a database\n"}, {"garbled", garbled}};
  for (const Case& c : cases) {
    auto dir = testing_support::tempDir(std::string("settings-bad-") + c.name);
    testing_support::writeFile(dir / "settings.db", c.bytes);
    auto r = runLanerun("--headless --data-dir " + dir.string() + " --set som=2 --frames 1 --print-settings");
    EXPECT_EQ(r.code, 0) << c.name << ": " << r.out;
    EXPECT_NE(r.out.find("moved it to"), std::string::npos) << c.name << ": " << r.out;
    EXPECT_NE(r.out.find("{\"som\":2}"), std::string::npos) << c.name << ": " << r.out;
    int aside = 0;
    for (auto& f : fs::directory_iterator(dir))
      if (f.path().filename().string().rfind("settings.db.damaged-", 0) == 0) {
        ++aside;
        EXPECT_EQ(testing_support::readFile(f.path()), c.bytes) << "the damaged file is kept as it was";
      }
    EXPECT_EQ(aside, 1) << c.name;
    auto again = runLanerun("--headless --data-dir " + dir.string() + " --frames 1 --print-settings");
    EXPECT_NE(again.out.find("{\"som\":2}"), std::string::npos) << "the fresh file is used from then on: " << again.out;
  }
}

}  // namespace
