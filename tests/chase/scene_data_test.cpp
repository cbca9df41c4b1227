// The snake chase's classes as the scene data names them: every editor-set field by its name,
// the striking snakes as templates that bring their own caught figure, and what is refused.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "chase/cobra_atacando.hpp"
#include "chase/corpo_cobra.hpp"
#include "chase/instaciar_ulmacobra.hpp"
#include "chase/register.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/loader.hpp"

namespace {

using nlohmann::json;

// Loads a small scene document built in memory and checks what the chase components hold
// afterwards. chaseDocument makes a complete document and build turns it into a scene. One test
// puts that scene into an engine and compares fields with the objects they should point at; the
// other spoils a fresh document and expects building to throw. The spoiling edits reach entries by
// array index, so the order of templates, objects and components here must stay in step with them.
// Component types must be registered before build, because the document names them as text.
json chaseDocument() {
  json templates = json::array();
  for (int n = 1; n <= 3; ++n) {
    templates.push_back({{"name", "ind_cobra" + std::to_string(n)}});
    // Each round pushes the ind_cobra template first, so cobra1 sits at index 1 of the templates.
    // dir is 4 - n, giving 3, 2 and 1 for cobra1 to cobra3, so the value tells which template a
    // copy came from.
    templates.push_back(
        {{"name", "cobra" + std::to_string(n)},
         {"components",
          {{{"type", "Animation"}},
           {{"type", "cobra_atacando"}, {"tempo", 0}, {"anim", "."}, {"morto", "./morto"}, {"dir", 4 - n}}}},
         {"children", {{{"name", "morto"}, {"active", false}}}}});
  }
  json body = {{"type", "corpo_cobra"}, {"anim2", "./cabeca"}, {"tempo2", 0},
               {"pos_2", "pos_2"},      {"intervalo", 4},      {"fase_final2", false}};
  for (int n = 1; n <= 3; ++n) {
    body["cobra" + std::to_string(n)] = "cobra" + std::to_string(n);
    body["ind_cobra" + std::to_string(n)] = "ind_cobra" + std::to_string(n);
  }
  // The refusal cases count on corpo being at index 2 and diretor at index 6, with body second in
  // corpo's components, after its Animation.
  json objects = {
      {{"name", "player"}, {"tag", "Player"}},
      {{"name", "pos_2"}, {"position", {0, 0, 20}}},
      {{"name", "corpo"},
       {"components", {{{"type", "Animation"}}, body}},
       {"children", {{{"name", "cabeca"}, {"components", {{{"type", "Animation"}}}}}}}},
      {{"name", "ulmacobra"}, {"active", false}},
      {{"name", "boto"}},
      {{"name", "boto_homem"}, {"active", false}},
      {{"name", "diretor"},
       {"components",
        {{{"type", "instaciar_ulmacobra"},
          {"tempo", 0},
          {"limite", 5},
          {"cobra", "ulmacobra"},
          {"boto_homem", "boto_homem"},
          {"boto_peixe", "boto"}}}}},
  };
  return {{"templates", templates}, {"objects", objects}};
}

std::unique_ptr<eng::Scene> build(const json& doc) {
  eng::SceneLoader loader(".");
  return loader.build("fase12_1", doc, "fase12_1.json", json::object(), 0);
}

TEST(ChaseSceneData, EveryEditorSetFieldBindsByItsName) {
  eng::registerEngineComponents();
  chase::registerBehaviours(eng::Registry::instance());
  eng::Engine e;
  e.setScene(build(chaseDocument()));
  auto& s = e.scene();
  auto* body = s.findPath("corpo")->get<chase::corpo_cobra>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->anim2.get(), s.findPath("corpo/cabeca")->get<eng::Animation>());
  EXPECT_EQ(body->pos_2.get(), s.findPath("pos_2"));
  EXPECT_EQ(body->cobra3.root->name, "cobra3");
  EXPECT_EQ(body->ind_cobra1.root->name, "ind_cobra1");
  EXPECT_EQ(body->intervalo, 4);
  EXPECT_FALSE(body->fase_final2);
  // The document does not set atv_inst, so this value comes from the component itself, before a
  // frame has run.
  EXPECT_TRUE(body->atv_inst) << "armed from the start";

  auto* d = s.findPath("diretor")->get<chase::instaciar_ulmacobra>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->limite, 5);
  EXPECT_EQ(d->cobra.get(), s.findPath("ulmacobra"));
  EXPECT_EQ(d->boto_peixe.get(), s.findPath("boto"));
  EXPECT_EQ(d->boto_homem.get(), s.findPath("boto_homem"));

  // A striking snake made from its template strikes with its own animation and figure.
  eng::Object* copy = s.instantiate(body->cobra1, {0, 0, 43}, glm::quat(0, 0, 0, 0));
  auto* striker = copy->get<chase::cobra_atacando>();
  ASSERT_NE(striker, nullptr);
  EXPECT_EQ(striker->dir, 3);
  // The reference must lead to the copy's own Animation and child, not to those of the template it
  // was made from.
  EXPECT_EQ(striker->anim.get(), copy->get<eng::Animation>());
  EXPECT_EQ(striker->morto.get(), copy->child("morto"));
  // The document sets neither corpo nor personagem, so both are checked only after the components
  // have had a frame to run.
  e.frame(1.0f / 60);
  EXPECT_EQ(striker->corpo.get(), s.findPath("player")) << "the runner found by its tag";
  EXPECT_EQ(d->personagem.get(), s.findPath("player"));
}

TEST(ChaseSceneData, AChaseMissingWhatItNeedsIsRefused) {
  eng::registerEngineComponents();
  chase::registerBehaviours(eng::Registry::instance());
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
  } cases[] = {
      {"a body without its strike position", [](json& d) { d["objects"][2]["components"][1].erase("pos_2"); }},
      {"a body without a striking snake", [](json& d) { d["objects"][2]["components"][1].erase("cobra2"); }},
      {"a striking snake without its caught figure",
       [](json& d) { d["templates"][1]["components"][1].erase("morto"); }},
      {"a director without the giant snake", [](json& d) { d["objects"][6]["components"][0].erase("cobra"); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh document for each case keeps one removal from carrying over and causing the next
    // case's error.
    json doc = chaseDocument();
    k.spoil(doc);
    EXPECT_THROW(build(doc), eng::DataError);
  }
}

}  // namespace
