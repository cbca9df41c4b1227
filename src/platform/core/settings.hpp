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

  // Opens (or creates) the store at path and reads every key. A damaged file is moved aside
  // and the game starts from defaults; the one line that says so goes to stderr.
  void open(const std::string& path);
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
  bool openDatabase(const std::string& path, std::string& error);
  void close();
  std::map<std::string, SettingValue, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  sqlite3* db_ = nullptr;
  std::string path_;
  double sinceFlush_ = 0;
  int flushCount_ = 0;
};

}  // namespace eng
