// Scene data: what the loader builds and how it reports bad data.

#include <gtest/gtest.h>

#include <cstring>

#include "art/art.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/loader.hpp"
#include "support/probe.hpp"
#include "support/run.hpp"

using nlohmann::json;
using testing_support::Probe;

namespace {

// A behaviour that follows its reference without testing it, as the açaí sign does its pivot.
class Pinned : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<Pinned>& d) { d.field("pivo", &Pinned::pivo).required().ownPart(); }
  eng::Handle<eng::Object> pivo;
};

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::registerProbe();
    eng::Registry::instance().define<Pinned>("Pinned");
    dir = testing_support::tempDir("loader");
  }
  std::unique_ptr<eng::Scene> build(const std::string& text, const json& vars = json::object()) {
    testing_support::writeFile(dir / "scene.json", text);
    eng::SceneLoader l(dir.string());
    return l.buildFile("test", "scene.json", vars, 0);
  }
  std::string error(const std::string& text) {
    try {
      build(text);
    } catch (const eng::DataError& e) {
      return e.what();
    }
    return "(no error)";
  }
  eng::Engine e;
  std::filesystem::path dir;
};

TEST_F(LoaderTest, ABehavioursColourLeftOutIsZeroWhileEngineComponentsKeepTheirOwn) {
  auto s = build(R"({"objects": [
    {"name": "left_out", "components": [{"type": "Probe"}, {"type": "Image"}, {"type": "MeshRenderer"},
                                         {"type": "Light"}]},
    {"name": "three", "components": [{"type": "Probe", "cor": [0.5, 0.25, 1]}]}]})");
  eng::Object* o = s->findPath("left_out");
  EXPECT_EQ(o->get<Probe>()->cor, (eng::Color{0, 0, 0, 0})) << "a banner the data forgot stays hidden";
  EXPECT_EQ(o->get<eng::Image>()->color, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(o->get<eng::MeshRenderer>()->color, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(o->get<eng::Light>()->color, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(s->findPath("three")->get<Probe>()->cor, (eng::Color{0.5f, 0.25f, 1, 1})) << "three entries are opaque";
}

TEST_F(LoaderTest, BuildsObjectsFieldsReferencesAndTemplateCopies) {
  auto s = build(R"({
    "vars": {"n": 3},
    "templates": [
      {"name": "lamp", "components": [{"type": "Light", "intensity": 2}],
       "children": [{"name": "bulb", "components": [{"type": "Probe", "label": "bulb", "target": "~"}]}]}
    ],
    "objects": [
      {"name": "root", "position": [1, 2, 3], "components": [
        {"type": "Probe", "label": "root", "count": "${n}", "target": "Canvas/text",
         "targets": [".", null, "./kid"], "light": "lamp1", "spawn": "lamp"}],
       "children": [{"name": "kid"}]},
      {"name": "Canvas", "children": [{"name": "text", "active": false}]},
      {"use": "lamp", "name": "lamp1", "set": {"Light": {"intensity": 5}}}
    ]})");
  eng::Object* root = s->findPath("root");
  ASSERT_NE(root, nullptr);
  auto* p = root->get<Probe>();
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->target.get(), s->findPath("Canvas/text")) << "paths reach inactive objects";
  EXPECT_EQ(p->targets[0].get(), root);
  EXPECT_FALSE(p->targets[1]);
  EXPECT_EQ(p->targets[2].get(), s->findPath("root/kid"));
  eng::Object* lamp1 = s->findPath("lamp1");
  ASSERT_NE(lamp1, nullptr);
  EXPECT_EQ(p->light.get(), lamp1->get<eng::Light>());
  EXPECT_FLOAT_EQ(lamp1->get<eng::Light>()->intensity, 5);
  EXPECT_EQ(lamp1->child("bulb")->get<Probe>()->target.get(), lamp1) << "the copy's own root";
  ASSERT_TRUE(p->spawn);
  EXPECT_TRUE(p->spawn.root->isTemplate());
  EXPECT_EQ(root->position(), glm::vec3(1, 2, 3));
}

