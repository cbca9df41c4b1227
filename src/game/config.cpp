/*
 * Builds a Config from JSON text, entry by entry, over the struct's defaults. loadConfig reads the
 * file under a size limit and passes it to parseConfig, which checks the shape and reduces each
 * entry to a key and a text. overrideConfig then checks and stores that pair, so a value applied
 * singly obeys the same rules as one from the file.
 */
#include "game/config.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/datafile.hpp"
#include "platform/core/services.hpp"

namespace game {

using nlohmann::json;

Config loadConfig(const std::string& path) {
  return parseConfig(eng::readFileText(path, kMaxConfigBytes, "the configuration file"), path);
}

Config parseConfig(const std::string& text, const std::string& file) {
  Config c;
  const json j = eng::parseJson(text, file);
  if (!j.is_object()) throw eng::DataError(file + ": expected a JSON object");
  for (auto& [k, v] : j.items()) {
    if (k == "links") {
      if (!v.is_object()) throw eng::DataError(file + ": \"links\": expected an object of texts");
      for (auto& [lk, lv] : v.items()) {
        if (!lv.is_string()) throw eng::DataError(file + ": \"links." + lk + "\": expected a text");
        // Flattened to a dotted key, so autor1 under links arrives as "links.autor1".
        overrideConfig(c, "links." + lk, lv.get<std::string>(), file);
      }
    } else if (v.is_string()) {
      overrideConfig(c, k, v.get<std::string>(), file);
    } else if (v.is_number()) {
      // A number goes back to text, so 2.5 and "2.5" are parsed alike.
      overrideConfig(c, k, v.dump(), file);
    } else {
      throw eng::DataError(file + ": \"" + k + "\": expected a text or a number");
    }
  }
  return c;
}

void overrideConfig(Config& c, const std::string& key, const std::string& value, const std::string& where) {
  auto fail = [&](const std::string& msg) { throw eng::DataError(where + ": \"" + key + "\": " + msg); };
  if (key == "ad_unit_id") {
    // Stored even when malformed; a later valid identifier turns adverts back on.
    c.adUnitId = value;
    c.adsEnabled = eng::validAdUnitId(value);
    if (!c.adsEnabled)
      std::fprintf(stderr,
                   "lanerun: advert unit identifier \"%s\" is malformed (expected ca-app-pub-, 16 digits, a slash, "
                   "10 digits); adverts are off\n",
                   eng::oneLine(value).c_str());
  } else if (key == "ad_load_delay") {
    // Handled before the parse, since stod would reject the word.
    if (value == "never") {
      c.adLoadDelay = -1;
      return;
    }
    const std::string expected = "expected seconds from 0 to " + std::to_string(static_cast<int>(kMaxAdLoadDelay)) +
                                 " or \"never\", found \"" + eng::oneLine(value) + "\"";
    try {
      size_t used = 0;
      // stod stops at the first character it cannot use: "2s" yields 2 with used at 1, short of
      // the size 2, and is refused.
      double d = std::stod(value, &used);
      // Written so that "nan" fails it too.
      if (used != value.size() || !(d >= 0 && d <= kMaxAdLoadDelay)) fail(expected);
      c.adLoadDelay = d;
    } catch (const std::logic_error&) {
      fail(expected);  // not a number at all, or past a double's range
    }
  } else if (key.rfind("links.", 0) == 0) {
    // Only web pages with a host: a link is handed to the system's browser as one argument.
    if (!eng::isWebLink(value)) fail("expected an http(s) address with a host, found \"" + eng::oneLine(value) + "\"");
    // Drops the six characters of "links.", leaving "autor1" as the map key; a repeated key
    // replaces the earlier address.
    c.links[key.substr(6)] = value;
  } else {
    throw eng::DataError(where + ": unknown key \"" + key + "\" (ad_unit_id, ad_load_delay, links)");
  }
}

}  // namespace game
