#include "settings.hpp"

#include <algorithm>
#include <cstdio>

#include "datafile.hpp"
#include "warn.hpp"

namespace eng {

void RefusedValues::refuse(std::string key, std::string why) {
  if (keys_.empty()) first_ = std::move(why);
  keys_.insert(std::move(key));
}

int raisedValue(const std::optional<int>& stored, int written) { return stored ? std::max(*stored, written) : written; }

Settings::~Settings() { flushBeforeExit(); }

void Settings::openMemory() {
  store_.reset();
  forgetFound();
  values_.clear();
  dirty_.clear();
  written_.clear();
  read_ = true;
}

void Settings::keepRaised(SettingKeys keys, int reset, int unreadable) {
  raisedKeys_ = std::move(keys);
  reset_ = reset;
  unreadable_ = unreadable;
}

void Settings::warnOnce(std::string_view what, const std::string& line) {
  if (!said_.emplace(what).second) return;
  warn(line);
}

namespace {
// How many times a locked store is read at the start, each waiting for the lock as long as the
// open wait allows, before the game goes on without it for the moment.
constexpr int kReadAttempts = 3;
// Writes held up by a lock for this long are said to be delayed; a moment's wait for another
// copy's write is not worth a line.
constexpr double kSayDelayedAfter = 1.0;  // seconds of real time
}  // namespace

void Settings::open(std::unique_ptr<SettingsStore> store, SettingsWaits waits) {
  using Read = SettingsStore::Read;
  store_ = std::move(store);
  waits_ = waits;
  forgetFound();
  values_.clear();
  dirty_.clear();
  written_.clear();
  read_ = false;
  syncWanted_ = false;
  lockedFor_ = -1;
  SettingsStore::Outcome got = store_->read(values_, waits_.openMs);
  for (int attempt = 1; attempt < kReadAttempts && got.read == Read::locked; ++attempt)
    got = store_->read(values_, waits_.openMs);
  const std::string name = store_->name();
  if (got.read == Read::ok) {
    read_ = true;
    for (const std::string& key : got.refused.keys())
      if (raised(key)) values_[key] = unreadable_;
    sayRefused(got.refused);
    return;
  }
  forgetFound();
  values_.clear();
  const std::string reason = oneLine(got.reason);
  if (got.read == Read::locked) {
    // Read as soon as the lock is let go; until then the game plays on defaults, and what it
    // changes is written then, progress raised over what the store holds.
    lockedFor_ = 0;
    said_.emplace("delayed");
    warn(name + " is locked by another program (" + reason +
         "); playing with defaults until it is free, saving is delayed until then");
    return;
  }
  read_ = true;
  if (got.read == Read::damaged) {
    // Keep the damaged settings for whoever wants to look at them, and start afresh.
    std::string aside, error;
    if (!store_->setAside(aside, error)) {
      warn(name + " was damaged (" + reason + ") and cannot be kept aside (" + oneLine(error) +
           "); it is left as it is, playing with defaults, nothing will be saved");
      store_.reset();
      return;
    }
    if (store_->read(values_, waits_.openMs).read == Read::ok) {
      warn(name + " was damaged (" + reason + "); moved it to " + aside + " and started from defaults");
      return;
    }
  }
  warn(name + " cannot be used (" + reason + "); playing with defaults, nothing will be saved");
  forgetFound();
  values_.clear();
  store_.reset();
}

void Settings::sayRefused(const RefusedValues& refused) {
  int fresh = 0;
  bool progress = false;
  for (const std::string& key : refused.keys())
    if (refusedSaid_.insert(key).second) {
      ++fresh;
      progress = progress || raised(key);
    }
  if (fresh == 0) return;
  std::string reads = fresh == 1 ? "it reads as absent" : "they read as absent";
  if (progress) reads += " (progress as " + std::to_string(unreadable_) + ")";
  warn(store_->name() + ": " + std::to_string(fresh) + " stored value" + (fresh == 1 ? "" : "s") + " cannot be used (" +
       oneLine(refused.first()) + "); " + reads + " and " + (fresh == 1 ? "is" : "are") + " left as stored");
}

const SettingValue* Settings::find(std::string_view key) const {
  for (auto it : found_)
    if (it != values_.end() && it->first == key) return &it->second;
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  found_[nextFound_] = it;
  nextFound_ = (nextFound_ + 1) % found_.size();
  return &it->second;
}

int Settings::getInt(std::string_view key) const {
  const SettingValue* v = find(key);
  if (!v) return 0;
  if (auto* i = std::get_if<int>(v)) return *i;
  return 0;
}

std::string Settings::getString(std::string_view key) const {
  const SettingValue* v = find(key);
  if (!v) return {};
  if (auto* s = std::get_if<std::string>(v)) return *s;
  return std::to_string(std::get<int>(*v));
}

void Settings::setInt(std::string_view key, int v) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == SettingValue(v)) return;  // a repeated write changes nothing
  // Progress never goes down here either: a replay with fewer stars leaves the best result.
  if (it != values_.end() && v != reset_ && raised(key))
    if (auto* held = std::get_if<int>(&it->second); held && *held > v) return;
  values_[std::string(key)] = v;
  dirty_.insert(std::string(key));
}

