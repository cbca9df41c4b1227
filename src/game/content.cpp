#include "game/content.hpp"

#include <cstdio>
#include <filesystem>

#include "platform/core/datafile.hpp"

#include "game/levels.hpp"
#include "state/catalogue.hpp"

namespace game {

using nlohmann::json;

Content::Content(std::string dataDir) : loader_(std::move(dataDir)) {}

const std::vector<Level>& Content::levels() {
  if (!levelsRead_) {
    levels_ = parseLevelTable(loader_.file("levels.json"), loader_.dataDir() + "/levels.json");
    levelsRead_ = true;
  }
  return levels_;
}

namespace {
// The object of a document's tree with that name (depth first), or null.
json* findNamed(json& objects, const std::string& name) {
  if (!objects.is_array()) return nullptr;
  for (auto& o : objects) {
    if (!o.is_object()) continue;
    // A name that is no text is the loader's to report, with the file.
    if (auto n = o.find("name"); n != o.end() && n->is_string() && n->get_ref<const std::string&>() == name) return &o;
    if (o.contains("children"))
      if (json* f = findNamed(o["children"], name)) return f;
  }
  return nullptr;
}
}  // namespace

std::unique_ptr<eng::Scene> Content::buildLevelSelect(uint64_t eligibleFrame) {
  // The scene file holds the screen and the template "botao_fase"; the buttons go into its
  // object "fases" in a grid, one per row of the table in the table's order, each with its
  // key, dependencies and the four scene names the level scenes are built under.
  const std::string rel = "scenes/selectFASE.json";
  json doc = loader_.file(rel);
  json* grid = doc.is_object() && doc.contains("objects") ? findNamed(doc["objects"], "fases") : nullptr;
  if (!grid) throw eng::DataError(loader_.dataDir() + "/" + rel + ": no object \"fases\" to hold the level buttons");
  json& kids = (*grid)["children"];
  if (!kids.is_array()) kids = json::array();
  const auto& table = levels();
  const int rows = (static_cast<int>(table.size()) + kLevelColumns - 1) / kLevelColumns;
  for (size_t i = 0; i < table.size(); ++i) {
    const Level& l = table[i];
    int col = static_cast<int>(i) % kLevelColumns, row = static_cast<int>(i) / kLevelColumns;
    json at = {(col + 0.5) / kLevelColumns, 1 - (row + 0.5) / rows};
    json button = {{"fase", l.key},
                   {"dep_a", l.deps.size() > 0 ? l.deps[0] : ""},
                   {"dep_b", l.deps.size() > 1 ? l.deps[1] : ""},
                   {"dep_c", l.deps.size() > 2 ? l.deps[2] : ""},
                   {"fase_negao", catalogue::levelScene(l.number, 1)},
                   {"fase_doida", catalogue::levelScene(l.number, 2)},
                   {"fase_biba", catalogue::levelScene(l.number, 3)},
                   {"fase_malaco", catalogue::levelScene(l.number, 4)}};
    char id[16];
    std::snprintf(id, sizeof id, "fase%02d", l.number);
    kids.push_back({{"use", "botao_fase"},
                    {"name", id},
                    {"set",
                     {{"botaoFASE", button},
                      {"UIRect", {{"anchorMin", at}, {"anchorMax", at}}},
                      {"nome#Text", {{"text", l.key}}}}}});
  }
  return loader_.build("selectFASE", doc, loader_.dataDir() + "/" + rel, json::object(), eligibleFrame);
}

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
    const Level* row = nullptr;
    for (const Level& l : levels())
      if (l.number == lv->level) row = &l;
    if (!row) throw eng::DataError(dir + "/levels.json: no level with \"number\": " + std::to_string(lv->level));
    // Without a district the level has no street: say so, not which segment is missing.
    if (row->district.empty())
      throw eng::DataError(row->where + ": no district (the row has no \"district\" naming its page)");
    // Errors in the row's own values are reported at the row.
    eng::VarsOrigin origin{row->where, {}};
    for (auto& [k, v] : row->vars.items()) origin.names.insert(k);
    json vars = levelVars(*row);
    vars["FASE"] = row->key;
    vars["level"] = lv->level;
    vars["character"] = lv->character;
    for (int c = 1; c <= catalogue::kCharacters; ++c)
      vars["scene" + std::to_string(c)] = catalogue::levelScene(lv->level, c);
    json doc = json::object();
    doc["extends"] = "templates/level.json";
    doc["include"] = json::array({"districts/" + row->district + ".json"});
    // The snake comes with every level that is not plain.
    if (row->kind != LevelKind::Plain) doc["include"].push_back("templates/perseguicao.json");
    return loader_.build(name, doc, dir + "/levels.json (" + name + ")", vars, eligibleFrame, origin);
  }

  // The level select: one button per level of the table.
  if (name == "selectFASE") return buildLevelSelect(eligibleFrame);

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

}  // namespace game
