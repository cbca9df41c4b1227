// The settings in the browser's localStorage: the page's own storage, kept per site across
// reloads. Reads and writes are synchronous, so a flush when the page is hidden is done
// before the browser may drop the page.

#include <emscripten.h>

#include <cstdlib>
#include <string>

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

EM_JS(double, lanerun_now_ms, (), { return Date.now(); });
// clang-format on

class LocalStorageSlot : public eng::TextSlot {
 public:
  Loaded load() override {
    int unreachable = 0;
    char* p = lanerun_storage_get(kKey, &unreachable);
    if (!p) return {};
    std::string text(p);
    std::free(p);
    if (unreachable) return {std::nullopt, text};
    return {text, {}};
  }
  bool save(const std::string& text) override { return lanerun_storage_set(kKey, text.c_str()) != 0; }
  std::string keepAside(const std::string& text) override {
    std::string aside = std::string(kKey) + ".damaged-" + std::to_string(static_cast<long long>(lanerun_now_ms()));
    lanerun_storage_set(aside.c_str(), text.c_str());
    return "localStorage \"" + aside + "\"";
  }
  std::string name() const override { return std::string("the settings document in localStorage \"") + kKey + "\""; }

 private:
  static constexpr const char* kKey = "lanerun.settings";
};

}  // namespace

namespace web {

std::unique_ptr<eng::SettingsStore> browserSettings() {
  return eng::documentStore(std::make_unique<LocalStorageSlot>());
}

}  // namespace web
