// Stored settings: persisted across runs, written behind, and never lost to a damaged file.

#include <gtest/gtest.h>

#include <sqlite3.h>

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

namespace {

// A second program's connection to a store, holding its lock while it lives.
struct Holder {
  sqlite3* db = nullptr;
  explicit Holder(const std::string& path) {
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  }
  ~Holder() {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
};

int setAside(const fs::path& dir) {
  int n = 0;
  for (auto& f : fs::directory_iterator(dir)) n += f.path().filename().string().find(".damaged-") != std::string::npos;
  return n;
}

// A healthy store that another program holds locked is no damaged one: the game waits a
// little, then plays on defaults in memory and says so once; the file and the player's
// progress in it are there for the next run.
TEST(Settings, ALockedStoreIsLeftAloneAndTheGamePlaysOnDefaults) {
  auto dir = testing_support::tempDir("settings-locked");
  const std::string path = (dir / "settings.db").string();
  {
    eng::Settings s;
    s.open(path);
    s.setInt("ICOARACI", 4);
  }
  const std::string before = testing_support::readFile(path);
  {
    Holder other(path);
    testing::internal::CaptureStderr();
    eng::Settings s;
    s.open(path, 20);
    s.setInt("ICOARACI", 2);
    s.flush();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "lanerun: settings file " + path +
                        " is locked by another program (database is locked); playing with defaults, the file is left "
                        "as it is and nothing will be saved\n");
  }
  EXPECT_EQ(testing_support::readFile(path), before);
  EXPECT_EQ(setAside(dir), 0);
  eng::Settings again;
  again.open(path);
  EXPECT_EQ(again.getInt("ICOARACI"), 4);
}

// The reason given is SQLite's, read where the failure happened; the keys stay to be saved
// by the next flush.
TEST(Settings, ASaveThatFailsSaysWhyAndTheNextOneSaves) {
  auto dir = testing_support::tempDir("settings-save");
  const std::string path = (dir / "settings.db").string();
  eng::Settings s;
  s.open(path, 20);
  s.setInt("DOCA", 3);
  {
    Holder other(path);
    testing::internal::CaptureStderr();
    s.flush();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lanerun: could not save to settings file " + path + ": database is locked\n");
    EXPECT_TRUE(s.dirty());
  }
  s.flush();
  EXPECT_FALSE(s.dirty());
  eng::Settings again;
  again.open(path);
  EXPECT_EQ(again.getInt("DOCA"), 3);
}

// Two damaged stores set aside in the same second are both kept, each with SQLite's reason.
TEST(Settings, EveryDamagedStoreSetAsideKeepsItsOwnName) {
  auto dir = testing_support::tempDir("settings-aside");
  const std::string path = (dir / "settings.db").string();
  for (int i = 0; i < 3; ++i) {
    testing_support::writeFile(path, "not a database " + std::to_string(i) + std::string(600, '.'));
    testing::internal::CaptureStderr();
    eng::Settings s;
    s.open(path);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("was damaged (file is not a database); moved it to " + path + ".damaged-"), std::string::npos)
        << said;
  }
  EXPECT_EQ(setAside(dir), 3);
}

// A value the game cannot hold is refused, key by key, and never cut to fit; the store itself
// is healthy and stays.
TEST(Settings, StoredValuesTheGameCannotHoldReadAsAbsent) {
  auto dir = testing_support::tempDir("settings-range");
  const std::string path = (dir / "settings.db").string();
  {
    eng::Settings s;
    s.open(path);
    s.setInt("personagem", 3);
  }
  sqlite3* db;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "INSERT INTO settings VALUES ('ICOARACI', 4294967300, NULL);"
               "INSERT INTO settings VALUES ('DOCA', -2147483649, NULL);"
               "INSERT INTO settings VALUES ('nome', NULL, CAST(X'FF41' AS TEXT));"
               "INSERT INTO settings VALUES ('som', 2.5, NULL);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  testing::internal::CaptureStderr();
  eng::Settings s;
  s.open(path);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "lanerun: settings file " + path +
                ": 4 stored values cannot be used (key \"ICOARACI\": integer 4294967300 out of range); they read as "
                "absent\n");
  for (const char* key : {"ICOARACI", "DOCA", "nome", "som"}) EXPECT_FALSE(s.has(key)) << key;
  EXPECT_EQ(s.getInt("personagem"), 3);
  EXPECT_EQ(setAside(dir), 0);
}

// Opening a new store writes nothing: the file takes its table with the first flush, so a
// first start syncs nothing to disk before its first frame; the values come back all the same.
TEST(Settings, ANewStoreIsWrittenFirstByItsFirstFlush) {
  auto dir = testing_support::tempDir("settings-fresh");
  const std::string path = (dir / "settings.db").string();
  {
    eng::Settings s;
    s.open(path);
    s.setInt("personagem", 2);
    std::error_code ec;
    EXPECT_EQ(fs::exists(path, ec) ? fs::file_size(path, ec) : 0u, 0u) << "nothing written before the flush";
    s.flush();
    EXPECT_GT(fs::file_size(path, ec), 0u);
  }
  eng::Settings again;
  again.open(path);
  EXPECT_EQ(again.getInt("personagem"), 2);
}

}  // namespace
