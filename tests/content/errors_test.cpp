// A mistake in the game's own data is reported at the file that holds it: the level select's
// screen, a file that includes itself, a district's variable used by the level template, a
// number of the runner's out of its range.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/content.hpp"
#include "game/register.hpp"
#include "support/run.hpp"

namespace {

using nlohmann::json;

// Copies the game's data to a temporary folder, changes one JSON file there, builds a scene from
// the copy and compares the complete error message. Since the comparison is exact, the path, the
// object or variable named and the wording all count. Each case gets its own folder, so its edit
// is the only one in the data.
TEST(DataErrors, EachNamesTheFileAtFault) {
  game::registerAll();
  struct Case {
    const char* file;  // under data/
    std::function<void(json&)> edit;
    const char* scene;
    std::string expected;  // after the copy's folder and "/"
  };
  // self is captured by value because the returned function runs after this call has ended. It
  // appends to the include list, so entries already there stay.
  auto includeItself = [](const char* self) { return [self](json& d) { d["include"].push_back(self); }; };
  const Case cases[] = {
      {"scenes/selectFASE.json", [](json& d) { d["objects"][0]["name"] = 5; }, "selectFASE",
       R"(scenes/selectFASE.json: "name" must be a text, found 5)"},
      {"templates/level.json", includeItself("templates/level.json"), "fase01_1",
       "templates/level.json: includes itself: templates/level.json -> templates/level.json"},
      {"scenes/inicio.json", [](json& d) { d["include"] = {"scenes/inicio.json"}; }, "inicio",
       "scenes/inicio.json: includes itself: scenes/inicio.json -> scenes/inicio.json"},
      {"districts/icoaraci.json",
       [](json& d) {
         d["vars"]["ceu"] = {1, 2};
       },
       "fase01_1",
       R"(districts/icoaraci.json, variable "ceu": expected an array of 4 numbers (r, g, b, a), found [1,2] )"
       R"((used by DIR/templates/level.json: object "camera/Main Camera", component "Camera", field "background"))"},
      {"characters/corredor.json",
       [](json& d) {
         // The collider is looked up by type, so the order of components does not matter. A radius
         // of 0 falls just below the lowest accepted value, 0.001.
         for (auto& c : d["objects"][0]["components"])
           if (c["type"] == "CapsuleCollider") c["radius"] = 0;
       },
       "fase01_1",
       R"(characters/corredor.json: object "jogador", component "CapsuleCollider", field "radius": )"
       "expected 0.001 to 1000, found 0"},
  };
  for (const Case& c : cases) {
    auto dir = testing_support::tempDir("data-errors");
    std::filesystem::copy(LANERUN_DATA_DIR, dir, std::filesystem::copy_options::recursive);
    json doc = json::parse(testing_support::readFile(dir / c.file));
    c.edit(doc);
    testing_support::writeFile(dir / c.file, doc.dump(1));
    // If nothing is thrown this text stays and the comparison fails with a readable message.
    std::string msg = "(no error)";
    try {
      game::Content(dir.string()).build(c.scene, 0);
    } catch (const eng::DataError& e) {
      msg = e.what();
    }
    std::string expected = dir.string() + "/" + c.expected;
    // Only the three letters are replaced and the slash stays: with a folder /tmp/a,
    // "DIR/templates/level.json" becomes "/tmp/a/templates/level.json".
    if (auto at = expected.find("DIR/"); at != std::string::npos) expected.replace(at, 3, dir.string());
    EXPECT_EQ(msg, expected) << c.file;
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