TEST_F(LoaderTest, EveryErrorNamesFileObjectAndField) {
  struct Case {
    const char* doc;
    const char* expected;  // part of the message
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
       "object \"a\", component \"Nope\": unknown class"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "cont": 1}]}]})",
       "object \"a\", component \"Probe\", field \"cont\": class \"Probe\" has no field"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "count": "x"}]}]})",
       "field \"count\": expected an integer, found \"x\""},
      {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "count": 1.5}]}]})",
       "field \"count\": expected an integer"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "target": "b/c"}]}]})",
       "field \"target\": no object at \"b/c\""},
      {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "light": "."}]}]})",
       "field \"light\": object \"a\" has no Light"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "spawn": "ghost"}]}]})",
       "field \"spawn\": no template named \"ghost\""},
      {R"({"templates": [{"name": "t", "components": [{"type": "Probe", "target": "a"}]}],
           "objects": [{"name": "a"}, {"use": "t"}]})",
       "a template refers only to its own parts"},
      {R"({"objects": [{"name": "a", "position": [1, 2]}]})",
       "object \"a\", field \"position\": expected an array of 3 numbers"},
      {R"({"objects": [{"name": "a", "colour": 1}]})", "object \"a\": unknown key \"colour\""},
      {R"({"objects": [{"use": "missing"}]})", "no template named \"missing\""},
      {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "count": "${nope}"}]}]})",
       "\"${nope}\" names no variable"},
      {"{\n  \"objects\": [\n    {\"name\": \"a\",}\n  ]\n}", "bad JSON: parse error at line 3"},
      // A required reference: left out, given as null, or made null on a copy.
      {R"({"objects": [{"name": "a", "components": [{"type": "Pinned"}]}]})",
       "object \"a\", component \"Pinned\", field \"pivo\": is required"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Pinned", "pivo": null}]}]})",
       "object \"a\", component \"Pinned\", field \"pivo\": is required"},
      {R"({"templates": [{"name": "t", "components": [{"type": "Pinned", "pivo": "."}]}],
           "objects": [{"use": "t", "name": "a", "set": {"Pinned": {"pivo": null}}}]})",
       "object \"a\", component \"Pinned\", field \"pivo\": is required"},
      // A reference to its own part: another object, even one of the same template, may go first.
      {R"({"objects": [{"name": "a", "components": [{"type": "Pinned", "pivo": "b"}]}, {"name": "b"}]})",
       "field \"pivo\": expected the object itself or one of its parts (\".\", \"./part\"), found \"b\""},
      {R"({"templates": [{"name": "t", "children": [{"name": "item"},
             {"name": "sign", "components": [{"type": "Pinned", "pivo": "~/item"}]}]}],
           "objects": [{"use": "t"}]})",
       "object \"t/sign\", component \"Pinned\", field \"pivo\": expected the object itself or one of its parts"},
      {R"({"templates": [{"name": "t", "components": [{"type": "Pinned", "pivo": "."}]}],
           "objects": [{"name": "b"}, {"use": "t", "name": "a", "set": {"Pinned": {"pivo": "b"}}}]})",
       "object \"a\", component \"Pinned\", field \"pivo\": expected the object itself or one of its parts"},
  };
  for (const Case& c : cases) {
    std::string msg = error(c.doc);
    EXPECT_NE(msg.find("scene.json"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in: " << msg;
  }
  // Itself, a part of it, and a part of a copy as the copy's own.
  auto s = build(R"({"templates": [{"name": "t", "children": [{"name": "p"}],
      "components": [{"type": "Pinned", "pivo": "./p"}]}],
    "objects": [{"name": "a", "components": [{"type": "Pinned", "pivo": "."}]}, {"use": "t", "name": "c"}]})");
  EXPECT_EQ(s->findPath("a")->get<Pinned>()->pivo.get(), s->findPath("a"));
  EXPECT_EQ(s->findPath("c")->get<Pinned>()->pivo.get(), s->findPath("c/p"));
}

// Meshes, pictures, sounds and musics are made in code: a name the game does not make is
// refused when the scene loads, as is a first clip its clip library does not hold.
TEST_F(LoaderTest, NamesOfThingsMadeInCodeMustBeKnown) {
  art::registerAll();
  testing_support::writeFile(dir / "animations/voo.json", R"({"clips": {"planar": {"length": 1}}})");
  struct Case {
    const char* component;
    const char* expected;  // the message, after the file's name
  };
  const Case cases[] = {
      {R"({"type": "MeshRenderer", "mesh": "sphree"})",
       R"(object "a", component "MeshRenderer", field "mesh": no mesh named "sphree" (the game has box, )"},
      {R"({"type": "Image", "sprite": "vitoriaa"})",
       R"(object "a", component "Image", field "sprite": no picture named "vitoriaa")"},
      {R"({"type": "RawImage", "texture": "vida4"})",
       R"(object "a", component "RawImage", field "texture": no picture named "vida4")"},
      {R"({"type": "AudioSource", "clip": "buzina"})",
       R"(object "a", component "AudioSource", field "clip": no sound or music named "buzina")"},
      {R"({"type": "Animation", "library": "voo", "defaultClip": "pousar"})",
       R"(object "a", component "Animation", field "defaultClip": no clip named "pousar" in animations/voo.json)"},
  };
  for (const Case& c : cases) {
    std::string msg = error(std::string(R"({"objects": [{"name": "a", "components": [)") + c.component + "]}]}");
    EXPECT_NE(msg.find(std::string("scene.json: ") + c.expected), std::string::npos) << msg;
  }
  // What the game makes, and the empty name (none), load.
  build(R"({"objects": [{"name": "a", "components": [{"type": "MeshRenderer", "mesh": "snake"},
    {"type": "Image", "sprite": ""}, {"type": "RawImage", "texture": "estrela"}, {"type": "AudioSource",
    "clip": "musica_fase"}, {"type": "Animation", "library": "voo", "defaultClip": "planar"}]}]})");
}

