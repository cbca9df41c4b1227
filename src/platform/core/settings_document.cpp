// The settings as one JSON document in a slot of text: written whole at each flush, so the
// slot always holds one consistent set, as a transaction leaves a database.

#include <nlohmann/json.hpp>

#include "settings.hpp"

namespace eng {

namespace {

bool fitsInt(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<unsigned long long>() <= INT32_MAX;
  return v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX;
}

class DocumentStore : public SettingsStore {
 public:
  explicit DocumentStore(std::unique_ptr<TextSlot> slot) : slot_(std::move(slot)) {}

  Outcome read(SettingValues& out) override {
    out.clear();
    std::optional<std::string> text = slot_->load();
    if (!text) return {};  // never stored: the defaults
    damaged_ = *text;
    auto damaged = [&](std::string why) {
      out.clear();
      return Outcome{Read::damaged, std::move(why)};
    };
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return damaged("not JSON");
    if (!doc.is_object()) return damaged("not an object of settings");
    for (auto& [key, v] : doc.items()) {
      // Integers as the game stores them, and texts; anything else was not written by us.
      if (fitsInt(v)) {
        out[key] = static_cast<int>(v.get<long long>());
      } else if (v.is_string()) {
        out[key] = v.get<std::string>();
      } else {
        return damaged("the value of \"" + key + "\" is " + v.dump());
      }
    }
    damaged_.clear();
    return {};
  }

  bool setAside(std::string& where, std::string& error) override {
    where = slot_->keepAside(damaged_);
    damaged_.clear();
    if (!slot_->save("{}")) return error = "cannot write " + slot_->name(), false;
    return true;
  }

  bool write(const SettingValues& all, const SettingKeys&, std::string& error) override {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (auto& [key, v] : all) {
      if (auto* i = std::get_if<int>(&v))
        doc[key] = *i;
      else
        doc[key] = std::get<std::string>(v);
    }
    if (slot_->save(doc.dump())) return true;
    error = "the storage refused the write (full, or switched off)";
    return false;
  }

  std::string name() const override { return slot_->name(); }

 private:
  std::unique_ptr<TextSlot> slot_;
  std::string damaged_;  // the text last read, until it proved whole
};

}  // namespace

std::unique_ptr<SettingsStore> documentStore(std::unique_ptr<TextSlot> slot) {
  return std::make_unique<DocumentStore>(std::move(slot));
}

}  // namespace eng
