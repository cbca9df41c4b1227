// The clip libraries under data/animations: every clip the game asks for is there, and each
// runner clip poses every part, so a cross-fade never leaves a limb in the last clip's pose.

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/loader.hpp"
#include "support/run.hpp"

namespace {

// The library on an object that has the parts its clips pose ("corpo/tronco": a child
// "tronco" of a child "corpo"), as the loader requires.
eng::Animation* load(eng::Engine&, std::unique_ptr<eng::Scene>& keep, const std::string& library,
                     const std::set<std::string>& parts) {
  auto dir = testing_support::tempDir("animlib");
  nlohmann::json a = {{"name", "a"}, {"components", {{{"type", "Animation"}, {"library", library}}}}};
  for (const std::string& part : parts) {
    // Each part's path is walked from the root object again, so `at` never outlives a push into a
    // children array. "corpo/tronco" takes two steps: the slash at 5 gives "corpo" and moves `pos`
    // to 6, then no slash is left, so the end at 12 gives "tronco" and `pos` becomes 13, which
    // ends the loop. The empty part takes no step and stands for the object itself.
    nlohmann::json* at = &a;
    for (size_t pos = 0; !part.empty() && pos <= part.size();) {
      size_t slash = std::min(part.find('/', pos), part.size());
      std::string name = part.substr(pos, slash - pos);
      nlohmann::json& kids = (*at)["children"];
      if (kids.is_null()) kids = nlohmann::json::array();
      // An existing child is reused, so "corpo/tronco" and "corpo/cabeca" hang from one "corpo"
      // instead of two of the same name.
      auto it = std::find_if(kids.begin(), kids.end(), [&](const nlohmann::json& k) { return k["name"] == name; });
      at = it != kids.end() ? &*it : &kids.emplace_back(nlohmann::json{{"name", name}});
      pos = slash + 1;
    }
  }
  testing_support::writeFile(dir / "scene.json", nlohmann::json{{"objects", {a}}}.dump());
  std::filesystem::create_directories(dir / "animations");
  // The loader below is rooted at the temporary folder, so the real library has to be copied in
  // beside the made-up scene.
  std::filesystem::copy_file(std::string(LANERUN_DATA_DIR) + "/animations/" + library + ".json",
                             dir / "animations" / (library + ".json"),
                             std::filesystem::copy_options::overwrite_existing);
  eng::SceneLoader l(dir.string());
  // The scene goes to the caller through `keep`, because the returned pointer is to a component
  // inside it and is good only as long as the scene lives.
  keep = l.buildFile("test", "scene.json", nlohmann::json::object(), 0);
  return keep->findPath("a")->get<eng::Animation>();
}

TEST(AnimationLibraries, HoldEveryClipTheGameNamesWithWellFormedKeys) {
  eng::registerEngineComponents();
  eng::Engine e;
  struct Case {
    std::string library;
    std::vector<std::string> clips;
    std::set<std::string> parts;  // every clip poses all of these
  } cases[] = {
      {"runner",
       {"correndo", "correndo1", "correndo2", "pulando", "direita", "esquerda", "derrapando", "danoBAIXO", "danoALTO",
        "parede", "paredePARADO"},
       {"corpo", "corpo/tronco", "corpo/cabeca", "corpo/bracoE", "corpo/bracoD", "corpo/pernaE", "corpo/pernaD"}},
      {"urubu", {"voando", "parado"}, {"asaE", "asaD", "corpo"}},
      {"ui", {"estrela", "derrota"}, {""}},
      {"cobra",
       {"cobra_andando", "cobra_ataque", "cobra_engolindo"},
       {"cabeca", "cabeca/mandibula", "seg1", "seg2", "seg3", "seg4", "seg5", "seg6"}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<eng::Scene> scene;
    eng::Animation* a = load(e, scene, c.library, c.parts);
    for (const auto& name : c.clips) {
      // Stops the test here on a missing clip, since the `at` lookup below would throw.
      ASSERT_TRUE(a->hasClip(name)) << c.library << ": no clip " << name;
      const eng::Clip& clip = a->clips()->at(name);
      EXPECT_GT(clip.length, 0) << name;
      std::set<std::string> posed;
      for (const auto& t : clip.tracks) {
        posed.insert(t.part);
        ASSERT_FALSE(t.keys.empty()) << name << " " << t.part;
        for (size_t i = 0; i < t.keys.size(); ++i) {
          EXPECT_GE(t.keys[i].time, 0) << name << " " << t.part;
          EXPECT_LE(t.keys[i].time, clip.length + 1e-4f) << name << " " << t.part << ": a key after the clip ends";
          // Equal times pass; only a key earlier than the one before it fails.
          if (i > 0) {
            EXPECT_GE(t.keys[i].time, t.keys[i - 1].time) << name << " " << t.part << ": keys out of order";
          }
        }
      }
      // Set equality works both ways: a part left unposed fails, and so does a track for a part
      // not listed in the case.
      EXPECT_EQ(posed, c.parts) << c.library << " " << name;
    }
  }
}

}  // namespace