// Two files that name their templates alike can both come into a scene, each under a prefix
// of its own; inside a prefixed file a name means that file's template first. Templates no
// object reaches are not built, so a file may bring many a scene never uses.
TEST_F(LoaderTest, NamespacedIncludesKeepTheirTemplatesApartAndOnlyReachedTemplatesAreBuilt) {
  for (const char* f : {"a", "b"})
    testing_support::writeFile(dir / (std::string(f) + ".json"), std::string(R"({"templates": [
      {"name": "peca", "components": [{"type": "Probe", "label": ")") +
                                                                     f + R"("}]},
      {"name": "vista", "children": [{"use": "peca", "name": "p"}]},
      {"name": "quebrada", "components": [{"type": "Nope"}]}]})");
  auto s = build(R"({"include": [{"file": "a.json", "prefix": "a."}, {"file": "b.json", "prefix": "b."}],
    "objects": [{"use": "a.vista", "name": "va"}, {"use": "b.vista", "name": "vb"}]})");
  EXPECT_EQ(s->findPath("va/p")->get<Probe>()->label, "a");
  EXPECT_EQ(s->findPath("vb/p")->get<Probe>()->label, "b");
  EXPECT_EQ(s->findTemplate("a.quebrada"), nullptr) << "never reached, never built";
  EXPECT_NE(error(R"({"include": [{"file": "a.json", "prefix": "a."}], "objects": [{"use": "a.quebrada"}]})")
                .find("unknown class \"Nope\""),
            std::string::npos)
      << "a reached template is checked";
  EXPECT_NE(error(R"({"include": [{"file": "a.json"}], "objects": []})").find("an \"include\" entry is a file name"),
            std::string::npos);
}

