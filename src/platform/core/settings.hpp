#pragma once
// Stored settings: integers and texts by key, kept in SQLite and written behind.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace eng {

using SettingValue = std::variant<int, std::string>;

class Settings {
 public:
  Settings() = default;
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // How long a statement waits for another program's lock on the store before it gives up.
  static constexpr int kLockWaitMs = 1000;

  // Opens (or creates) the store at path and reads every key. A file SQLite finds damaged
  // (corrupt, or not a database) is moved aside and the game starts from defaults; a file that
  // stays locked, or cannot be opened, is left alone and the game plays on defaults in memory.
  // Either way the one line that says so, with SQLite's reason, goes to stderr. A stored value
  // the game cannot hold (an integer past 32 bits, a text that is not UTF-8) reads as absent.
  void open(const std::string& path, int lockWaitMs = kLockWaitMs);
  // In-memory only (tests).
  void openMemory();

  int getInt(std::string_view key) const;  // absent (or text) reads 0
  std::string getString(std::string_view key) const;
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  void setInt(std::string_view key, int v);
  void setString(std::string_view key, std::string_view v);
  const std::map<std::string, SettingValue, std::less<>>& all() const { return values_; }

  // Writes every changed key in one transaction.
  void flush();
  // Flushes when dirty and at least a second of real time has passed since the last flush.
  void tick(double realDelta);
  bool dirty() const { return !dirty_.empty(); }
  const std::string& path() const { return path_; }
  int flushCount() const { return flushCount_; }

 private:
  struct Failure {
    int code;            // SQLite's primary result code; SQLITE_OK when opened
    std::string reason;  // SQLite's words for it
  };
  Failure openDatabase(const std::string& path, int lockWaitMs);
  void close();
  std::map<std::string, SettingValue, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  sqlite3* db_ = nullptr;
  std::string path_;
  double sinceFlush_ = 0;
  int flushCount_ = 0;
  bool saidSaveFailed_ = false;
  int refused_ = 0;  // stored values that could not be read, at the last open
  std::string firstRefused_;
};

}  // namespace eng
