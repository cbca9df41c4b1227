// The settings in SQLite: one file, prepared statements only, each flush one transaction.

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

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

class SqliteStore : public SettingsStore {
 public:
  explicit SqliteStore(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    std::filesystem::path p(path_);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  }
  ~SqliteStore() override { close(); }

  bool read(SettingValues& out, std::string& error) override {
    close();
    out.clear();
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      return fail(error, db_ ? sqlite3_errmsg(db_) : "cannot open");
    sqlite3_busy_timeout(db_, 2000);
    // quick_check reads every page, so a file that is not a database or has damaged pages is
    // caught here rather than halfway through the game.
    {
      Statement check(db_, "PRAGMA quick_check");
      if (!check || sqlite3_step(check.s) != SQLITE_ROW ||
          std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0))) != "ok")
        return fail(error, sqlite3_errmsg(db_));
    }
    if (!exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, ival INTEGER, sval TEXT)"))
      return fail(error, sqlite3_errmsg(db_));
    Statement rows(db_, "SELECT key, ival, sval FROM settings");
    if (!rows) return fail(error, sqlite3_errmsg(db_));
    int rc;
    while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
      const unsigned char* k = sqlite3_column_text(rows.s, 0);
      if (!k) continue;
      std::string key(reinterpret_cast<const char*>(k));
      if (sqlite3_column_type(rows.s, 2) == SQLITE_TEXT)
        out[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows.s, 2)));
      else
        out[key] = static_cast<int>(sqlite3_column_int64(rows.s, 1));
    }
    if (rc != SQLITE_DONE) {
      out.clear();
      return fail(error, sqlite3_errmsg(db_));
    }
    return true;
  }

  bool setAside(std::string& where, std::string& error) override {
    close();
    where = path_ + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::error_code ec;
    std::filesystem::rename(path_, where, ec);
    if (ec) error = ec.message();
    return !ec;
  }

  bool write(const SettingValues& all, const SettingKeys& changed, std::string& error) override {
    if (!db_) return error = "not open", false;
    if (!exec(db_, "BEGIN")) return error = sqlite3_errmsg(db_), false;
    bool ok = true;
    {
      Statement put(db_, "INSERT OR REPLACE INTO settings (key, ival, sval) VALUES (?1, ?2, ?3)");
      ok = static_cast<bool>(put);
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
        ok = sqlite3_step(put.s) == SQLITE_DONE;
      }
    }
    if (ok && exec(db_, "COMMIT")) return true;
    error = sqlite3_errmsg(db_);
    exec(db_, "ROLLBACK");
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
  sqlite3* db_ = nullptr;
};
}  // namespace

std::unique_ptr<SettingsStore> sqliteStore(const std::string& path) { return std::make_unique<SqliteStore>(path); }

}  // namespace eng