TEST_F(LoaderTest, TheProgramReportsBadDataInOneLineAndExitsTwo) {
  auto content = testing_support::tempDir("badcontent");
  std::filesystem::copy(LANERUN_DATA_DIR, content, std::filesystem::copy_options::recursive);
  struct Case {
    const char* doc;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "x", "components": [{"type": "Light", "intensity": "high"}]}]})",
       "slogan.json: object \"x\", component \"Light\", field \"intensity\": expected a number"},
      {R"({"objects": [{"name": "x", "components": [{"type": "MeshRenderer", "mesh": "sphree"}]}]})",
       "slogan.json: object \"x\", component \"MeshRenderer\", field \"mesh\": no mesh named \"sphree\""},
      // The açaí sign measures from its pivot every frame: one that is missing, or may be gone
      // before the sign, is the data's mistake, not a reason to stop in play.
      {R"({"templates": [{"name": "placa", "children": [{"name": "pivo"}],
             "components": [{"type": "placaAÇAÍ", "pivo": "./pivo"}]}],
           "objects": [{"use": "placa", "name": "x", "set": {"placaAÇAÍ": {"pivo": null}}}]})",
       "slogan.json: object \"x\", component \"placaAÇAÍ\", field \"pivo\": is required"},
      {R"({"objects": [{"name": "x", "components": [{"type": "placaAÇAÍ", "pivo": "manga"}]}, {"name": "manga"}]})",
       "slogan.json: object \"x\", component \"placaAÇAÍ\", field \"pivo\": expected the object itself or one of "
       "its parts"},
      {R"({"objects": [{"name": "x", "components": [{"type": "CapsuleCollider", "radius": 0}]}]})",
       "slogan.json: object \"x\", component \"CapsuleCollider\", field \"radius\": expected 0.001 to 1000, found 0"},
  };
  for (const Case& c : cases) {
    testing_support::writeFile(content / "scenes/slogan.json", c.doc);
    auto r = testing_support::runLanerun("--headless --frames 1 --data-dir " + (dir / "d").string() + " --content " +
                                         content.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

// A file that includes itself, at once or through others, is named with the loop; every file
// an error is in is named under the data directory.
TEST_F(LoaderTest, AnIncludeLoopIsReportedAtTheFileThatClosesIt) {
  testing_support::writeFile(dir / "a.json", R"({"include": ["b.json"], "templates": []})");
  testing_support::writeFile(dir / "b.json", R"({"include": ["c.json"]})");
  testing_support::writeFile(dir / "c.json", R"({"extends": "a.json"})");
  EXPECT_EQ(error(R"({"include": ["a.json"], "objects": []})"),
            (dir / "c.json").string() + ": includes itself: a.json -> b.json -> c.json -> a.json");
  EXPECT_EQ(error(R"({"include": ["scene.json"], "objects": []})"),
            (dir / "scene.json").string() + ": includes itself: scene.json -> scene.json");
  // The same file twice, side by side, is no loop.
  testing_support::writeFile(dir / "b.json", R"({"templates": [{"name": "t"}]})");
  build(R"({"include": ["b.json", "b.json", "a.json"], "objects": [{"use": "t", "name": "x"}]})");
  testing_support::writeFile(dir / "b.json", R"({"templates": [{"name": "t", "tag": 5}]})");
  EXPECT_EQ(error(R"({"include": ["b.json"], "objects": [{"use": "t", "name": "x"}]})"),
            (dir / "b.json").string() + ": object \"t\": \"tag\" must be a text");
  EXPECT_EQ(error(R"({"objects": [{"name": "a", "children": [{"name": 7}]}]})"),
            (dir / "scene.json").string() + ": object \"a\": \"name\" must be a text, found 7");
}

// The level table hands its rows' variables to the loader. A bad value that came from one is the
// row's mistake: it is reported at the row, naming the variable and what it was used for, and not
// in the file it was substituted into. Anything else stays the file's.
TEST_F(LoaderTest, ABadValueFromTheCallersVariablesIsReportedWhereTheyWereWritten) {
  struct Case {
    const char* component;  // the Probe's fields in scene.json
    json vars;
    const char* expected;  // the start of the message
  };
  const char* const row = "levels.json: level 3, VILA, variable ";
  const Case cases[] = {
      {R"("count": "${n}")",
       {{"n", "abc"}},
       "levels.json: level 3, VILA, variable \"n\": expected an integer, found \"abc\" (used by object \"a\", "
       "component \"Probe\", field \"count\")"},
      {R"("count": "x${n}")", {{"n", 2}}, "levels.json: level 3, VILA, variable \"n\": expected an integer"},
      {R"("targets": "${xs}")",
       {{"xs", {".", 5}}},
       "levels.json: level 3, VILA, variable \"xs\": expected an array of object paths, found 5"},
      {R"("targets": [".", "${p}"])", {{"p", "ghost"}}, "levels.json: level 3, VILA, variable \"p\": no object at"},
      {R"("spawn": "${p}")", {{"p", "ghost"}}, "levels.json: level 3, VILA, variable \"p\": no template named"},
      // Not the row's: a literal of the file beside a substituted value, and a variable the row
      // did not write.
      {R"("targets": ["${p}", 5])", {{"p", "."}}, "scene.json: object \"a\", component \"Probe\", field \"targets\""},
      {R"("count": "${m}")", {{"m", "abc"}}, "scene.json: object \"a\", component \"Probe\", field \"count\""},
  };
  const eng::VarsOrigin origin{"levels.json: level 3, VILA", {"n", "p", "xs"}};
  for (const Case& c : cases) {
    testing_support::writeFile(dir / "scene.json", std::string(R"({"objects": [{"name": "a", "components": [)") +
                                                       R"({"type": "Probe", )" + c.component + "}]}]}");
    std::string msg = "(no error)";
    try {
      eng::SceneLoader l(dir.string());
      l.build("test", {{"include", {"scene.json"}}}, "the caller", c.vars, 0, origin);
    } catch (const eng::DataError& e) {
      msg = e.what();
    }
    const std::string expected =
        std::strncmp(c.expected, "scene.json", 10) == 0 ? (dir / c.expected).string() : std::string(c.expected);
    EXPECT_EQ(msg.rfind(expected, 0), 0u) << "expected \"" << expected << "...\", found: " << msg;
    if (msg.rfind(row, 0) == 0) {
      EXPECT_EQ(msg.find("scene.json"), std::string::npos) << msg;
    }
  }
  // A file's variables are that file's: a district's bad sky is the district's mistake, not the
  // level template's that uses it; a variable used in the file that wrote it stays that file's.
  testing_support::writeFile(dir / "bairro.json", R"({"vars": {"m": "abc"}})");
  testing_support::writeFile(dir / "scene.json", R"({"vars": {"k": "abc"}, "objects": [{"name": "a", "components": [
    {"type": "Probe", "count": "${m}"}, {"type": "Probe", "count": "${k}"}]}]})");
  auto variableError = [&](const json& doc) {
    try {
      eng::SceneLoader(dir.string()).build("test", doc, "the caller", json::object(), 0);
    } catch (const eng::DataError& e) {
      return std::string(e.what());
    }
    return std::string("(no error)");
  };
  EXPECT_EQ(variableError({{"extends", "scene.json"}, {"include", {"bairro.json"}}}),
            (dir / "bairro.json").string() + ", variable \"m\": expected an integer, found \"abc\" (used by " +
                (dir / "scene.json").string() + ": object \"a\", component \"Probe\", field \"count\")");
  testing_support::writeFile(dir / "bairro.json", R"({"vars": {"m": 1}})");
  EXPECT_EQ(variableError({{"extends", "scene.json"}, {"include", {"bairro.json"}}}),
            (dir / "scene.json").string() +
                ": object \"a\", component \"Probe\", field \"count\": expected an integer, found \"abc\"");

  // A position is read before any component.
  testing_support::writeFile(dir / "scene.json", R"({"objects": [{"name": "a", "position": [0, "${n}", 0]}]})");
  eng::SceneLoader l(dir.string());
  try {
    l.build("test", {{"include", {"scene.json"}}}, "the caller", {{"n", "up"}}, 0, origin);
    ADD_FAILURE() << "no error";
  } catch (const eng::DataError& e) {
    EXPECT_STREQ(e.what(),
                 "levels.json: level 3, VILA, variable \"n\": expected a number, found \"up\" (used by object \"a\", "
                 "field \"position\")");
  }
}

}  // namespace

