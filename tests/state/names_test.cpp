// The objects the game finds by name or tag are named so in the shipped data: a wall the
// content renamed would be decor to the runner and invisible to the autoplayer, so the rename
// fails here rather than in a lost star.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "state/names.hpp"
#include "support/run.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Every object in a data document whose key (its "name" or its "tag") is that text.
int count(const json& doc, const char* key, const std::string& value) {
  int n = 0;
  if (doc.is_object() && doc.contains(key) && doc[key] == value &&
      (doc.contains("children") || doc.contains("use") || doc.contains("components") || doc.contains("position")))
    ++n;
  if (doc.is_structured())
    for (const json& v : doc) n += count(v, key, value);
  return n;
}

json read(const fs::path& p) { return json::parse(testing_support::readFile(p)); }

TEST(ObjectNames, EachIsInTheShippedDataWhereTheGameLooksForIt) {
  const fs::path data = LANERUN_DATA_DIR;
  std::vector<fs::path> districts;
  for (auto& f : fs::directory_iterator(data / "districts")) districts.push_back(f.path());
  ASSERT_FALSE(districts.empty());
  struct Case {
    const char* name;
    const char* key;
    std::vector<fs::path> files;  // found in at least one of them
  } cases[] = {
      {names::kWall, "name", districts},
      {names::kHole, "name", districts},
      {names::kHole, "name", {data / "templates/level.json"}},  // under the end of the laid street
      {names::kSnakeWall, "name", {data / "templates/perseguicao.json"}},
      {names::kLaneWarning, "name", {data / "templates/perseguicao.json"}},
      {names::kContinueButton, "name", {data / "templates/level.json"}},
      {names::kRunnerTag, "tag", {data / "characters/characters.json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " \"" + c.name + "\"");
    int found = 0;
    for (const fs::path& f : c.files) found += count(read(f), c.key, c.name);
    EXPECT_GT(found, 0);
  }
  // The three lane warnings each carry the stripe, and the level controller's continue button
  // is the object so named.
  EXPECT_EQ(count(read(data / "templates/perseguicao.json"), "name", names::kLaneWarning), 3);
  const std::string level = testing_support::readFile(data / "templates/level.json");
  EXPECT_NE(level.find(std::string("\"botaoCONTINUAR\": \"Canvas/") + names::kContinueButton + "\""),
            std::string::npos);
}

}  // namespace
