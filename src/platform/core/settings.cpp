#include "settings.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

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
}  // namespace

Settings::~Settings() {
  flush();
  close();
}

void Settings::close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void Settings::openMemory() {
  close();
  values_.clear();
  dirty_.clear();
  path_.clear();
}

bool Settings::openDatabase(const std::string& path, std::string& error) {
  values_.clear();
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : "cannot open";
    close();
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // quick_check reads every page, so a file that is not a database or has damaged pages is
  // caught here rather than halfway through the game.
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.s) != SQLITE_ROW ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0))) != "ok") {
      error = sqlite3_errmsg(db_);
      close();
      return false;
    }
  }
  if (!exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, ival INTEGER, sval TEXT)")) {
    error = sqlite3_errmsg(db_);
    close();
    return false;
  }
  Statement read(db_, "SELECT key, ival, sval FROM settings");
  if (!read) {
    error = sqlite3_errmsg(db_);
    close();
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(read.s)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(read.s, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k));
    if (sqlite3_column_type(read.s, 2) == SQLITE_TEXT)
      values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(read.s, 2)));
    else
      values_[key] = static_cast<int>(sqlite3_column_int64(read.s, 1));
  }
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    values_.clear();
    close();
    return false;
  }
  return true;
}

void Settings::open(const std::string& path) {
  close();
  path_ = path;
  dirty_.clear();
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::string error;
  if (openDatabase(path, error)) return;

  // Keep the damaged file for whoever wants to look at it, and start afresh.
  std::string aside = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::filesystem::rename(p, aside, ec);
  std::string error2;
  if (!ec && openDatabase(path, error2)) {
    std::fprintf(stderr, "lanerun: settings file %s was unreadable (%s); moved it to %s and started from defaults\n",
                 path.c_str(), error.c_str(), aside.c_str());
    return;
  }
  std::fprintf(stderr, "lanerun: settings file %s cannot be used (%s); playing with defaults, nothing will be saved\n",
               path.c_str(), error.c_str());
  values_.clear();
  path_.clear();
}

int Settings::getInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return 0;
}

std::string Settings::getString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::to_string(std::get<int>(it->second));
}

void Settings::setInt(std::string_view key, int v) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == SettingValue(v)) return;  // a repeated write changes nothing
  values_[std::string(key)] = v;
  dirty_.insert(std::string(key));
}

void Settings::setString(std::string_view key, std::string_view v) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == SettingValue(std::string(v))) return;
  values_[std::string(key)] = std::string(v);
  dirty_.insert(std::string(key));
}

void Settings::flush() {
  sinceFlush_ = 0;
  if (dirty_.empty() || !db_) return;
  if (!exec(db_, "BEGIN")) return;
  bool ok = true;
  {
    Statement put(db_, "INSERT OR REPLACE INTO settings (key, ival, sval) VALUES (?1, ?2, ?3)");
    ok = static_cast<bool>(put);
    for (auto& key : dirty_) {
      if (!ok) break;
      auto it = values_.find(key);
      if (it == values_.end()) continue;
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
  if (ok && exec(db_, "COMMIT")) {
    dirty_.clear();
    ++flushCount_;
    return;
  }
  exec(db_, "ROLLBACK");
  static bool said = false;
  if (!said) std::fprintf(stderr, "lanerun: could not save settings to %s: %s\n", path_.c_str(), sqlite3_errmsg(db_));
  said = true;
}

void Settings::tick(double realDelta) {
  sinceFlush_ += realDelta;
  if (!dirty_.empty() && sinceFlush_ >= 1.0) flush();
}

}  // namespace eng