namespace {

// Templates t0 .. t<n-1>, each but the first made of `wide` copies of the one before, and the
// scene's one object a copy of the last; t0 carries extra (its other keys).
std::string templateTower(int n, int wide, const json& extra = json::object()) {
  json t0 = extra;
  t0["name"] = "t0";
  json templates = json::array({t0});
  for (int i = 1; i < n; ++i) {
    json kids = json::array();
    for (int k = 0; k < wide; ++k)
      kids.push_back({{"use", "t" + std::to_string(i - 1)}, {"name", "c" + std::to_string(k)}});
    templates.push_back({{"name", "t" + std::to_string(i)}, {"children", kids}});
  }
  return json{{"templates", templates}, {"objects", {{{"use", "t" + std::to_string(n - 1)}, {"name", "x"}}}}}.dump();
}

std::string nestedChildren(int depth) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
  for (int i = 0; i < depth; ++i) s += "]}";
  return s + "]}";
}

std::string probe(const std::string& fields) {
  return R"({"objects": [{"name": "a", "components": [{"type": "Probe", )" + fields + "}]}]}";
}

// An object "a" of n components, a copy of a template of t more.
std::string manyComponents(int n, int t) {
  json mesh = {{"type", "MeshRenderer"}};
  json doc = {{"templates", {{{"name", "t"}, {"components", json::array()}}}},
              {"objects", {{{"name", "a"}, {"components", json::array()}}}}};
  for (int i = 0; i < t; ++i) doc["templates"][0]["components"].push_back(mesh);
  for (int i = 0; i < n; ++i) doc["objects"][0]["components"].push_back(mesh);
  if (t > 0) doc["objects"][0]["use"] = "t";
  return doc.dump();
}

std::string component(const std::string& c) { return R"({"objects": [{"name": "a", "components": [)" + c + "]}]}"; }

