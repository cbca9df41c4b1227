#include "settings.hpp"

#include <cstdio>

#include "datafile.hpp"
#include "warn.hpp"

namespace eng {

Settings::~Settings() { flush(); }

void Settings::openMemory() {
  forgetFound();
  store_.reset();
  values_.clear();
  dirty_.clear();
}

namespace {
// How many times a locked store is read, each waiting for the lock as long as the store's wait
// allows, before the game goes on without it.
constexpr int kReadAttempts = 3;
}  // namespace

void Settings::open(std::unique_ptr<SettingsStore> store) {
  using Read = SettingsStore::Read;
  forgetFound();
  store_ = std::move(store);
  values_.clear();
  dirty_.clear();
  SettingsStore::Outcome got = store_->read(values_);
  for (int attempt = 1; attempt < kReadAttempts && got.read == Read::locked; ++attempt) got = store_->read(values_);
  const std::string name = store_->name();
  if (got.read == Read::ok) {
    if (got.refused > 0)
      warn(name + ": " + std::to_string(got.refused) + " stored value" + (got.refused == 1 ? "" : "s") +
           " cannot be used (" + oneLine(got.firstRefused) + "); " + (got.refused == 1 ? "it reads" : "they read") +
           " as absent");
    return;
  }
  values_.clear();
  const std::string reason = oneLine(got.reason);
  if (got.read == Read::damaged) {
    // Keep the damaged settings for whoever wants to look at them, and start afresh.
    std::string aside, error;
    if (store_->setAside(aside, error) && store_->read(values_).read == Read::ok) {
      warn(name + " was damaged (" + reason + "); moved it to " + aside + " and started from defaults");
      return;
    }
  }
  if (got.read == Read::locked)
    warn(name + " is locked by another program (" + reason +
         "); playing with defaults, the file is left as it is and nothing will be saved");
  else
    warn(name + " cannot be used (" + reason + "); playing with defaults, nothing will be saved");
  values_.clear();
  store_.reset();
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
  if (dirty_.empty() || !store_) return;
  std::string error;
  if (store_->write(values_, dirty_, error)) {
    dirty_.clear();
    ++flushCount_;
    return;
  }
  // The keys stay dirty, so the next flush tries again; said once.
  if (!saidUnsaved_)
    warn("could not save to " + store_->name() + ": " + oneLine(error));
  saidUnsaved_ = true;
}

void Settings::tick(double realDelta) {
  sinceFlush_ += realDelta;
  if (!dirty_.empty() && sinceFlush_ >= 1.0) flush();
}

}  // namespace eng
