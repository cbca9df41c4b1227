#include "game/content.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "state/catalogue.hpp"

namespace game {

using nlohmann::json;

Content::Content(std::string dataDir) : loader_(std::move(dataDir)) {}

const json& Content::levelTable() { return loader_.file("levels.json"); }

void Content::attach(eng::Engine& e) {
  e.setCatalogue(catalogue::all());
  e.setSceneBuilder([this](const std::string& name, uint64_t eligible) { return build(name, eligible); });
}

std::unique_ptr<eng::Scene> Content::build(const std::string& name, uint64_t eligibleFrame) {
  if (!catalogue::contains(name)) throw eng::DataError("\"" + name + "\" is not a scene of the game");
  namespace fs = std::filesystem;
  const std::string& dir = loader_.dataDir();

  // A level scene: the level template composed with the level's row of the table.
  if (auto lv = catalogue::parseLevelScene(name)) {
    const json& table = levelTable();
    const std::string tableFile = dir + "/levels.json";
    if (!table.is_object() || !table.contains("levels") || !table["levels"].is_array())
      throw eng::DataError(tableFile + ": expected {\"levels\": [...]}");
    const json* row = nullptr;
    for (auto& r : table["levels"])
      if (r.is_object() && r.value("number", 0) == lv->level) row = &r;
    if (!row) throw eng::DataError(tableFile + ": no level with \"number\": " + std::to_string(lv->level));
    if (!row->contains("key") || !(*row)["key"].is_string())
      throw eng::DataError(tableFile + ": level " + std::to_string(lv->level) + ", field \"key\": expected a text");
    // Errors in the row's own values are reported at the row.
    eng::VarsOrigin origin{tableFile + ": level " + std::to_string(lv->level) + ", " + (*row)["key"].get<std::string>(),
                           {}};
    if (row->contains("vars") && !(*row)["vars"].is_object())
      throw eng::DataError(origin.where + ", field \"vars\": expected an object of variables");
    // Without a district the level has no street: say so, not which segment is missing.
    const bool district = row->contains("include") && !((*row)["include"].is_array() && (*row)["include"].empty());
    if (!district) throw eng::DataError(origin.where + ": no district (the row has no \"include\" naming its file)");
    json vars = row->value("vars", json::object());
    for (auto& [k, v] : vars.items()) origin.names.insert(k);
    vars["FASE"] = (*row)["key"];
    vars["level"] = lv->level;
    vars["character"] = lv->character;
    for (int c = 1; c <= catalogue::kCharacters; ++c)
      vars["scene" + std::to_string(c)] = catalogue::levelScene(lv->level, c);
    json doc = json::object();
    doc["extends"] = row->value("template", std::string("templates/level.json"));
    doc["include"] = (*row)["include"];
    return loader_.build(name, doc, tableFile + " (" + name + ")", vars, eligibleFrame, origin);
  }

  // A fixed scene or a family member: its own file, or the family's file with the
  // character as a variable.
  std::string own = "scenes/" + name + ".json";
  if (fs::exists(dir + "/" + own)) return loader_.buildFile(name, own, json::object(), eligibleFrame);
  auto us = name.rfind('_');
  if (us != std::string::npos) {
    std::string family = "scenes/" + name.substr(0, us) + ".json";
    json vars = {{"character", std::stoi(name.substr(us + 1))}};
    return loader_.buildFile(name, family, vars, eligibleFrame);
  }
  return loader_.buildFile(name, own, json::object(), eligibleFrame);
}

Config loadConfig(const std::string& path) {
  Config c;
  std::ifstream in(path);
  if (!in) throw eng::DataError(path + ": cannot read the configuration file");
  json j;
  try {
    j = json::parse(in);
  } catch (const json::parse_error& e) {
    throw eng::DataError(path + ": bad JSON: " + e.what());
  }
  if (!j.is_object()) throw eng::DataError(path + ": expected a JSON object");
  for (auto& [k, v] : j.items()) {
    if (k == "links") {
      if (!v.is_object()) throw eng::DataError(path + ": field \"links\": expected an object of texts");
      for (auto& [lk, lv] : v.items()) {
        if (!lv.is_string()) throw eng::DataError(path + ": field \"links." + lk + "\": expected a text");
        overrideConfig(c, "links." + lk, lv.get<std::string>());
      }
    } else if (v.is_string()) {
      overrideConfig(c, k, v.get<std::string>());
    } else if (v.is_number()) {
      overrideConfig(c, k, v.dump());
    } else {
      throw eng::DataError(path + ": field \"" + k + "\": expected a text or a number");
    }
  }
  return c;
}

void overrideConfig(Config& c, const std::string& key, const std::string& value) {
  if (key == "ad_unit_id") {
    c.adUnitId = value;
    c.adsEnabled = eng::validAdUnitId(value);
    if (!c.adsEnabled)
      std::fprintf(stderr,
                   "lanerun: advert unit identifier \"%s\" is malformed (expected ca-app-pub-, 16 digits, a slash, "
                   "10 digits); adverts are off\n",
                   value.c_str());
  } else if (key == "ad_load_delay") {
    if (value == "never") {
      c.adLoadDelay = -1;
      return;
    }
    try {
      size_t used = 0;
      double d = std::stod(value, &used);
      if (used != value.size() || d < 0) throw std::invalid_argument(value);
      c.adLoadDelay = d;
    } catch (const std::exception&) {
      throw eng::DataError("configuration \"ad_load_delay\": expected seconds or \"never\", found \"" + value + "\"");
    }
  } else if (key.rfind("links.", 0) == 0) {
    // Only web pages: a link is handed to the system's browser, never to a shell.
    if (value.rfind("https://", 0) != 0 && value.rfind("http://", 0) != 0)
      throw eng::DataError("configuration \"" + key + "\": expected an http(s) address, found \"" + value + "\"");
    c.links[key.substr(6)] = value;
  } else {
    throw eng::DataError("configuration: unknown key \"" + key + "\"");
  }
}

}  // namespace game
