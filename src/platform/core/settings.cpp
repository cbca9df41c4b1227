#include "settings.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "datafile.hpp"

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

// How many times opening a locked store is tried, each waiting for the lock as long as the
// store's wait allows, before the game goes on without it.
constexpr int kOpenAttempts = 3;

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

Settings::Failure Settings::openDatabase(const std::string& path, int lockWaitMs) {
  values_.clear();
  auto failed = [&](const std::string& reason, int code) {
    Failure f{code, reason};
    values_.clear();
    close();
    return f;
  };
  auto lastError = [&]() { return failed(sqlite3_errmsg(db_), sqlite3_extended_errcode(db_) & 0xff); };
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    if (!db_) return failed("cannot open", SQLITE_CANTOPEN);
    return lastError();
  }
  sqlite3_busy_timeout(db_, lockWaitMs);
  // quick_check reads every page, so a file that is not a database or has damaged pages is
  // caught here rather than halfway through the game.
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check) return lastError();
    int rc = sqlite3_step(check.s);
    if (rc != SQLITE_ROW) return lastError();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
    std::string verdict = text ? text : "";
    if (verdict != "ok") return failed("damaged pages: " + verdict, SQLITE_CORRUPT);
  }
  if (!exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, ival INTEGER, sval TEXT)"))
    return lastError();
  Statement read(db_, "SELECT key, ival, sval FROM settings");
  if (!read) return lastError();
  int rc;
  refused_ = 0;
  firstRefused_.clear();
  while ((rc = sqlite3_step(read.s)) == SQLITE_ROW) {
    auto refuse = [&](const std::string& why) {
      if (refused_++ == 0) firstRefused_ = why;
    };
    const unsigned char* k = sqlite3_column_text(read.s, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k));
    if (!isUtf8(key)) {
      refuse("a key that is not UTF-8");
      continue;
    }
    if (sqlite3_column_type(read.s, 2) == SQLITE_TEXT) {
      std::string text(reinterpret_cast<const char*>(sqlite3_column_text(read.s, 2)));
      if (!isUtf8(text)) {
        refuse("key \"" + key + "\": a text that is not UTF-8");
        continue;
      }
      values_[key] = std::move(text);
    } else if (sqlite3_column_type(read.s, 1) == SQLITE_INTEGER) {
      // Read whole and refused when it does not fit, never cut to 32 bits.
      const sqlite3_int64 v = sqlite3_column_int64(read.s, 1);
      if (v < INT32_MIN || v > INT32_MAX) {
        refuse("key \"" + key + "\": integer " + std::to_string(v) + " out of range");
        continue;
      }
      values_[key] = static_cast<int>(v);
    } else {
      refuse("key \"" + key + "\": neither an integer nor a text");
    }
  }
  if (rc != SQLITE_DONE) return lastError();
  return {SQLITE_OK, ""};
}

void Settings::open(const std::string& path, int lockWaitMs) {
  close();
  path_ = path;
  dirty_.clear();
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  Failure f = openDatabase(path, lockWaitMs);
  for (int attempt = 1; attempt < kOpenAttempts && (f.code == SQLITE_BUSY || f.code == SQLITE_LOCKED); ++attempt)
    f = openDatabase(path, lockWaitMs);
  if (f.code == SQLITE_OK) {
    if (refused_ > 0)
      std::fprintf(stderr, "lanerun: settings file %s: %d stored value%s cannot be used (%s); %s as absent\n",
                   path.c_str(), refused_, refused_ == 1 ? "" : "s", firstRefused_.c_str(),
                   refused_ == 1 ? "it reads" : "they read");
    return;
  }
  const std::string reason = oneLine(f.reason);

  // Only a file SQLite itself calls damaged is set aside; a healthy one that is locked or
  // cannot be opened now stays as it is, for the next run.
  if (f.code == SQLITE_CORRUPT || f.code == SQLITE_NOTADB) {
    std::string aside = asideName(path);
    std::filesystem::rename(p, aside, ec);
    // A journal left beside the damaged file belongs to it, not to the fresh one.
    std::error_code jec;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
      if (std::filesystem::exists(path + suffix, jec)) std::filesystem::rename(path + suffix, aside + suffix, jec);
    if (!ec && openDatabase(path, lockWaitMs).code == SQLITE_OK) {
      std::fprintf(stderr, "lanerun: settings file %s was damaged (%s); moved it to %s and started from defaults\n",
                   path.c_str(), reason.c_str(), aside.c_str());
      return;
    }
  }
  if (f.code == SQLITE_BUSY || f.code == SQLITE_LOCKED)
    std::fprintf(stderr,
                 "lanerun: settings file %s is locked by another program (%s); playing with defaults, the file is "
                 "left as it is and nothing will be saved\n",
                 path.c_str(), reason.c_str());
  else
    std::fprintf(stderr,
                 "lanerun: settings file %s cannot be used (%s); playing with defaults, nothing will be saved\n",
                 path.c_str(), reason.c_str());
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
  // The reason is read where the failure happens: a ROLLBACK afterwards would replace it.
  std::string error;
  auto fail = [&] {
    if (error.empty()) error = sqlite3_errmsg(db_);
    return false;
  };
  bool ok = exec(db_, "BEGIN") || fail();
  if (ok) {
    Statement put(db_, "INSERT OR REPLACE INTO settings (key, ival, sval) VALUES (?1, ?2, ?3)");
    ok = static_cast<bool>(put) || fail();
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
      ok = sqlite3_step(put.s) == SQLITE_DONE || fail();
    }
    if (ok) ok = exec(db_, "COMMIT") || fail();
  }
  if (ok) {
    dirty_.clear();
    ++flushCount_;
    return;
  }
  if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
  // Said once a run: the keys stay dirty and the next flush tries again.
  if (!saidSaveFailed_)
    std::fprintf(stderr, "lanerun: could not save settings to %s: %s\n", path_.c_str(), oneLine(error).c_str());
  saidSaveFailed_ = true;
}

void Settings::tick(double realDelta) {
  sinceFlush_ += realDelta;
  if (!dirty_.empty() && sinceFlush_ >= 1.0) flush();
}

}  // namespace eng
