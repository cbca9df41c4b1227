#pragma once
// Settings stores for tests: a browser's storage in memory, and one store that several copies
// of the game open (the SQLite file, or the document in the memory storage), with a way to
// see and change what it holds behind the game's back.

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/settings.hpp"

namespace testing_support {

// What a browser's storage holds, shared by every slot made on it, as by the tabs of a site.
struct Storage {
  std::map<std::string, std::string> items;
  int saves = 0;
  bool refuse = false;       // every save refused, as a storage switched off for writes
  size_t capacity = 0;       // above 0: a save that would take the texts past it is refused
  bool switchedOff = false;  // reads fail as a browser's storage blocked with the site's cookies
  static constexpr const char* kItem = "lanerun.settings";

  std::optional<std::string> document() const {
    auto it = items.find(kItem);
    if (it == items.end()) return std::nullopt;
    return it->second;
  }
  size_t used() const {
    size_t n = 0;
    for (auto& [k, v] : items) n += k.size() + v.size();
    return n;
  }
  std::vector<std::string> aside() const {
    std::vector<std::string> texts;
    for (auto& [k, v] : items)
      if (k.rfind(std::string(kItem) + ".damaged-", 0) == 0) texts.push_back(v);
    return texts;
  }
};

class MemorySlot : public eng::TextSlot {
 public:
  explicit MemorySlot(Storage& s) : s_(s) {}
  Loaded load(const std::string& item) override {
    if (s_.switchedOff) return {std::nullopt, "the test's storage is switched off"};
    auto it = s_.items.find(item);
    if (it == s_.items.end()) return {};
    return {it->second, {}};
  }
  bool save(const std::string& item, const std::string& text) override {
    if (s_.refuse || s_.switchedOff) return false;
    if (s_.capacity > 0) {
      auto it = s_.items.find(item);
      size_t after =
          s_.used() - (it == s_.items.end() ? 0 : item.size() + it->second.size()) + item.size() + text.size();
      if (after > s_.capacity) return false;
    }
    s_.items[item] = text;
    ++s_.saves;
    return true;
  }
  void remove(const std::string& item) override { s_.items.erase(item); }
  std::vector<std::string> items() override {
    std::vector<std::string> names;
    for (auto& [k, v] : s_.items) names.push_back(k);
    return names;
  }
  std::string name() const override { return "the test's storage"; }

 private:
  Storage& s_;
};

inline std::unique_ptr<eng::SettingsStore> documentIn(Storage& s) {
  return eng::documentStore(std::make_unique<MemorySlot>(s), Storage::kItem);
}

// One store that several copies of the game open. Values behind the game's back are given
// and read as JSON literals: 4, 4.5, 4294967300, "text".
class SharedStore {
 public:
  virtual ~SharedStore() = default;
  virtual const char* kind() const = 0;
  virtual std::unique_ptr<eng::SettingsStore> open() = 0;
  // What is stored under key, as a JSON literal; empty when absent.
  virtual std::string stored(const std::string& key) = 0;
  virtual void put(const std::string& key, const std::string& literal) = 0;
  virtual void erase(const std::string& key) = 0;
};

class SqliteShared : public SharedStore {
 public:
  explicit SqliteShared(std::filesystem::path path) : path_(std::move(path)) {}
  const char* kind() const override { return "SQLite file"; }
  std::unique_ptr<eng::SettingsStore> open() override { return eng::sqliteStore(path_.string()); }
  std::string stored(const std::string& key) override {
    std::string out;
    run("SELECT ival, sval FROM settings WHERE key = ?1", key, [&](sqlite3_stmt* s) {
      if (sqlite3_column_type(s, 1) == SQLITE_TEXT)
        out = nlohmann::json(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).dump();
      else if (sqlite3_column_type(s, 0) == SQLITE_INTEGER)
        out = std::to_string(sqlite3_column_int64(s, 0));
      else if (sqlite3_column_type(s, 0) == SQLITE_FLOAT)
        out = nlohmann::json(sqlite3_column_double(s, 0)).dump();
      else
        out = "null";
    });
    return out;
  }
  void put(const std::string& key, const std::string& literal) override {
    ensure();
    auto v = nlohmann::json::parse(literal);
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, ival, sval) VALUES (?1, ?2, ?3)", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (v.is_string()) {
      std::string text = v.get<std::string>();
      sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else if (v.is_number_float()) {
      sqlite3_bind_double(s, 2, v.get<double>());
    } else {
      sqlite3_bind_int64(s, 2, v.get<long long>());
    }
    sqlite3_step(s);
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
  void erase(const std::string& key) override {
    run("DELETE FROM settings WHERE key = ?1", key, [](sqlite3_stmt*) {});
  }

 private:
  void ensure() {
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, ival INTEGER, sval TEXT)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
  }
  template <class Row>
  void run(const char* sql, const std::string& key, Row row) {
    ensure();
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) row(s);
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
  std::filesystem::path path_;
};

class DocumentShared : public SharedStore {
 public:
  const char* kind() const override { return "browser document"; }
  std::unique_ptr<eng::SettingsStore> open() override { return documentIn(storage); }
  std::string stored(const std::string& key) override {
    auto doc = parsed();
    auto it = doc.find(key);
    return it == doc.end() ? std::string() : it->dump();
  }
  void put(const std::string& key, const std::string& literal) override {
    auto doc = parsed();
    doc[key] = nlohmann::ordered_json::parse(literal);
    storage.items[Storage::kItem] = doc.dump();
  }
  void erase(const std::string& key) override {
    auto doc = parsed();
    doc.erase(key);
    storage.items[Storage::kItem] = doc.dump();
  }
  Storage storage;

 private:
  nlohmann::ordered_json parsed() const {
    auto text = storage.document();
    return text ? nlohmann::ordered_json::parse(*text) : nlohmann::ordered_json::object();
  }
};

}  // namespace testing_support
