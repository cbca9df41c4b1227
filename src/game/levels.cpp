/*
 * Turns the parsed level table into checked Level records, and one record into the variables its
 * scene is built with. parseLevelTable takes the rows in table order, checks the fields of each
 * through the small helpers above it, and collects the numbers and keys seen so far. Dependencies
 * are checked in a second pass, since a row may name one further down. levelVars repeats none of
 * these checks: it relies on lanes being 2 or 3 and on vars being an object.
 */
#include "game/levels.hpp"

#include <set>

#include "platform/core/loader.hpp"
#include "state/catalogue.hpp"

namespace game {

using nlohmann::json;

namespace {

// An empty field leaves the field part out of the message. As it never returns, kindOf can end in
// a call to it without a return value.
[[noreturn]] void fail(const std::string& where, const std::string& field, const std::string& msg) {
  throw eng::DataError(where + (field.empty() ? "" : ", field \"" + field + "\"") + ": " + msg);
}

// Both bounds are inclusive. A missing field, another type and a number out of range each throw
// with their own message.
int integer(const json& row, const char* field, const std::string& where, int lo, int hi) {
  if (!row.contains(field)) fail(where, field, "is required");
  // On a const object [] needs the key to be there, so the contains check has to come first.
  const json& v = row[field];
  // A number written with a decimal point, such as 2.0, is a float to the parser and is refused
  // here.
  if (!v.is_number_integer()) fail(where, field, "expected a whole number, found " + v.dump());
  // A number past 64 bits signed is past any bound, not wrapped below one.
  const bool huge = v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
  const long long n = huge ? INT64_MAX : v.get<long long>();
  if (n < lo || n > hi)
    fail(where, field, "expected " + std::to_string(lo) + " to " + std::to_string(hi) + ", found " + v.dump());
  // The bounds are ints, so after the range check the cast loses nothing.
  return static_cast<int>(n);
}

std::string text(const json& row, const char* field, const std::string& where) {
  if (!row.contains(field)) fail(where, field, "is required");
  const json& v = row[field];
  if (!v.is_string() || v.get<std::string>().empty()) fail(where, field, "expected a text, found " + v.dump());
  return v.get<std::string>();
}

LevelKind kindOf(const json& row, const std::string& where) {
  static const std::pair<const char*, LevelKind> kinds[] = {{"plain", LevelKind::Plain},
                                                            {"chase", LevelKind::Chase},
                                                            {"final_chase", LevelKind::FinalChase},
                                                            {"last", LevelKind::Last}};
  // Only an absent kind means plain; an empty or non-text one fails in text().
  std::string k = row.contains("kind") ? text(row, "kind", where) : "plain";
  for (auto& [name, kind] : kinds)
    if (k == name) return kind;
  fail(where, "kind", "expected plain, chase, final_chase or last, found \"" + k + "\"");
}

}  // namespace

std::vector<Level> parseLevelTable(const json& table, const std::string& file) {
  if (!table.is_object() || !table.contains("levels") || !table["levels"].is_array())
    throw eng::DataError(file + ": expected {\"levels\": [...]}");
  for (auto& [k, v] : table.items())
    if (k != "levels" && k != "about") throw eng::DataError(file + ": unknown key \"" + k + "\" (levels, about)");
  // A new field has to be listed here as well as read below, or rows that use it are refused.
  // "about" is accepted but not read.
  static const std::set<std::string> fields = {"number", "key",  "district", "deps", "lanes",
                                               "target", "kind", "vars",     "about"};
  std::vector<Level> out;
  std::set<int> numbers;
  std::set<std::string> keys;
  for (size_t i = 0; i < table["levels"].size(); ++i) {
    const json& row = table["levels"][i];
    // The place named in messages gets more exact as the row is read: "row 2" counted from 1, then
    // "level 2" once the number is known, then the key as well.
    std::string where = file + ": row " + std::to_string(i + 1);
    if (!row.is_object()) fail(where, "", "expected an object, found " + row.dump());
    Level l;
    l.number = integer(row, "number", where, 1, catalogue::kLevels);
    where = file + ": level " + std::to_string(l.number);
    l.key = text(row, "key", where);
    l.where = where + ", " + l.key;
    // This refuses a misspelt optional field, which would otherwise be ignored and leave its
    // default in force.
    for (auto& [k, v] : row.items())
      if (!fields.count(k)) fail(l.where, "", "unknown field \"" + k + "\"");
    if (!numbers.insert(l.number).second) fail(l.where, "number", "another row has the same number");
    if (!keys.insert(l.key).second) fail(l.where, "key", "another row has the same key");
    // A row without a district still loads, with the text left empty; Content::build refuses that
    // level when its scene is asked for.
    if (row.contains("district")) l.district = text(row, "district", l.where);
    l.lanes = integer(row, "lanes", l.where, 2, 3);
    l.target = integer(row, "target", l.where, 1, 100000);
    l.kind = kindOf(row, l.where);
    if (row.contains("deps")) {
      const json& d = row["deps"];
      // Three is also the number of dependency slots a level select button has, dep_a to dep_c.
      if (!d.is_array() || d.size() > 3) fail(l.where, "deps", "expected a list of up to three level keys");
      for (auto& k : d) {
        if (!k.is_string() || k.get<std::string>().empty())
          fail(l.where, "deps", "expected level keys, found " + k.dump());
        l.deps.push_back(k.get<std::string>());
      }
    }
    // An absent field gives an empty object.
    l.vars = row.value("vars", json::object());
    if (!l.vars.is_object()) fail(l.where, "vars", "expected an object of variables");
    out.push_back(std::move(l));
  }
  // A dependency names a level of the table, never the level itself.
  for (const Level& l : out)
    for (const std::string& d : l.deps)
      if (!keys.count(d) || d == l.key) fail(l.where, "deps", "\"" + d + "\" is not another level of the table");
  return out;
}

// Content::build adds the key, level, character and scene names after this, so those win over a
// row's vars of the same name.
json levelVars(const Level& l) {
  json v = json::object();
  v["objetivo"] = l.target;
  v["tres_faixas"] = l.lanes == 3;
  // The null fills index 0, so a lane's number is its index: pontos[1] is "faixa1".
  v["pontos"] = l.lanes == 3 ? json{nullptr, "faixa1", "faixa2", "faixa3"} : json{nullptr, "faixa1", "faixa2"};
  // FinalChase sets this and num_fase1, Last sets this and ultima_fase, and Plain and Chase leave
  // all three false.
  v["fase_final"] = l.kind == LevelKind::FinalChase || l.kind == LevelKind::Last;
  v["num_fase1"] = l.kind == LevelKind::FinalChase;
  v["ultima_fase"] = l.kind == LevelKind::Last;
  // With the snake behind, the level's music is the chase's.
  v["trilha"] = l.kind == LevelKind::Plain ? "musica_fase" : "musica_perseguicao";
  if (l.kind != LevelKind::Plain) {
    // The camera draws back and up, so the snake close behind the runner is in view.
    v["camera_pos"] = {0, 4.8, -10.5};
    v["camera_rot"] = {18, 0, 0};
  }
  // The row's own variables come last so that they replace the derived ones: a row with "trilha"
  // in its vars keeps that music whatever its kind.
  for (auto& [k, val] : l.vars.items()) v[k] = val;
  return v;
}

}  // namespace game