// Data that once crashed the loader, took minutes or gigabytes, or was taken silently: each is
// refused at once in one line naming the file.
TEST_F(LoaderTest, HostileDataIsRefusedInOneLineNamingTheFile) {
  json manyPastes = {{"vars", {{"v", std::string(100000, 'y')}}}, {"objects", json::array()}};
  for (int i = 0; i < 2000; ++i) manyPastes["objects"].push_back({{"name", "o"}, {"tag", "${v}"}});
  struct Case {
    std::string doc;
    std::string expected;  // the message after "scene.json: "
  };
  const Case cases[] = {
      {R"({"objects": [], "about": )" + std::string(30000, '[') + std::string(30000, ']') + "}",
       "bad JSON: arrays and objects nested deeper than 256 at line 1, column 281"},
      {nestedChildren(10000), "bad JSON: arrays and objects nested deeper than 256 at line 1, column 3443"},
      {nestedChildren(65),
       R"(object "n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n": objects nest more than 64 deep)"},
      {templateTower(30, 1, json::parse(nestedChildren(40))["objects"][0]),
       R"(object "t25/c0": objects nest more than 64 deep (with template "t24"))"},
      {templateTower(20000, 1), R"(object "t19968/c0": templates use templates more than 32 deep (at "t19967"))"},
      {templateTower(8, 10), R"(object "t5/c7": the scene has more than 100000 objects (template parts included))"},
      {templateTower(8, 10, {{"tag", std::string(60000, 'x')}}),
       "the scene is made of more than 4000000 values (its files, variables and template copies together)"},
      {manyPastes.dump(),
       "the scene is made of more than 4000000 values (its files, variables and template copies together)"},
      {probe(R"("count": 18446744073709551615)"),
       R"(object "a", component "Probe", field "count": integer out of range: 18446744073709551615)"},
      {probe(R"("count": -2147483649)"),
       R"(object "a", component "Probe", field "count": integer out of range: -2147483649)"},
      {probe(R"("cor": [1, 1, 1e39])"), R"(object "a", component "Probe", field "cor": number out of range: 1e+39)"},
      {component(R"({"type": "Text", "fontSize": 1e39})"),
       R"(object "a", component "Text", field "fontSize": number out of range: 1e+39)"},
      {component(R"({"type": "Text", "fontSize": 5000})"),
       R"(object "a", component "Text", field "fontSize": expected 0 to 1000, found 5000)"},
      {component(R"({"type": "AudioSource", "volume": -0.5})"),
       R"(object "a", component "AudioSource", field "volume": expected 0 to 1, found -0.5)"},
      {R"({"objects": [{"name": "a", "position": [0, 1e300, 0]}]})",
       R"(object "a", field "position": number out of range: 1e+300)"},
      {manyComponents(20000, 0), R"(object "a": more than 64 components on one object (20000))"},
      {manyComponents(30, 40), R"(object "a": more than 64 components on one object (70))"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "count": 1, "count": 2}]}]})",
       "key \"count\" given twice in one object at line 1, column 73"},
  };
  for (const Case& c : cases) {
    std::string msg = error(c.doc);
    EXPECT_EQ(msg, (dir / "scene.json").string() + ": " + c.expected);
  }
}

