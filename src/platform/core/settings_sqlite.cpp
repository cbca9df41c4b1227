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

// A text column read whole, by its length: a key with a NUL byte in it is that whole key, not
// the part before the NUL (which would shadow another row).
std::string columnText(sqlite3_stmt* s, int column) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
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

// A write of a changed key. A plain one replaces the row; a raised one keeps the stored
// integer when it is the larger (and usable: an integer of 32 bits, not shadowed by a text),
// so that a copy of the game that has not seen another's win cannot lower it.
constexpr const char* kPut =
    "INSERT INTO settings (key, ival, sval) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET ival = excluded.ival, sval = excluded.sval";
constexpr const char* kRaise =
    "INSERT INTO settings (key, ival, sval) VALUES (?1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET ival = CASE WHEN sval IS NULL AND typeof(ival) = 'integer' "
    "AND ival BETWEEN -2147483648 AND 2147483647 AND ival > excluded.ival THEN ival ELSE excluded.ival END, "
    "sval = NULL";

class SqliteStore : public SettingsStore {
 public:
  explicit SqliteStore(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    std::filesystem::path p(path_);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  }
  ~SqliteStore() override { close(); }

  Outcome read(SettingValues& out, int waitMs) override {
    close();
    out.clear();
    Outcome got = connect(waitMs);
    if (got.read == Read::ok) got = selectAll(out);
    if (got.read != Read::ok) {
      out.clear();
      close();
    }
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

  Outcome write(const std::vector<SettingWrite>& writes, SettingValues& now, int waitMs) override {
    now.clear();
    if (!db_) {
      // Not read yet (it was locked at the start), or closed after a failure.
      Outcome got = connect(waitMs);
      if (got.read != Read::ok) {
        close();
        return got;
      }
    }
    sqlite3_busy_timeout(db_, waitMs);
    // IMMEDIATE takes the write lock at once: the wait for it is the only one, and a store
    // that stays locked fails here, before anything was done.
    if (!exec(db_, writes.empty() ? "BEGIN" : "BEGIN IMMEDIATE")) return lastError();
    Outcome got;
    const bool made = hasTable_;
    if (!hasTable_ && !writes.empty()) {
      if (!exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, ival INTEGER, sval TEXT)"))
        return rollback(lastError());
      // Another copy may have made it first, in its own layout.
      hasTable_ = true;
      if (got = checkLayout(); got.read != Read::ok) {
        hasTable_ = made;
        return rollback(got);
      }
    }
    {
      Statement put(db_, kPut), raise(db_, kRaise);
      if (!put || !raise) return rollback(lastError());
      for (const SettingWrite& w : writes) {
        sqlite3_stmt* s = w.raise ? raise.s : put.s;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        sqlite3_bind_text(s, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int>(&w.value)) {
          sqlite3_bind_int64(s, 2, *i);
          if (!w.raise) sqlite3_bind_null(s, 3);
        } else {
          auto& text = std::get<std::string>(w.value);
          sqlite3_bind_null(s, 2);
          sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        // The reason is read where the failure happens: the ROLLBACK afterwards would replace it.
        if (sqlite3_step(s) != SQLITE_DONE) {
          hasTable_ = made;
          return rollback(lastError());
        }
      }
    }
    got = selectAll(now);
    if (got.read == Read::ok && !exec(db_, "COMMIT")) got = lastError();
    if (got.read != Read::ok) {
      hasTable_ = made;
      return rollback(got);
    }
    return got;
  }

  std::string name() const override { return "settings file " + path_; }

 private:
  // Opens the file and checks that it is a whole settings store.
  Outcome connect(int waitMs) {
    // A directory, a FIFO or a device is no store, and is said to be none: SQLite would call it
    // a disk I/O error. A link is followed to what it names.
    std::error_code ec;
    auto kind = std::filesystem::status(path_, ec).type();
    if (!ec && kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular)
      return {Read::unusable,
              kind == std::filesystem::file_type::directory ? "it is a directory" : "not a regular file"};
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      if (!db_) return {Read::unusable, "cannot open"};
      return lastError();
    }
    sqlite3_busy_timeout(db_, waitMs);
    // quick_check reads every page, so a file that is not a database or has damaged pages is
    // caught here rather than halfway through the game.
    {
      Statement check(db_, "PRAGMA quick_check");
      if (!check || sqlite3_step(check.s) != SQLITE_ROW) return lastError();
      const std::string verdict = columnText(check.s, 0);
      if (verdict != "ok") return {Read::damaged, "damaged pages: " + verdict};
    }
    // A new store gets its table with its first write, in that write's transaction: making it
    // here would sync the file several times before the game's first frame, for nothing.
    return lookForTable();
  }

  // Whether the file holds the settings table yet (another copy of the game may have made it
  // since), and that it is of this layout.
  Outcome lookForTable() {
    Statement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
    if (!table) return lastError();
    const int found = sqlite3_step(table.s);
    if (found != SQLITE_ROW && found != SQLITE_DONE) return lastError();
    hasTable_ = found == SQLITE_ROW;
    return hasTable_ ? checkLayout() : Outcome{};
  }

  // A table of another layout (another program's, or a later version's) is left as it is:
  // neither read nor written over.
  Outcome checkLayout() {
    Statement layout(db_, "SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('settings')");
    if (!layout || sqlite3_step(layout.s) != SQLITE_ROW) return lastError();
    const std::string columns = columnText(layout.s, 0);
    if (columns != "key:1,ival:0,sval:0")
      return {Read::unusable, "its settings table has another layout (" + columns + ")"};
    return {};
  }

  Outcome selectAll(SettingValues& out) {
    if (!hasTable_) {
      if (Outcome got = lookForTable(); got.read != Read::ok) return got;
      if (!hasTable_) return {};  // a new store, not written yet
    }
    Statement rows(db_, "SELECT key, ival, sval FROM settings");
    if (!rows) return lastError();
    Outcome got;
    int rc;
    while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
      if (sqlite3_column_type(rows.s, 0) == SQLITE_NULL) continue;
      std::string key = columnText(rows.s, 0);
      if (!isUtf8(key)) {
        got.refused.refuse(key, "a key that is not UTF-8");
        continue;
      }
      if (sqlite3_column_type(rows.s, 2) == SQLITE_TEXT) {
        std::string text = columnText(rows.s, 2);
        if (!isUtf8(text)) {
          got.refused.refuse(key, "key \"" + key + "\": a text that is not UTF-8");
          continue;
        }
        out[key] = std::move(text);
      } else if (sqlite3_column_type(rows.s, 1) == SQLITE_INTEGER) {
        // Read whole and refused when it does not fit, never cut to 32 bits.
        const sqlite3_int64 v = sqlite3_column_int64(rows.s, 1);
        if (v < INT32_MIN || v > INT32_MAX) {
          got.refused.refuse(key, "key \"" + key + "\": integer " + std::to_string(v) + " out of range");
          continue;
        }
        out[key] = static_cast<int>(v);
      } else {
        got.refused.refuse(key, "key \"" + key + "\": neither an integer nor a text");
      }
    }
    if (rc != SQLITE_DONE) return lastError();
    return got;
  }

  // The kind of failure decides what happens to the file, so it is read where it happens.
  Outcome lastError() const {
    const int code = sqlite3_extended_errcode(db_) & 0xff;
    Read read = code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Read::damaged
                : code == SQLITE_BUSY || code == SQLITE_LOCKED  ? Read::locked
                                                                : Read::unusable;
    return {read, sqlite3_errmsg(db_)};
  }
  Outcome rollback(Outcome got) {
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return got;
  }
  void close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }
  std::string path_;
  sqlite3* db_ = nullptr;
  bool hasTable_ = false;  // the file holds the settings table (a new store has none until written)
};
}  // namespace

std::unique_ptr<SettingsStore> sqliteStore(const std::string& path) { return std::make_unique<SqliteStore>(path); }

}  // namespace eng
