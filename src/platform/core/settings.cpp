#include "settings.hpp"

#include <cstdio>

namespace eng {

Settings::~Settings() { flush(); }

void Settings::openMemory() {
  store_.reset();
  values_.clear();
  dirty_.clear();
}

void Settings::open(std::unique_ptr<SettingsStore> store) {
  store_ = std::move(store);
  values_.clear();
  dirty_.clear();
  std::string error;
  if (store_->read(values_, error)) return;

  // Keep the damaged settings for whoever wants to look at them, and start afresh.
  values_.clear();
  std::string aside, error2;
  if (store_->setAside(aside, error2) && store_->read(values_, error2)) {
    std::fprintf(stderr, "lanerun: %s was unreadable (%s); moved it to %s and started from defaults\n",
                 store_->name().c_str(), error.c_str(), aside.c_str());
    return;
  }
  std::fprintf(stderr, "lanerun: %s cannot be used (%s); playing with defaults, nothing will be saved\n",
               store_->name().c_str(), error.c_str());
  values_.clear();
  store_.reset();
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
  if (dirty_.empty() || !store_) return;
  std::string error;
  if (store_->write(values_, dirty_, error)) {
    dirty_.clear();
    ++flushCount_;
    return;
  }
  // The keys stay dirty, so the next flush tries again; said once.
  if (!saidUnsaved_)
    std::fprintf(stderr, "lanerun: could not save settings to %s: %s\n", store_->name().c_str(), error.c_str());
  saidUnsaved_ = true;
}

void Settings::tick(double realDelta) {
  sinceFlush_ += realDelta;
  if (!dirty_.empty() && sinceFlush_ >= 1.0) flush();
}

}  // namespace eng
