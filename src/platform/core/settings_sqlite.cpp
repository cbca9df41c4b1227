// The settings in SQLite: one file, prepared statements only, each flush one transaction.

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <filesystem>

#include "datafile.hpp"
#include "settings.hpp"

namespace eng {

namespace {
// One statement, prepared, run to completion. Keys and values are always bound, never
// pasted into SQL.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
  }
  ~Statement() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
};

bool exec(sqlite3* db, const char* sql) {
  Statement st(db, sql);
  if (!st) return false;
  int rc;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE;
}

// "settings.db.damaged-20240102-130405", with "-2", "-3", ... when that name is taken, so that
// two stores set aside in one second both stay.
std::string asideName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = path + ".damaged-" + stamp;
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    if (!std::filesystem::exists(name, ec) && !std::filesystem::exists(name + "-journal", ec)) return name;
  }
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, ival INTEGER, sval TEXT)";

class SqliteStore : public SettingsStore {
 public:
  SqliteStore(std::string path, int lockWaitMs) : path_(std::move(path)), lockWaitMs_(lockWaitMs) {
    std::error_code ec;
    std::filesystem::path p(path_);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  }
  ~SqliteStore() override { close(); }

  Outcome read(SettingValues& out) override {
    close();
    out.clear();
    auto failed = [&](Read read, std::string reason) {
      out.clear();
      close();
      return Outcome{read, std::move(reason)};
    };
    // The kind of failure decides what happens to the file, so it is read where it happens.
    auto lastError = [&]() {
      const int code = sqlite3_extended_errcode(db_) & 0xff;
      Read read = code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Read::damaged
                  : code == SQLITE_BUSY || code == SQLITE_LOCKED  ? Read::locked
                                                                  : Read::unusable;
      return failed(read, sqlite3_errmsg(db_));
    };
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      if (!db_) return failed(Read::unusable, "cannot open");
      return lastError();
    }
    sqlite3_busy_timeout(db_, lockWaitMs_);
    // quick_check reads every page, so a file that is not a database or has damaged pages is
    // caught here rather than halfway through the game.
    {
      Statement check(db_, "PRAGMA quick_check");
      if (!check || sqlite3_step(check.s) != SQLITE_ROW) return lastError();
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
      std::string verdict = text ? text : "";
      if (verdict != "ok") return failed(Read::damaged, "damaged pages: " + verdict);
    }
    // A new store gets its table with its first write, in that write's transaction: making it
    // here would sync the file several times before the game's first frame, for nothing.
    {
      Statement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
      if (!table) return lastError();
      const int found = sqlite3_step(table.s);
      if (found == SQLITE_DONE) return Outcome{};
      if (found != SQLITE_ROW) return lastError();
    }
    Statement rows(db_, "SELECT key, ival, sval FROM settings");
    if (!rows) return lastError();
    Outcome got;
    auto refuse = [&](const std::string& why) {
      if (got.refused++ == 0) got.firstRefused = why;
    };
    int rc;
    while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
      const unsigned char* k = sqlite3_column_text(rows.s, 0);
      if (!k) continue;
      std::string key(reinterpret_cast<const char*>(k));
      if (!isUtf8(key)) {
        refuse("a key that is not UTF-8");
        continue;
      }
      if (sqlite3_column_type(rows.s, 2) == SQLITE_TEXT) {
        std::string text(reinterpret_cast<const char*>(sqlite3_column_text(rows.s, 2)));
        if (!isUtf8(text)) {
          refuse("key \"" + key + "\": a text that is not UTF-8");
          continue;
        }
        out[key] = std::move(text);
      } else if (sqlite3_column_type(rows.s, 1) == SQLITE_INTEGER) {
        // Read whole and refused when it does not fit, never cut to 32 bits.
        const sqlite3_int64 v = sqlite3_column_int64(rows.s, 1);
        if (v < INT32_MIN || v > INT32_MAX) {
          refuse("key \"" + key + "\": integer " + std::to_string(v) + " out of range");
          continue;
        }
        out[key] = static_cast<int>(v);
      } else {
        refuse("key \"" + key + "\": neither an integer nor a text");
      }
    }
    if (rc != SQLITE_DONE) return lastError();
    return got;
  }

  bool setAside(std::string& where, std::string& error) override {
    close();
    where = asideName(path_);
    std::error_code ec;
    std::filesystem::rename(path_, where, ec);
    if (ec) return error = ec.message(), false;
    // A journal left beside the damaged file belongs to it, not to the fresh one.
    std::error_code jec;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
      if (std::filesystem::exists(path_ + suffix, jec)) std::filesystem::rename(path_ + suffix, where + suffix, jec);
    return true;
  }

  bool write(const SettingValues& all, const SettingKeys& changed, std::string& error) override {
    if (!db_) return error = "not open", false;
    if (!exec(db_, "BEGIN")) return error = sqlite3_errmsg(db_), false;
    bool ok = exec(db_, kCreateTable);
    // The reason is read where the failure happens: the ROLLBACK afterwards would replace it.
    auto fail = [&] {
      if (error.empty()) error = sqlite3_errmsg(db_);
      return false;
    };
    if (!ok) fail();
    if (ok) {
      Statement put(db_, "INSERT OR REPLACE INTO settings (key, ival, sval) VALUES (?1, ?2, ?3)");
      ok = static_cast<bool>(put) || fail();
      for (auto& key : changed) {
        if (!ok) break;
        auto it = all.find(key);
        if (it == all.end()) continue;
        sqlite3_reset(put.s);
        sqlite3_bind_text(put.s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int>(&it->second)) {
          sqlite3_bind_int64(put.s, 2, *i);
          sqlite3_bind_null(put.s, 3);
        } else {
          auto& s = std::get<std::string>(it->second);
          sqlite3_bind_null(put.s, 2);
          sqlite3_bind_text(put.s, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(put.s) == SQLITE_DONE || fail();
      }
    }
    if (ok && (exec(db_, "COMMIT") || fail())) return true;
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return false;
  }

  std::string name() const override { return "settings file " + path_; }

 private:
  bool fail(std::string& error, const char* what) {
    error = what;
    close();
    return false;
  }
  void close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }
  std::string path_;
  int lockWaitMs_;
  sqlite3* db_ = nullptr;
};
}  // namespace

std::unique_ptr<SettingsStore> sqliteStore(const std::string& path, int lockWaitMs) {
  return std::make_unique<SqliteStore>(path, lockWaitMs);
}

}  // namespace eng