// Every number the engine reads has a range: a collider or a scale of no size, a body of no
// mass, a centre past any street, a rotation that is no rotation once made the runner fall
// through the street for ever. Each is refused in one line naming the file, object and field.
TEST_F(LoaderTest, NumbersTheEngineReadsOutsideTheirRangesAreRefused) {
  auto object = [](const std::string& keys) { return R"({"objects": [{"name": "corredor", )" + keys + "}]}"; };
  auto with = [&](const std::string& c) { return object(R"("components": [)" + c + "]"); };
  struct Case {
    std::string doc;
    std::string expected;  // the message after "scene.json: "
  };
  const Case cases[] = {
      {with(R"({"type": "CapsuleCollider", "radius": 0})"),
       R"(object "corredor", component "CapsuleCollider", field "radius": expected 0.001 to 1000, found 0)"},
      {with(R"({"type": "CapsuleCollider", "radius": -0.4})"),
       R"(object "corredor", component "CapsuleCollider", field "radius": expected 0.001 to 1000, found -0.4)"},
      {with(R"({"type": "BoxCollider", "size": [1, 0, 1]})"),
       R"(object "corredor", component "BoxCollider", field "size": expected 0.001 to 100000, found 0)"},
      {with(R"({"type": "CapsuleCollider", "center": [0, 3e38, 0]})"),
       R"(object "corredor", component "CapsuleCollider", field "center": expected -100000 to 100000, found 3e+38)"},
      {with(R"({"type": "RigidBody", "mass": 0})"),
       R"(object "corredor", component "RigidBody", field "mass": expected 0.001 to 1000000, found 0)"},
      {with(R"({"type": "RigidBody", "mass": -1})"),
       R"(object "corredor", component "RigidBody", field "mass": expected 0.001 to 1000000, found -1)"},
      {with(R"({"type": "UIRect", "order": 100000})"),
       R"(object "corredor", component "UIRect", field "order": expected -1000 to 1000, found 100000)"},
      {with(R"({"type": "Image", "color": [1, 1, 1, 1e30]})"),
       R"(object "corredor", component "Image", field "color": expected -10 to 10, found 1e+30)"},
      {object(R"("scale": [1, 0, 1])"),
       R"(object "corredor", field "scale": expected -10000 to -0.001 or 0.001 to 10000, found 0)"},
      {object(R"("scale": [1e30, 1, 1])"),
       R"(object "corredor", field "scale": expected -10000 to -0.001 or 0.001 to 10000, found 1e+30)"},
      {object(R"("position": [0, -3e38, 0])"),
       R"(object "corredor", field "position": expected -100000 to 100000, found -3e+38)"},
      {object(R"("quaternion": [0, 0, 0, 0])"),
       R"(object "corredor", field "quaternion": a rotation's 4 numbers have length 1, found [0,0,0,0])"},
      {object(R"("quaternion": [0, 0, 0, 2])"), R"(object "corredor", field "quaternion": expected -1 to 1, found 2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(error(c.doc), (dir / "scene.json").string() + ": " + c.expected);

  // Within range: a mirrored scale, a colour past opaque, a turned quaternion.
  auto s = build(R"({"objects": [{"name": "a", "scale": [-1, 1, 1], "quaternion": [0, 0.7071068, 0, 0.7071068],
    "components": [{"type": "Image", "color": [1, 1, 1, 2]}, {"type": "CapsuleCollider", "radius": 0.4}]}]})");
  EXPECT_EQ(s->findPath("a")->localScale(), glm::vec3(-1, 1, 1));

  // A clip library's keys are the engine's numbers too.
  testing_support::writeFile(dir / "animations/voo.json", R"({"clips": {"planar": {"tracks": [
    {"part": "asa", "keys": [{"t": 0, "pos": [0, 1e9, 0]}]}]}}})");
  EXPECT_EQ(error(R"({"objects": [{"name": "ave", "children": [{"name": "asa"}],
    "components": [{"type": "Animation", "library": "voo"}]}]})"),
            (dir / "animations/voo.json").string() +
                R"(: component "clip planar", field "pos": expected -100000 to 100000, found 1000000000.0)");
}

// A file with no "${...}" is used as read rather than copied by substitution: its templates
// serve as a substituted file's do, and its values still count toward the scene's bound.
TEST_F(LoaderTest, AnIncludedFileWithoutVariablesServesAsReadAndStillCounts) {
  testing_support::writeFile(dir / "plain.json",
                             R"({"templates": [{"name": "peca", "children": [{"name": "parte"}]}]})");
  testing_support::writeFile(dir / "vars.json", R"({"templates": [{"name": "placa", "tag": "${cor}"}]})");
  auto s = build(R"({"vars": {"cor": "Azul"},
                     "include": [{"file": "plain.json", "prefix": "p."}, "vars.json"],
                     "objects": [{"use": "p.peca", "name": "a"}, {"use": "placa", "name": "b"}]})");
  ASSERT_NE(s->findPath("a/parte"), nullptr);
  EXPECT_EQ(s->findPath("b")->tag, "Azul");

  json big = {{"about", json::array()}, {"templates", json::array()}};
  for (int i = 0; i < 400000; ++i) big["about"].push_back(0);
  testing_support::writeFile(dir / "big.json", big.dump());
  json scene = {{"include", json::array()}, {"objects", json::array()}};
  for (int i = 0; i < 11; ++i) scene["include"].push_back({{"file", "big.json"}, {"prefix", std::to_string(i) + "."}});
  EXPECT_EQ(error(scene.dump()),
            (dir / "big.json").string() +
                ": the scene is made of more than 4000000 values (its files, variables and template copies together)");
}

// A scene built again (a restart) uses the files as they were read for it; a different scene
// gets none of the previous one's files, which go before it is built (so that the two are
// never held at once): it reads what is on disk now.
TEST_F(LoaderTest, AScenesFilesAreKeptForItsRestartAndGoBeforeAnotherSceneIsBuilt) {
  eng::SceneLoader l(dir.string());
  const json doc = json::parse(R"({"include": ["tags.json"], "objects": [{"use": "placa", "name": "p"}]})");
  auto tagOf = [&](const std::string& scene) {
    return l.build(scene, doc, "doc.json", json::object(), 0)->findPath("p")->tag;
  };
  testing_support::writeFile(dir / "tags.json", R"({"templates": [{"name": "placa", "tag": "antes"}]})");
  EXPECT_EQ(tagOf("a"), "antes");
  testing_support::writeFile(dir / "tags.json", R"({"templates": [{"name": "placa", "tag": "depois"}]})");
  EXPECT_EQ(tagOf("a"), "antes") << "a restart reads the files kept from its last build";
  EXPECT_EQ(tagOf("b"), "depois") << "another scene reads the file again";
  EXPECT_EQ(tagOf("b"), "depois");
}

