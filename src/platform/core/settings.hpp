#pragma once
// Stored settings: integers and texts by key, written behind into a store that the platform
// gives: SQLite on the desktop and headless, the browser's own storage on the web.
//
// More than one copy of the game may share one store (a second window, a second tab), so a
// store is never written from this game's memory as a whole: each write carries only the keys
// this game changed, and a key that holds progress (a level's result) is raised to at least
// the value written, in the store itself, whatever another copy stored meanwhile.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

using SettingValue = std::variant<int, std::string>;
using SettingValues = std::map<std::string, SettingValue, std::less<>>;
using SettingKeys = std::set<std::string, std::less<>>;

// One changed key as a store writes it.
struct SettingWrite {
  std::string key;
  SettingValue value;
  // The stored value becomes the larger of the two integers; a stored value that is no usable
  // integer is replaced.
  bool raise = false;
};

// The rule that stored values which are not an integer of 32 bits nor a text are refused
// (read as absent, left as they are in the store), and the one warning that names them. Both
// stores read through it, so that the desktop and the browser agree.
class RefusedValues {
 public:
  void refuse(std::string key, std::string why);
  const SettingKeys& keys() const { return keys_; }
  int count() const { return static_cast<int>(keys_.size()); }
  const std::string& first() const { return first_; }

 private:
  SettingKeys keys_;
  std::string first_;
};

// The larger of a stored integer and one written, the never-lower rule of progress keys; a
// stored value that is no usable integer (absent, a text, refused) gives way to the written one.
int raisedValue(const std::optional<int>& stored, int written);

// Where the settings are kept. A store is read once when opened; afterwards every access is a
// write (of nothing, to learn what other copies stored), at the moments the settings choose:
// a scene change, the game paused or hidden, at most once a second otherwise, and the end.
class SettingsStore {
 public:
  // What reading the store found. Only a store that is itself damaged is set aside: one that
  // is locked by another program or cannot be reached now is left as it is.
  enum class Read { ok, damaged, locked, unusable };
  struct Outcome {
    Read read = Read::ok;
    std::string reason;     // the store's own words, when not ok
    RefusedValues refused;  // stored values the game cannot hold
  };
  virtual ~SettingsStore() = default;
  // Reads every stored key into out (empty unless ok), waiting at most waitMs for another
  // program's lock.
  virtual Outcome read(SettingValues& out, int waitMs) = 0;
  // Keeps damaged settings aside for whoever wants to look at them and starts an empty store;
  // where says where they went. False, with why, when they could not be kept: then the store
  // is left exactly as it was.
  virtual bool setAside(std::string& where, std::string& error) = 0;
  // Makes the writes in one transaction (or none: an empty list only reads), then reads every
  // stored key into now as read() does, so that what other copies stored is seen. Waits at
  // most waitMs for another program's lock; nothing is written unless the outcome is ok.
  virtual Outcome write(const std::vector<SettingWrite>& writes, SettingValues& now, int waitMs) = 0;
  // The store as the messages name it ("settings file /home/x/settings.db").
  virtual std::string name() const = 0;
};

// How long the settings wait for another program's lock on the store. Reading at the start
// comes before the first frame, and is tried three times; a write during play never holds up a
// frame for more than a few milliseconds, and not at all while the store stays held: what
// could not be written waits for the next flush, a second later. The last write, as the game
// ends, waits long enough for a backup or another copy to finish.
struct SettingsWaits {
  int openMs = 1000;
  int frameMs = 5;
  int exitMs = 5000;
};

// The settings file in SQLite at path (its folder made when missing), for builds that have
// SQLite; the store reports a file it cannot open or read when it is read. A stored integer
// past 32 bits, a REAL or a text that is not UTF-8 is refused, never cut to fit.
std::unique_ptr<SettingsStore> sqliteStore(const std::string& path);

// The platform's storage of named texts, as the browser's localStorage is; memory in the tests.
class TextSlot {
 public:
  struct Loaded {
    std::optional<std::string> text;  // none when nothing was ever stored
    std::string unreachable;          // why the storage cannot be read now (switched off)
  };
  virtual ~TextSlot() = default;
  virtual Loaded load(const std::string& item) = 0;
  // False when the storage refused it (full, or switched off).
  virtual bool save(const std::string& item, const std::string& text) = 0;
  virtual void remove(const std::string& item) = 0;
  // The names of every item stored.
  virtual std::vector<std::string> items() = 0;
  // The storage as the messages name it ("localStorage").
  virtual std::string name() const = 0;
};

