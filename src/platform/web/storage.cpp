// The settings in the browser's localStorage: the page's own storage, kept per site across
// reloads. Reads and writes are synchronous, so a flush when the page is hidden is done
// before the browser may drop the page. Other tabs of the game share it: when one writes the
// settings, the others hear of it (the storage event) and read them again.

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/web/web.hpp"

namespace {

// The item's text in a buffer of malloc's that the caller frees; null when absent. When the
// storage cannot be reached (switched off, blocked with the site's cookies, a sandboxed frame)
// *unreachable is set and the buffer holds the browser's reason.
// The bodies are JavaScript, which the formatter would break ("===" split in two).
// clang-format off
EM_JS(char*, lanerun_storage_get, (const char* key, int* unreachable), {
  var v = null;
  try {
    v = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    HEAP32[unreachable >> 2] = 1;
    v = "localStorage cannot be reached: " + String(e && e.message ? e.message : e);
  }
  if (v === null) return 0;
  var n = lengthBytesUTF8(v) + 1;
  var p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

// 1 when stored; 0 when the storage refused (full, switched off).
EM_JS(int, lanerun_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, lanerun_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

// Every item's name, one a line (names with a line break in them are not ours); null when none.
EM_JS(char*, lanerun_storage_names, (), {
  var names = [];
  try {
    for (var i = 0; i < window.localStorage.length; ++i) {
      var k = window.localStorage.key(i);
      if (k !== null && k.indexOf("\n") < 0) names.push(k);
    }
  } catch (e) {
  }
  if (!names.length) return 0;
  var v = names.join("\n");
  var n = lengthBytesUTF8(v) + 1;
  var p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

// Another tab wrote the settings (or cleared the storage): they are read again at once, even in
// a tab that is hidden and runs no frames.
EM_JS(void, lanerun_storage_listen, (const char* key), {
  var item = UTF8ToString(key);
  window.addEventListener("storage", function(e) {
    if (e.key === null || e.key === item) _lanerun_storage_changed();
  });
});
// clang-format on

constexpr const char* kItem = "lanerun.settings";

class LocalStorageSlot : public eng::TextSlot {
 public:
  Loaded load(const std::string& item) override {
    int unreachable = 0;
    char* p = lanerun_storage_get(item.c_str(), &unreachable);
    if (!p) return {};
    std::string text(p);
    std::free(p);
    if (unreachable) return {std::nullopt, text};
    return {text, {}};
  }
  bool save(const std::string& item, const std::string& text) override {
    return lanerun_storage_set(item.c_str(), text.c_str()) != 0;
  }
  void remove(const std::string& item) override { lanerun_storage_remove(item.c_str()); }
  std::vector<std::string> items() override {
    std::vector<std::string> names;
    char* p = lanerun_storage_names();
    if (!p) return names;
    std::string all(p);
    std::free(p);
    for (size_t at = 0; at <= all.size();) {
      size_t end = all.find('\n', at);
      if (end == std::string::npos) end = all.size();
      names.push_back(all.substr(at, end - at));
      at = end + 1;
    }
    return names;
  }
  std::string name() const override { return "localStorage"; }
};

}  // namespace

namespace web {

std::unique_ptr<eng::SettingsStore> browserSettings() {
  lanerun_storage_listen(kItem);
  return eng::documentStore(std::make_unique<LocalStorageSlot>(), kItem);
}

}  // namespace web

extern "C" {
EMSCRIPTEN_KEEPALIVE void lanerun_storage_changed() {
  if (!eng::Engine::hasCurrent()) return;
  eng::Settings& s = eng::Engine::current().settings();
  // The other tab's progress is taken in; a win of this tab's that its write undid (written
  // from a view older than the win) is written again now.
  s.sync();
  if (s.dirty()) s.flush();
}
}
