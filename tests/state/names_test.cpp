// The objects the game finds by name or tag are named so in the shipped data, and are what the
// game takes them for: a wall the content renamed would be decor to the runner and invisible
// to the autoplayer, so the rename fails here rather than in a lost star.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "state/names.hpp"
#include "support/run.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

json read(const fs::path& p) { return json::parse(testing_support::readFile(p)); }

bool hasComponent(const json& o, const std::string& type) {
  if (o.contains("components"))
    for (const json& c : o["components"])
      if (c.value("type", "") == type) return true;
  return false;
}

// Every object of a data document (templates and objects, at any depth) with its parent, or
// null at the top; a placed copy ("use") stands for its template's own components too.
struct Objects {
  explicit Objects(const json& doc) {
    if (doc.contains("templates"))
      for (const json& t : doc["templates"]) templates[t.value("name", "")] = &t;
    for (const char* list : {"templates", "objects"})
      if (doc.contains(list))
        for (const json& o : doc[list]) walk(o, nullptr);
  }
  bool has(const json& o, const std::string& type) const {
    if (hasComponent(o, type)) return true;
    auto t = o.contains("use") ? templates.find(o["use"].get<std::string>()) : templates.end();
    return t != templates.end() && hasComponent(*t->second, type);
  }
  void walk(const json& o, const json* parent) {
    all.push_back({&o, parent});
    if (o.contains("children"))
      for (const json& c : o["children"]) walk(c, &o);
  }
  // How many objects have that name (or tag) and pass the test.
  int count(const char* key, const std::string& value, const std::function<bool(const json&, const json*)>& is) const {
    int n = 0;
    for (auto [o, parent] : all)
      if (o->value(key, "") == value && is(*o, parent)) ++n;
    return n;
  }
  std::map<std::string, const json*> templates;
  std::vector<std::pair<const json*, const json*>> all;
};

TEST(ObjectNames, EachNamesInTheShippedDataWhatTheGameTakesItFor) {
  const fs::path data = LANERUN_DATA_DIR;
  std::vector<fs::path> districts;
  for (auto& f : fs::directory_iterator(data / "districts")) districts.push_back(f.path());
  ASSERT_FALSE(districts.empty());
  using Is = std::function<bool(const Objects&, const json&, const json*)>;
  const Is solid = [](const Objects& d, const json& o, const json*) { return d.has(o, "BoxCollider"); };
  struct Case {
    const char* name;
    const char* key;
    std::vector<fs::path> files;
    Is is;
    int atLeast;  // over all the files
  } cases[] = {
      // The walls and holes the runner crashes on, which the autoplayer keeps out of.
      {names::kWall, "name", districts, solid, 1},
      {names::kHole, "name", districts, solid, 1},
      {names::kHole, "name", {data / "templates/level.json"}, solid, 1},  // under the end of the street
      {names::kSnakeWall, "name", {data / "templates/perseguicao.json"}, solid, 1},
      // The stripe of each of the three lane warnings, under the root whose clock the
      // autoplayer reads.
      {names::kLaneWarning,
       "name",
       {data / "templates/perseguicao.json"},
       [](const Objects&, const json&, const json* parent) { return parent && hasComponent(*parent, "autoDESTROY"); },
       3},
      {names::kContinueButton,
       "name",
       {data / "templates/level.json"},
       [](const Objects& d, const json& o, const json*) { return d.has(o, "Button"); },
       1},
      // The body of each of the four characters.
      {names::kRunnerTag, "tag", {data / "characters/characters.json"}, [](const auto&...) { return true; }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " \"" + c.name + "\"");
    int found = 0;
    for (const fs::path& f : c.files) {
      const json doc = read(f);
      const Objects objects(doc);
      found +=
          objects.count(c.key, c.name, [&](const json& o, const json* parent) { return c.is(objects, o, parent); });
    }
    EXPECT_GE(found, c.atLeast);
  }
  // The level controller's continue button is the object so named.
  const std::string level = testing_support::readFile(data / "templates/level.json");
  EXPECT_NE(level.find(std::string("\"botaoCONTINUAR\": \"Canvas/") + names::kContinueButton + "\""),
            std::string::npos);
}

}  // namespace
