#pragma once
// Stored settings: integers and texts by key, written behind into a store that the platform
// gives: SQLite on the desktop and headless, the browser's own storage on the web.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using SettingValue = std::variant<int, std::string>;
using SettingValues = std::map<std::string, SettingValue, std::less<>>;
using SettingKeys = std::set<std::string, std::less<>>;

// Where the settings are kept. The settings read it once when opened and write to it only in
// flush(), so a store sees the same moments on every platform: a scene change, the game
// paused or hidden, at most once a second otherwise, and the end.
class SettingsStore {
 public:
  // What reading the store found. Only a store that is itself damaged is set aside: one that
  // is locked by another program or cannot be reached now is left as it is for the next run.
  enum class Read { ok, damaged, locked, unusable };
  struct Outcome {
    Read read = Read::ok;
    std::string reason;  // the store's own words, when not ok
    int refused = 0;     // stored values the game cannot hold (read as absent)
    std::string firstRefused;
  };
  virtual ~SettingsStore() = default;
  // Reads every stored key into out (empty unless ok).
  virtual Outcome read(SettingValues& out) = 0;
  // Keeps damaged settings aside for whoever wants to look at them and starts an empty store;
  // where says where they went. False when the store cannot be used at all.
  virtual bool setAside(std::string& where, std::string& error) = 0;
  // Writes the changed keys (all holds every value, for a store that writes them whole) in
  // one transaction; false, with what is wrong, when nothing was written.
  virtual bool write(const SettingValues& all, const SettingKeys& changed, std::string& error) = 0;
  // The store as the messages name it ("settings file /home/x/settings.db").
  virtual std::string name() const = 0;
};

// How long a statement waits for another program's lock on the SQLite file before it gives up.
inline constexpr int kSettingsLockWaitMs = 1000;

// The settings file in SQLite at path (its folder made when missing), for builds that have
// SQLite; the store reports a file it cannot open or read when it is read. A stored integer
// past 32 bits or a text that is not UTF-8 is refused, never cut to fit.
std::unique_ptr<SettingsStore> sqliteStore(const std::string& path, int lockWaitMs = kSettingsLockWaitMs);

// The settings as one JSON document ({"key": 3, "other": "text"}) in a slot of text that the
// platform keeps: the browser's storage on the web, memory in the tests.
class TextSlot {
 public:
  struct Loaded {
    std::optional<std::string> text;  // none when nothing was ever stored
    std::string unreachable;          // why the slot cannot be read now (the storage switched off)
  };
  virtual ~TextSlot() = default;
  virtual Loaded load() = 0;
  virtual bool save(const std::string& text) = 0;
  // Keeps a damaged text beside the slot; returns where.
  virtual std::string keepAside(const std::string& text) = 0;
  virtual std::string name() const = 0;
};
std::unique_ptr<SettingsStore> documentStore(std::unique_ptr<TextSlot> slot);

class Settings {
 public:
  Settings() = default;
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Opens the store and reads every key. A store found damaged is kept aside and the game
  // starts from defaults; one that stays locked, or cannot be reached, is left alone and the
  // game plays on defaults in memory. Either way the one line that says so, with the store's
  // reason, goes to stderr (the console, in a browser).
  void open(std::unique_ptr<SettingsStore> store);
  // The SQLite file at path (builds with SQLite).
  void open(const std::string& path, int lockWaitMs = kSettingsLockWaitMs) { open(sqliteStore(path, lockWaitMs)); }
  // In-memory only (tests).
  void openMemory();

  int getInt(std::string_view key) const;  // absent (or text) reads 0
  std::string getString(std::string_view key) const;
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  void setInt(std::string_view key, int v);
  void setString(std::string_view key, std::string_view v);
  const SettingValues& all() const { return values_; }

  // Writes every changed key in one transaction.
  void flush();
  // Flushes when dirty and at least a second of real time has passed since the last flush.
  void tick(double realDelta);
  bool dirty() const { return !dirty_.empty(); }
  int flushCount() const { return flushCount_; }

 private:
  // The entry of a present key; the last few found are kept, since the rules read the same
  // few keys many times a frame (entries stay put in the map until it is cleared).
  const SettingValue* find(std::string_view key) const;
  void forgetFound() const { found_.fill(values_.end()); }

  SettingValues values_;
  mutable std::array<SettingValues::const_iterator, 4> found_{values_.end(), values_.end(), values_.end(),
                                                              values_.end()};
  mutable size_t nextFound_ = 0;
  SettingKeys dirty_;
  std::unique_ptr<SettingsStore> store_;
  double sinceFlush_ = 0;
  int flushCount_ = 0;
  bool saidUnsaved_ = false;
};

}  // namespace eng
