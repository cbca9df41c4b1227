// Stored settings: persisted across runs, written behind, shared by copies of the game that
// run at once, and never lost to a damaged, odd or locked store.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/engine.hpp"
#include "platform/core/settings.hpp"
#include "support/run.hpp"
#include "support/stores.hpp"

namespace fs = std::filesystem;
using testing_support::runLanerun;
using testing_support::SharedStore;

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

// A choice made on one screen is in the file by the moment the game says it is: within a
// second of frames, before the next scene starts, and as the game ends.
TEST(Settings, AChangeIsInTheFileAtEachMomentTheGameWritesIt) {
  struct Case {
    const char* what;
    std::function<void(eng::Engine&)> moment;
  } cases[] = {
      {"a second of frames",
       [](eng::Engine& e) {
         for (int i = 0; i < 60; ++i) e.frame(1.0f / 60);
       }},
      {"a scene change",
       [](eng::Engine& e) {
         eng::loadScene("next");
         e.frame(1.0f / 60);
         EXPECT_EQ(e.scene().name(), "next");
       }},
      {"the end of the game", [](eng::Engine& e) { e.settings().flushBeforeExit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = testing_support::tempDir("settings-moments");
    testing_support::SqliteShared file(dir / "settings.db");
    eng::Engine e;
    e.setSceneBuilder([](const std::string& name, uint64_t) { return std::make_unique<eng::Scene>(name); });
    e.loadSceneNow("menu");
    e.settings().open((dir / "settings.db").string());
    e.frame(1.0f / 60);
    e.settings().setString("FASEescolhida", "DOCA");  // a menu's choice
    e.frame(1.0f / 60);
    EXPECT_EQ(file.stored("FASEescolhida"), "") << "written behind, not in the frame it is made";
    c.moment(e);
    EXPECT_EQ(file.stored("FASEescolhida"), "\"DOCA\"");
  }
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

// What a store can be besides a healthy file, met by the whole game at the level select (which
// marks the levels it opens): each is read where it can be, never hangs the game, and what it
// holds that the game cannot use is left as it is.
TEST(Settings, EveryShapeOfStoreIsReadOrLeftAloneAndTheGamePlaysOn) {
  using Shared = testing_support::SqliteShared;
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir, const fs::path& db)> make;
    std::vector<std::string> said;  // parts of what the game prints
    std::function<void(const fs::path& dir, const fs::path& db)> after;
    bool readOnly = false;   // run as a user who may not write it
    bool unchanged = false;  // the file's bytes as they were
  } cases[] = {
      {"a directory",
       [](const fs::path&, const fs::path& db) { fs::create_directories(db); },
       {"cannot be used (it is a directory)", "{\"ICOARACI\":1}"},
       [](const fs::path&, const fs::path& db) { EXPECT_TRUE(fs::is_directory(db)); }},
      {"a FIFO",
       [](const fs::path&, const fs::path& db) { ASSERT_EQ(::mkfifo(db.c_str(), 0644), 0); },
       {"cannot be used (not a regular file)", "{\"ICOARACI\":1}"},
       [](const fs::path&, const fs::path& db) { EXPECT_TRUE(fs::is_fifo(db)); }},
      {"a symlink to a store elsewhere",
       [](const fs::path& dir, const fs::path& db) {
         Shared(dir / "elsewhere.db").put("ICOARACI", "4");
         fs::create_symlink(dir / "elsewhere.db", db);
       },
       {"\"ICOARACI\":4", "\"AUGUSTO MONTENEGRO\":1"},
       [](const fs::path& dir, const fs::path& db) {
         EXPECT_TRUE(fs::is_symlink(db));
         EXPECT_EQ(Shared(dir / "elsewhere.db").stored("AUGUSTO MONTENEGRO"), "1") << "written through the link";
       }},
      {"a read-only file",
       [](const fs::path&, const fs::path& db) {
         Shared(db).put("ICOARACI", "4");
         fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       {"\"ICOARACI\":4", "could not save to settings file", "readonly"},
       [](const fs::path&, const fs::path& db) { EXPECT_EQ(Shared(db).stored("AUGUSTO MONTENEGRO"), ""); },
       true,
       true},
      {"a table of another layout",
       [](const fs::path&, const fs::path& db) {
         sqlite3* h = nullptr;
         sqlite3_open(db.c_str(), &h);
         sqlite3_exec(h,
                      "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER); INSERT INTO settings VALUES "
                      "('ICOARACI', 4)",
                      nullptr, nullptr, nullptr);
         sqlite3_close(h);
       },
       {"cannot be used (its settings table has another layout", "{\"ICOARACI\":1}"},
       nullptr,
       false,
       true},
      {"a key with a NUL byte beside the real one",
       [](const fs::path&, const fs::path& db) {
         Shared(db).put("ICOARACI", "4");
         Shared(db).put(std::string("ICOARACI\0x", 10), "0");
       },
       {"\"ICOARACI\":4", "\"AUGUSTO MONTENEGRO\":1"},
       [](const fs::path&, const fs::path& db) {
         EXPECT_EQ(Shared(db).stored("ICOARACI"), "4") << "the real row is not overwritten";
         EXPECT_EQ(Shared(db).stored(std::string("ICOARACI\0x", 10)), "0");
       }},
      {"a REAL under a level",
       [](const fs::path&, const fs::path& db) { Shared(db).put("ICOARACI", "4.5"); },
       {"\"ICOARACI\":1", "cannot be used (key \"ICOARACI\": neither an integer nor a text)"},
       [](const fs::path&, const fs::path& db) {
         EXPECT_EQ(Shared(db).stored("ICOARACI"), "4.5") << "not overwritten by the open mark";
       }},
      {"a level's value past 32 bits",
       [](const fs::path&, const fs::path& db) { Shared(db).put("ICOARACI", "4294967300"); },
       {"\"ICOARACI\":1", "integer 4294967300 out of range"},
       [](const fs::path&, const fs::path& db) { EXPECT_EQ(Shared(db).stored("ICOARACI"), "4294967300"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = testing_support::tempDir("settings-shape");
    const fs::path db = dir / "settings.db";
    c.make(dir, db);
    const std::string before = fs::is_regular_file(db) ? testing_support::readFile(db) : "";
    // Root writes a read-only file all the same: the game runs as nobody for that case.
    std::string prefix = "timeout 60 ";
    if (c.readOnly && root) prefix += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    auto r = runLanerun("--headless --data-dir " + dir.string() + " --scene selectFASE --frames 30 --print-settings",
                        prefix);
    EXPECT_EQ(r.code, 0) << r.out;
    for (const std::string& part : c.said) EXPECT_NE(r.out.find(part), std::string::npos) << part << " in: " << r.out;
    if (c.after) c.after(dir, db);
    if (c.unchanged) {
      EXPECT_EQ(testing_support::readFile(db), before) << "the file is left as it was";
    }
  }
}

// A second copy of the game, or a second tab, on the same store: neither writes back what it
// did not change, and a level's result only goes up, whoever writes it. Both stores follow the
// one rule: copy a opened the store first and holds an old view of it when it writes.
TEST(Settings, TwoCopiesOnOneStoreKeepEachOthersProgress) {
  using Literals = std::map<std::string, std::string>;
  using Play = std::function<void(eng::Settings & a, eng::Settings & b, SharedStore & store)>;
  struct Case {
    const char* what;
    Literals before;
    Play play;
    Literals after;                // what the store holds then ("" absent)
    std::map<std::string, int> a;  // what copy a reads then
  } cases[] = {
      {"a's open mark over b's win",
       {},
       [](auto& a, auto& b, auto&) {
         b.setInt("X", 4), b.flush();
         a.setInt("X", 1), a.flush();
       },
       {{"X", "4"}},
       {{"X", 4}}},
      {"a's replay with fewer stars",
       {{"X", "2"}},
       [](auto& a, auto& b, auto&) {
         b.setInt("X", 4), b.flush();
         a.setInt("X", 3), a.flush();
       },
       {{"X", "4"}},
       {{"X", 4}}},
      {"a's better replay",
       {},
       [](auto& a, auto& b, auto&) {
         b.setInt("X", 2), b.flush();
         a.setInt("X", 4), a.flush();
       },
       {{"X", "4"}},
       {{"X", 4}}},
      {"a replay in the same copy with fewer stars",
       {},
       [](auto& a, auto&, auto&) {
         a.setInt("X", 4), a.flush();
         a.setInt("X", 2), a.flush();
       },
       {{"X", "4"}},
       {{"X", 4}}},
      {"a's reset, which the player asked for",
       {{"X", "4"}},
       [](auto& a, auto&, auto&) { a.setInt("X", 0), a.flush(); },
       {{"X", "0"}},
       {{"X", 0}}},
      {"b's switch, which a did not touch",
       {{"musica", "2"}},
       [](auto& a, auto& b, auto&) {
         b.setInt("musica", 1), b.flush();
         a.setInt("X", 1), a.flush();
       },
       {{"musica", "1"}, {"X", "1"}},
       {{"musica", 2}}},
      {"a switch both changed: the last word is a's",
       {},
       [](auto& a, auto& b, auto&) {
         b.setInt("musica", 1), b.flush();
         a.setInt("musica", 2), a.flush();
       },
       {{"musica", "2"}},
       {{"musica", 2}}},
      {"b's win, learnt by a at a scene change with nothing to write",
       {},
       [](auto& a, auto& b, auto&) {
         b.setInt("X", 3), b.flush();
         a.sync();
       },
       {{"X", "3"}},
       {{"X", 3}}},
      {"a's win, lost to a write from an old view, given again in the next frame",
       {},
       [](auto& a, auto&, auto& store) {
         a.setInt("X", 4), a.flush();
         store.erase("X");
         a.sync();
         a.tick(1.0 / 60);
       },
       {{"X", "4"}},
       {{"X", 4}}},
      {"a refused value under a level: read as open, left alone by the open mark",
       {{"X", "4.5"}},
       [](auto& a, auto&, auto&) {
         if (a.getInt("X") == 0) a.setInt("X", 1);  // as the level select marks an open level
         a.setInt("Y", 1), a.flush();
       },
       {{"X", "4.5"}, {"Y", "1"}},
       {{"X", 1}}},
      {"a refused value under a level, replaced by a win",
       {{"X", "4294967300"}},
       [](auto& a, auto&, auto&) { a.setInt("X", 2), a.flush(); },
       {{"X", "2"}},
       {{"X", 2}}},
  };
  auto dir = testing_support::tempDir("settings-copies");
  const eng::SettingsWaits quick{50, 5, 50};
  int n = 0;
  for (const Case& c : cases) {
    testing_support::SqliteShared file(dir / ("s" + std::to_string(++n) + ".db"));
    testing_support::DocumentShared document;
    for (SharedStore* store : {static_cast<SharedStore*>(&file), static_cast<SharedStore*>(&document)}) {
      SCOPED_TRACE(std::string(c.what) + ", " + store->kind());
      for (auto& [key, literal] : c.before) store->put(key, literal);
      testing::internal::CaptureStderr();
      eng::Settings a, b;
      for (eng::Settings* s : {&a, &b}) {
        s->keepRaised({"X", "Y"}, 0, 1);
        s->open(store->open(), quick);
      }
      c.play(a, b, *store);
      testing::internal::GetCapturedStderr();
      for (auto& [key, literal] : c.after) EXPECT_EQ(store->stored(key), literal) << key;
      for (auto& [key, value] : c.a) EXPECT_EQ(a.getInt(key), value) << key;
    }
  }
}

// A second program's connection to a store, holding its lock while it lives, or until a
// moment later when asked.
struct Holder {
  sqlite3* db = nullptr;
  std::thread releaser;
  explicit Holder(const std::string& path) {
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  }
  void releaseAfter(std::chrono::milliseconds wait) {
    releaser = std::thread([this, wait] {
      std::this_thread::sleep_for(wait);
      release();
    });
  }
  void release() {
    if (!db) return;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    db = nullptr;
  }
  ~Holder() {
    if (releaser.joinable()) releaser.join();
    release();
  }
};

int setAside(const fs::path& dir) {
  int n = 0;
  for (auto& f : fs::directory_iterator(dir)) n += f.path().filename().string().find(".damaged-") != std::string::npos;
  return n;
}

// A healthy store that another program holds locked as the game starts is no damaged one. A
// lock let go during the three reads at the start is waited for; one held longer leaves the
// game on defaults until the store is free, then the store is read and what the game changed
// meanwhile is written, its progress raised over the stored one.
TEST(Settings, AStoreLockedAtTheStartIsReadOnceItIsFree) {
  struct Case {
    const char* what;
    int releaseAfterMs;  // below 0: held until the test lets it go
    bool readAtOnce;
  } cases[] = {
      {"held for a moment, into the second read", 450, true},
      {"held for longer than the three reads", -1, false},
  };
  const eng::SettingsWaits waits{300, 5, 50};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = testing_support::tempDir("settings-locked");
    const std::string path = (dir / "settings.db").string();
    testing_support::SqliteShared file(path);
    file.put("ICOARACI", "4");
    file.put("som", "1");
    testing::internal::CaptureStderr();
    eng::Settings s;
    s.keepRaised({"ICOARACI", "DOCA"}, 0, 1);
    {
      Holder other(path);
      if (c.releaseAfterMs >= 0) other.releaseAfter(std::chrono::milliseconds(c.releaseAfterMs));
      s.open(path, waits);
      EXPECT_EQ(s.getInt("ICOARACI"), c.readAtOnce ? 4 : 0) << "read at the start";
      s.setInt("ICOARACI", 2);
      s.setInt("DOCA", 3);
      s.flush();
      if (!c.readAtOnce) {
        EXPECT_EQ(file.stored("DOCA"), "") << "nothing written while it is locked";
      }
    }
    s.tick(1.0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, c.readAtOnce ? ""
                                 : "lanerun: settings file " + path +
                                       " is locked by another program (database is locked); playing with defaults "
                                       "until it is free, saving is delayed until then\n");
    EXPECT_EQ(file.stored("ICOARACI"), "4") << "raised over the stored win, not lowered";
    EXPECT_EQ(file.stored("DOCA"), "3");
    EXPECT_EQ(s.getInt("ICOARACI"), 4);
    EXPECT_EQ(s.getInt("som"), 1) << "the store is read once it is free";
    EXPECT_EQ(setAside(dir), 0);
  }
}

// A lock held during play (a backup, another copy's long transaction) holds up no frame: the
// changed keys wait, the game says once that saving is delayed, and they are written at the
// first flush after the lock goes; the last flush, at the end, waits for it.
TEST(Settings, AStoreLockedDuringPlayIsWrittenOnceItIsFree) {
  auto dir = testing_support::tempDir("settings-save");
  const std::string path = (dir / "settings.db").string();
  testing_support::SqliteShared file(path);
  eng::Settings s;
  s.open(path, eng::SettingsWaits{50, 5, 3000});
  s.setInt("DOCA", 3);
  testing::internal::CaptureStderr();
  {
    Holder other(path);
    s.flush();
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a moment's lock is not worth a line";
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 180; ++frame) s.tick(1.0 / 60);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lanerun: settings file " + path +
                  " is locked by another program (database is locked); saving is delayed until it is free\n");
    EXPECT_TRUE(s.dirty());
  }
  for (int frame = 0; frame < 70; ++frame) s.tick(1.0 / 60);
  EXPECT_FALSE(s.dirty());
  EXPECT_EQ(file.stored("DOCA"), "3");

  // A win just before the end, the lock let go while the end's flush waits for it.
  s.setInt("ICOARACI", 4);
  {
    Holder other(path);
    other.releaseAfter(std::chrono::milliseconds(200));
    s.flush();
    EXPECT_EQ(file.stored("ICOARACI"), "");
    s.flushBeforeExit();
  }
  EXPECT_EQ(file.stored("ICOARACI"), "4");
}

// What the settings ask of a store while it stays held: a frame waits a moment at most, and
// not at all once the store was found held; only the end of the game waits longer.
TEST(Settings, AFrameNeverAsksTheStoreToWaitLongerThanAMoment) {
  struct Asked {
    bool held = false;
    std::vector<int> waits;
  } asked;
  struct Held : eng::SettingsStore {
    explicit Held(Asked& a) : asked(a) {}
    Asked& asked;
    Outcome read(eng::SettingValues&, int) override { return {}; }
    bool setAside(std::string&, std::string&) override { return false; }
    Outcome write(const std::vector<eng::SettingWrite>&, eng::SettingValues&, int waitMs) override {
      asked.waits.push_back(waitMs);
      if (asked.held) return {Read::locked, "held"};
      return {};
    }
    std::string name() const override { return "the test's store"; }
  };
  const eng::SettingsWaits waits{1000, 5, 3000};
  eng::Settings s;
  s.open(std::make_unique<Held>(asked), waits);
  asked.held = true;
  testing::internal::CaptureStderr();
  s.setInt("DOCA", 3);
  s.flush();  // a win's flush
  s.sync();   // a scene change
  for (int frame = 0; frame < 130; ++frame) s.tick(1.0 / 60);
  s.flushBeforeExit();
  s.flushBeforeExit();  // the destructors' after it
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(asked.waits, (std::vector<int>{waits.frameMs, 0, 0, 0, waits.exitMs}));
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
// is healthy and stays, and so do the refused values in it.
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
  {
    eng::Settings s;
    s.open(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lanerun: settings file " + path +
                  ": 4 stored values cannot be used (key \"ICOARACI\": integer 4294967300 out of range); they read as "
                  "absent and are left as stored\n");
    for (const char* key : {"ICOARACI", "DOCA", "nome", "som"}) EXPECT_FALSE(s.has(key)) << key;
    EXPECT_EQ(s.getInt("personagem"), 3);
    s.setInt("personagem", 2);
  }
  testing_support::SqliteShared file(path);
  EXPECT_EQ(file.stored("som"), "2.5");
  EXPECT_EQ(file.stored("personagem"), "2");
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