// A reference finds, through the loader's index, what a search of the scene finds: the first
// root of the name under which the whole path is there, and the first child of each name.
TEST_F(LoaderTest, ReferencesFindWhatTheScenesPathSearchFinds) {
  const char* paths[] = {"a", "a/b", "a/b/c", "a/e", "r"};
  json targets = json::array();
  for (const char* p : paths) targets.push_back(p);
  json doc = {{"objects",
               {{{"name", "a"}, {"children", {{{"name", "b"}}}}},
                {{"name", "a"},
                 {"children", {{{"name", "b"}, {"children", {{{"name", "c"}}}}}, {{"name", "b"}}, {{"name", "e"}}}}},
                {{"name", "r"}, {"components", {{{"type", "Probe"}, {"targets", targets}}}}}}}};
  auto s = build(doc.dump());
  auto* p = s->findPath("r")->get<Probe>();
  for (size_t i = 0; i < std::size(paths); ++i) {
    EXPECT_EQ(p->targets[i].get(), s->findPath(paths[i])) << paths[i];
    EXPECT_NE(p->targets[i].get(), nullptr) << paths[i];
  }
  EXPECT_NE(p->targets[2].get()->parent(), s->findPath("a/b")) << "found under the second a";
  // Not there under any root's first b: refused, as the search finds nothing.
  doc["objects"][2]["components"][0]["targets"] = {"a/b/x"};
  EXPECT_NE(error(doc.dump()).find(R"(field "targets": no object at "a/b/x")"), std::string::npos);
}

// Clip libraries are checked key by key, their tracks against the parts of the object that
// uses them; a template's animation is finished before the template is copied, so every copy
// has the clips.
TEST_F(LoaderTest, ClipLibrariesAreCheckedAndCopiesOfATemplateCarryItsClips) {
  const std::string lib = (dir / "animations/voo.json").string();
  const std::string use = R"({"templates": [{"name": "ave", "children": [{"name": "asa"}],
    "components": [{"type": "Animation", "library": "voo", "defaultClip": "planar"}]}],
    "objects": [{"use": "ave", "name": "a1"}, {"use": "ave", "name": "a2"}]})";
  testing_support::writeFile(lib, R"({"clips": {"planar": {"length": 1, "loop": true,
    "tracks": [{"part": "asa", "keys": [{"t": 0, "rot": [0, 0, 10]}, {"t": 1, "rot": [0, 0, -10]}]}]}}})");
  auto s = build(use);
  for (const char* copy : {"a1", "a2"}) {
    auto* a = s->findPath(copy)->get<eng::Animation>();
    EXPECT_TRUE(a->hasClip("planar")) << copy;
    EXPECT_EQ(a->current(), "planar") << copy;
  }
  struct Case {
    const char* library;
    std::string expected;  // the message
  };
  const Case cases[] = {
      {R"({"clips": {"planar": 5}})",
       lib + R"(: component "clip planar": a clip is an object {"length", "loop", "tracks"}, found 5)"},
      {R"({"clips": {"planar": null}})",
       lib + R"(: component "clip planar": a clip is an object {"length", "loop", "tracks"}, found null)"},
      {R"({"clips": {"planar": {"lenght": 1}}})",
       lib + R"(: component "clip planar": unknown key "lenght" in a clip (length, loop, tracks))"},
      {R"({"clips": {"planar": {"length": 0}}})",
       lib + R"(: component "clip planar", field "length": expected 0.001 to 3600, found 0)"},
      {R"({"clips": {}, "clip": {}})", lib + R"(: unknown key "clip" in a clip library (clips, about))"},
      {R"({"clips": {"planar": {"tracks": [{"keys": [{"t": 0, "rotation": [0, 0, 1]}]}]}}})",
       lib + R"(: component "clip planar": unknown key "rotation" in a key (t, pos, rot, scale))"},
      {R"({"clips": {"planar": {"tracks": [{"part": "cauda", "keys": []}]}}})",
       (dir / "scene.json").string() +
           R"(: object "ave", component "Animation", field "library": clip "planar" of animations/voo.json poses "cauda", which object "ave" does not have)"},
  };
  for (const Case& c : cases) {
    testing_support::writeFile(lib, c.library);
    EXPECT_EQ(error(use), c.expected);
  }
}

}  // namespace