void Settings::setString(std::string_view key, std::string_view v) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == SettingValue(std::string(v))) return;
  values_[std::string(key)] = std::string(v);
  dirty_.insert(std::string(key));
}

void Settings::flush() { save(Access::flush); }
void Settings::sync() { save(Access::sync); }
void Settings::flushBeforeExit() { save(Access::exit); }

// The changed keys as the store writes them: progress raised, a reset and the rest replaced.
std::vector<SettingWrite> Settings::writesOf(const SettingKeys& keys) const {
  std::vector<SettingWrite> writes;
  for (const std::string& key : keys) {
    auto it = values_.find(key);
    if (it == values_.end()) continue;
    const int* i = std::get_if<int>(&it->second);
    writes.push_back({key, it->second, i && *i != reset_ && raised(key)});
  }
  return writes;
}

void Settings::save(Access how) {
  using Read = SettingsStore::Read;
  sinceFlush_ = 0;
  if (!store_) {
    syncWanted_ = false;
    return;
  }
  const bool reading = how == Access::sync || syncWanted_ || !read_;
  if (dirty_.empty() && !reading) return;
  std::vector<SettingWrite> writes = writesOf(dirty_);
  // A frame waits a moment for another copy's write to finish, but not once the store was
  // found held: then each try (once a second) costs no more than asking.
  const int wait = how == Access::exit ? waits_.exitMs : lockedFor_ >= 0 ? 0 : waits_.frameMs;
  SettingValues now;
  SettingsStore::Outcome got = store_->write(writes, now, wait);
  if (got.read == Read::damaged) {
    // Damaged since it was read, by another program: kept aside, and everything this game
    // holds goes into a fresh store.
    std::string aside, error;
    if (store_->setAside(aside, error)) {
      warnOnce("damaged", store_->name() + " was damaged (" + oneLine(got.reason) + "); moved it to " + aside +
                              " and wrote the settings this game holds");
      SettingKeys everything;
      for (auto& [key, value] : values_) everything.insert(key);
      writes = writesOf(everything);
      now.clear();
      got = store_->write(writes, now, wait);
    } else {
      got.reason += "; " + error;
    }
  }
  if (got.read != Read::ok) return notSaved(how, got, !writes.empty());
  lockedFor_ = -1;
  syncWanted_ = false;
  for (const SettingWrite& w : writes) {
    if (w.raise)
      written_[w.key] = std::get<int>(w.value);
    else
      written_.erase(w.key);
  }
  dirty_.clear();
  if (!writes.empty()) ++flushCount_;
  adopt(now, got.refused);
  read_ = true;
}

// The keys stay changed, so a later flush tries again, a second from now: not every frame.
void Settings::notSaved(Access how, const SettingsStore::Outcome& got, bool writing) {
  const bool locked = got.read == SettingsStore::Read::locked;
  syncWanted_ = false;
  if (locked && how != Access::exit) {
    if (lockedFor_ < 0) lockedFor_ = 0;
    if (writing && lockedFor_ >= kSayDelayedAfter)
      warnOnce("delayed", store_->name() + " is locked by another program (" + oneLine(got.reason) +
                              "); saving is delayed until it is free");
    return;
  }
  if (writing || !read_) warnOnce("unsaved", "could not save to " + store_->name() + ": " + oneLine(got.reason));
  // The game is ending and has waited as long as it may: it does not wait again.
  if (how == Access::exit && locked) store_.reset();
}

// What the store holds after a write: this game's own writes as the store made them, and what
// other copies wrote. Their progress is taken in; their other keys (a character, a switch)
// are their own choices and this game keeps its own.
void Settings::adopt(const SettingValues& now, const RefusedValues& refused) {
  sayRefused(refused);
  if (!read_) {
    // The first read of a store that was locked at the start: all of it is taken in.
    for (auto& [key, value] : now) values_[key] = value;
    for (const std::string& key : refused.keys())
      if (raised(key) && !has(key)) values_[key] = unreadable_;
    return;
  }
  for (const std::string& key : raisedKeys_) {
    auto it = now.find(key);
    const int* stored = it == now.end() ? nullptr : std::get_if<int>(&it->second);
    auto mine = written_.find(key);
    if (stored && *stored == reset_) {
      // Another copy reset it, as the player asked there.
      values_[key] = *stored;
      if (mine != written_.end()) written_.erase(mine);
    } else if (mine != written_.end() && (!stored || *stored < mine->second)) {
      // Lost to a copy that wrote without having seen it (or a store started afresh): it is
      // written again in the next frame.
      values_[key] = std::max(getInt(key), mine->second);
      dirty_.insert(key);
      syncWanted_ = true;
    } else if (it != now.end()) {
      values_[key] = it->second;
    } else if (refused.keys().count(key) && !has(key)) {
      values_[key] = unreadable_;
    }
  }
}

void Settings::tick(double realDelta) {
  sinceFlush_ += realDelta;
  if (lockedFor_ >= 0) lockedFor_ += realDelta;
  if (syncWanted_ || ((!dirty_.empty() || !read_) && sinceFlush_ >= 1.0)) save(Access::flush);
}

}  // namespace eng
