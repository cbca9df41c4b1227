// The settings as one JSON document in an item of a storage of texts (the browser's
// localStorage). Another tab of the game may write the same item at any time, so each write
// reads the document again and changes only the keys this game changed.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "settings.hpp"

namespace eng {

namespace {

using Json = nlohmann::json;  // keys in order, as the game holds them

bool fitsInt(const Json& v) {
  if (v.is_number_unsigned()) return v.get<unsigned long long>() <= INT32_MAX;
  return v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX;
}

// The document's values as the game holds them; a value of another kind (a fraction, a list,
// null, an integer past 32 bits) is refused, as the SQLite store refuses it.
SettingsStore::Outcome valuesOf(const Json& doc, SettingValues& out) {
  SettingsStore::Outcome got;
  for (auto& [key, v] : doc.items()) {
    if (fitsInt(v))
      out[key] = static_cast<int>(v.get<long long>());
    else if (v.is_string())
      out[key] = v.get<std::string>();
    else
      got.refused.refuse(key, "the value of \"" + key + "\" is " + v.dump());
  }
  return got;
}

class DocumentStore : public SettingsStore {
 public:
  DocumentStore(std::unique_ptr<TextSlot> slot, std::string item) : slot_(std::move(slot)), item_(std::move(item)) {}

  Outcome read(SettingValues& out, int) override {
    out.clear();
    Json doc;
    Outcome got = load(doc);
    if (got.read != Read::ok) return got;
    return valuesOf(doc, out);
  }

  bool setAside(std::string& where, std::string& error) override {
    TextSlot::Loaded loaded = slot_->load(item_);
    if (!loaded.unreachable.empty()) return error = loaded.unreachable, false;
    if (!loaded.text) return true;  // gone meanwhile: nothing to keep
    // The newest few copies are kept, so that damage that comes back cannot fill the storage.
    const std::string prefix = item_ + ".damaged-";
    std::vector<std::string> kept;
    for (std::string& name : slot_->items())
      if (name.rfind(prefix, 0) == 0) kept.push_back(std::move(name));
    std::sort(kept.begin(), kept.end(),
              [&](const std::string& a, const std::string& b) { return stampOf(a, prefix) < stampOf(b, prefix); });
    // Named after the newest, so that names sort as the copies were made, within a
    // millisecond too.
    std::pair<long long, long long> stamp{nowMs(), 1};
    if (!kept.empty()) {
      auto newest = stampOf(kept.back(), prefix);
      if (newest.first >= stamp.first) stamp = {newest.first, newest.second + 1};
    }
    std::string aside = prefix + std::to_string(stamp.first);
    if (stamp.second > 1) aside += "-" + std::to_string(stamp.second);
    while (!kept.empty() && static_cast<int>(kept.size()) >= kDocumentsKeptAside) {
      slot_->remove(kept.front());
      kept.erase(kept.begin());
    }
    // Only once the copy is kept may the damaged document be replaced.
    if (!slot_->save(aside, *loaded.text)) return error = "the storage refused the copy (full, or switched off)", false;
    if (!slot_->save(item_, "{}")) return error = "the storage refused the fresh document", false;
    where = slot_->name() + " \"" + aside + "\"";
    return true;
  }

  Outcome write(const std::vector<SettingWrite>& writes, SettingValues& now, int) override {
    now.clear();
    Json doc;
    Outcome got = load(doc);
    if (got.read != Read::ok) return got;
    for (const SettingWrite& w : writes) {
      if (auto* i = std::get_if<int>(&w.value)) {
        std::optional<int> stored;
        if (auto it = doc.find(w.key); it != doc.end() && fitsInt(*it)) stored = it->get<int>();
        doc[w.key] = w.raise ? raisedValue(stored, *i) : *i;
      } else {
        doc[w.key] = std::get<std::string>(w.value);
      }
    }
    if (!writes.empty() && !slot_->save(item_, doc.dump()))
      return Outcome{Read::unusable, "the storage refused the write (full, or switched off)"};
    return valuesOf(doc, now);
  }

  std::string name() const override { return "the settings document in " + slot_->name() + " \"" + item_ + "\""; }

 private:
  // The document as stored now: an empty one when nothing was ever stored. Only a document
  // that is not JSON at all, or not an object of settings, is damaged.
  Outcome load(Json& doc) {
    TextSlot::Loaded loaded = slot_->load(item_);
    // A storage switched off is not a damaged one: what it may hold is left for a later run.
    if (!loaded.unreachable.empty()) return Outcome{Read::unusable, loaded.unreachable};
    if (!loaded.text) {
      doc = Json::object();
      return {};
    }
    doc = Json::parse(*loaded.text, nullptr, false);
    if (doc.is_discarded()) return Outcome{Read::damaged, "not JSON"};
    if (!doc.is_object()) return Outcome{Read::damaged, "not an object of settings"};
    return {};
  }
  static long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  // When a copy was kept, from its name ("<ms>" or "<ms>-<n>" for the n-th in that
  // millisecond); names of another form sort first and go first.
  static std::pair<long long, long long> stampOf(const std::string& name, const std::string& prefix) {
    long long ms = -1, n = 1;
    if (std::sscanf(name.c_str() + prefix.size(), "%lld-%lld", &ms, &n) < 1) return {-1, 0};
    return {ms, n};
  }

  std::unique_ptr<TextSlot> slot_;
  std::string item_;
};

}  // namespace

std::unique_ptr<SettingsStore> documentStore(std::unique_ptr<TextSlot> slot, std::string item) {
  return std::make_unique<DocumentStore>(std::move(slot), std::move(item));
}

}  // namespace eng