// The settings as one JSON document ({"key": 3, "other": "text"}) in the item of a slot.
// Damaged documents are kept beside it, the newest kDocumentsKeptAside of them.
inline constexpr int kDocumentsKeptAside = 3;
std::unique_ptr<SettingsStore> documentStore(std::unique_ptr<TextSlot> slot, std::string item = "lanerun.settings");

class Settings {
 public:
  Settings() = default;
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Keys whose value is progress that only grows (the levels' results): a write raises the
  // stored value to at least the one written, in this game's memory and in the store, except
  // a write of reset, which replaces it. A stored value of such a key that is refused reads as
  // unreadable and is left in the store until this game writes the key. Set before open().
  void keepRaised(SettingKeys keys, int reset, int unreadable);

  // Opens the store and reads every key. A store found damaged is kept aside and the game
  // starts from defaults. One that stays locked is read as soon as it is free, the game
  // playing on defaults until then; one that cannot be reached is left alone and the game plays
  // on defaults in memory. Each case says so in one line, with the store's reason, on stderr
  // (the console, in a browser).
  void open(std::unique_ptr<SettingsStore> store, SettingsWaits waits = {});
  // The SQLite file at path (builds with SQLite).
  void open(const std::string& path, SettingsWaits waits = {}) { open(sqliteStore(path), waits); }
  // In-memory only (tests).
  void openMemory();

  int getInt(std::string_view key) const;  // absent (or text) reads 0
  std::string getString(std::string_view key) const;
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  void setInt(std::string_view key, int v);
  void setString(std::string_view key, std::string_view v);
  const SettingValues& all() const { return values_; }

  // Writes every changed key in one transaction, waiting for a lock no longer than a frame
  // may; the keys that could not be written stay changed for the next flush.
  void flush();
  // As flush(), and reads what other copies stored even when nothing changed here: at a scene
  // change, so that the next screen shows every copy's progress.
  void sync();
  // The last flush, as the game ends: waits for a lock as long as the exit wait allows.
  void flushBeforeExit();
  // Flushes when dirty and at least a second of real time has passed since the last flush,
  // or at once when a sync found a win of this game's undone.
  void tick(double realDelta);
  bool dirty() const { return !dirty_.empty(); }
  int flushCount() const { return flushCount_; }

  // Says line on stderr the first time this game says something about what; later calls with
  // the same what say nothing.
  void warnOnce(std::string_view what, const std::string& line);

 private:
  // The entry of a present key; the last few found are kept, since the rules read the same
  // few keys many times a frame (entries stay put in the map until it is cleared).
  const SettingValue* find(std::string_view key) const;
  void forgetFound() const { found_.fill(values_.end()); }
  enum class Access { flush, sync, exit };
  void save(Access how);
  std::vector<SettingWrite> writesOf(const SettingKeys& keys) const;
  void notSaved(Access how, const SettingsStore::Outcome& got, bool writing);
  void adopt(const SettingValues& now, const RefusedValues& refused);
  void sayRefused(const RefusedValues& refused);
  bool raised(std::string_view key) const { return raisedKeys_.find(key) != raisedKeys_.end(); }

  SettingValues values_;
  mutable std::array<SettingValues::const_iterator, 4> found_{values_.end(), values_.end(), values_.end(),
                                                              values_.end()};
  mutable size_t nextFound_ = 0;
  SettingKeys dirty_;
  std::unique_ptr<SettingsStore> store_;
  SettingsWaits waits_;
  SettingKeys raisedKeys_;
  int reset_ = 0, unreadable_ = 0;
  // Progress this game wrote, by key: a store that later holds less lost it to a copy that
  // wrote without having seen it, and is given it again.
  std::map<std::string, int, std::less<>> written_;
  SettingKeys refusedSaid_;
  std::set<std::string, std::less<>> said_;
  bool read_ = false;  // the store has been read since it was opened
  bool syncWanted_ = false;
  double sinceFlush_ = 0;
  double lockedFor_ = -1;  // real seconds writes have waited for a lock; below 0 when not waiting
  int flushCount_ = 0;
};

}  // namespace eng
