// The runner, the swipe field, sofas and the level controller as the scene data names them.

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/loader.hpp"
#include "runner/Sofa.hpp"
#include "runner/deveu.hpp"
#include "runner/estrela.hpp"
#include "runner/fase.hpp"
#include "runner_fixture.hpp"

namespace {

using nlohmann::json;

// Builds a whole level as JSON in memory: the sound templates first, then a canvas with its
// children, then the objects beside it. References between them are plain strings, either a
// template name such as "som3" or a path such as "Canvas/toque", so renaming an object here means
// changing each string that points to it. The order of the objects matters too, because the
// refusal test below reaches the runner and the controller by index.
json levelDocument() {
  // These paths are written before the graphics they point to; the names must match the four
  // "controle" children added to the canvas further down.
  json controls = json::array();
  for (int i = 0; i < 4; ++i) controls.push_back("Canvas/controle" + std::to_string(i));
  json sounds = json::array();
  json templates = json::array();
  // One loop fills both lists so that slot i of the runner's sounds and its template share a name,
  // "som0" to "som6".
  for (int i = 0; i < 7; ++i) {
    sounds.push_back("som" + std::to_string(i));
    templates.push_back({{"name", "som" + std::to_string(i)}, {"components", {{{"type", "AudioSource"}}}}});
  }
  // Makes a canvas child with a rectangle and one graphic. The name is copied into the JSON, so
  // passing the c_str() of a temporary string is fine.
  auto ui = [](const char* name, const char* type) {
    return json{{"name", name}, {"components", {{{"type", "UIRect"}}, {{"type", type}}}}};
  };
  json canvas = {{"name", "Canvas"}, {"children", json::array()}};
  // A reference into canvas, not a copy: what is pushed here lands in the canvas document itself.
  auto& kids = canvas["children"];
  kids.push_back(
      {{"name", "toque"}, {"components", {{{"type", "UIRect"}}, {{"type", "Image"}}, {{"type", "FixedTouchField"}}}}});
  for (const char* n : {"imagem", "loading", "vitoria", "derrota", "aviso_boto"}) kids.push_back(ui(n, "Image"));
  for (const char* n : {"texto", "texto_aviso_boto"}) kids.push_back(ui(n, "Text"));
  for (int i = 0; i < 4; ++i) kids.push_back(ui(("controle" + std::to_string(i)).c_str(), "Image"));
  kids.push_back(ui("vida", "RawImage"));
  for (const char* n : {"reiniciar", "continuar"})
    kids.push_back({{"name", n}, {"components", {{{"type", "UIRect"}}, {{"type", "Image"}}, {{"type", "Button"}}}}});
  // The "." in "imagem" points to the star's own object, so the field binds to the RawImage listed
  // beside it.
  for (int i = 1; i <= 3; ++i)
    kids.push_back({{"name", "estrela" + std::to_string(i)},
                    {"components",
                     {{{"type", "RawImage"}},
                      {{"type", "Animation"}},
                      {{"type", "estrela"}, {"cor", {1, 1, 0, 1}}, {"imagem", "."}}}}});
  kids.push_back(
      {{"name", "deveu"},
       {"components",
        {{{"type", "Text"}}, {{"type", "Animation"}}, {{"type", "deveu"}, {"cor", {1, 0, 0, 1}}, {"texto", "."}}}}});

  json objects = json::array();
  // This copies the canvas, so every child has to be in place by now; a later push to kids would
  // not reach the level.
  objects.push_back(canvas);
  // The points stand one unit apart from x = -2 to x = 1, which puts "ponto2", the runner's
  // starting lane, at x = 0.
  for (int i = 0; i <= 3; ++i) objects.push_back({{"name", "ponto" + std::to_string(i)}, {"position", {i - 2, 0, 0}}});
  objects.push_back({{"name", "player"},
                     {"components",
                      {{{"type", "Animation"}},
                       {{"type", "player"},
                        {"seta", "Canvas/toque"},
                        {"tipo_FASE_3corredores", true},
                        {"atv_biba", true},
                        {"fase_final", false},
                        {"objSOM", sounds},
                        {"pontos", {"ponto0", "ponto1", "ponto2", "ponto3"}}}}}});
  objects.push_back({{"name", "sofa"}, {"position", {0, 0, 30}}, {"components", {{{"type", "Sofa"}}}}});
  objects.push_back({{"name", "cam1"}});
  objects.push_back({{"name", "cam2"}});
  objects.push_back({{"name", "musica"}, {"components", {{{"type", "AudioSource"}}}}});
  // Some paths appear twice for fields of different types: "Canvas/continuar" serves
  // botaoCONTINUAR as a Button and imagemBOTAO2 as an Image. The names vida1 to vida3 match no
  // object in this document; the binding test reads vida2 back as a name.
  objects.push_back({{"name", "controlador"},
                     {"components",
                      {{{"type", "AudioSource"}},
                       {{"type", "fase"},
                        {"FASE", "ICOARACI"},
                        {"imagem", "Canvas/imagem"},
                        {"loading", "Canvas/loading"},
                        {"cor", {0, 0, 0, 1}},
                        {"texto", "Canvas/texto"},
                        {"objetivo", 25},
                        {"cam1", "cam1"},
                        {"cam2", "cam2"},
                        {"corVITORIA", {1, 1, 1, 0}},
                        {"corDERROTA", {1, 1, 1, 0}},
                        {"corTEXTO1", {1, 1, 0, 1}},
                        {"corTEXTO2", {0, 1, 1, 1}},
                        {"corTEXTO3", {1, 0, 1, 1}},
                        {"corTEXTO4", {0, 1, 0, 1}},
                        {"corVIDA", {1, 1, 1, 0}},
                        {"vitoria", "Canvas/vitoria"},
                        {"derrota", "Canvas/derrota"},
                        {"tempoVITORIA", 0},
                        {"estrela1", "Canvas/estrela1"},
                        {"estrela2", "Canvas/estrela2"},
                        {"estrela3", "Canvas/estrela3"},
                        {"corBOTOES", {1, 1, 1, 0}},
                        {"botaoREINICIAR", "Canvas/reiniciar"},
                        {"botaoCONTINUAR", "Canvas/continuar"},
                        {"imagemBOTAO", "Canvas/reiniciar"},
                        {"imagemBOTAO2", "Canvas/continuar"},
                        {"tempo2", 0},
                        {"tempo3", 0},
                        {"deveu", "Canvas/deveu"},
                        {"vida", "Canvas/vida"},
                        {"vida1", "vida1"},
                        {"vida2", "vida2"},
                        {"vida3", "vida3"},
                        {"botoes_de_controle", controls},
                        {"musica", "musica"},
                        {"fase_final", false},
                        {"num_fase1", false},
                        {"fase_negao", "fase01_1"},
                        {"fase_doida", "fase01_2"},
                        {"fase_biba", "fase01_3"},
                        {"fase_malaco", "fase01_4"},
                        {"ultima_fase", false},
                        {"cor_aviso_boto", {1, 1, 1, 0}},
                        {"cor_aviso_boto2", {1, 1, 1, 0}},
                        {"aviso_boto", "Canvas/aviso_boto"},
                        {"texto_aviso_boto", "Canvas/texto_aviso_boto"}}}}});
  return {{"templates", templates}, {"objects", objects}};
}

// Both tests load through here. A document the loader refuses surfaces as an exception from this
// call, before any engine holds the scene.
std::unique_ptr<eng::Scene> build(const json& doc) {
  eng::SceneLoader loader(".");
  return loader.build("fase01_2", doc, "test.json", json::object(), 0);
}

// Loads the complete document and compares bound fields with the objects and components found by
// path, then runs one frame to show that the bound level works.
TEST(RunnerSceneData, ALevelDocumentBindsEveryFieldByName) {
  // The component types have to be registered before the build, since the document gives them only
  // as type names.
  runner_test::registerRunner();
  // The runner's lane and lives are global state, so they are reset to keep earlier tests from
  // affecting the checks at the end.
  state::resetAll();
  eng::Engine e;
  e.setScene(build(levelDocument()));
  auto& s = e.scene();
  auto* p = s.findPath("player")->get<runner::player>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->seta.get(), s.findPath("Canvas/toque")->get<runner::FixedTouchField>());
  EXPECT_TRUE(p->tipo_FASE_3corredores);
  EXPECT_TRUE(p->atv_biba);
  // An ASSERT rather than an EXPECT, because the next line indexes slot 6 and must not run on a
  // shorter list.
  ASSERT_EQ(p->objSOM.size(), 7u);
  EXPECT_EQ(p->objSOM[6].root->name, "som6");
  ASSERT_EQ(p->pontos.size(), 4u);
  EXPECT_EQ(p->pontos[3].get(), s.findPath("ponto3"));
  EXPECT_NE(s.findPath("sofa")->get<runner::Sofa>(), nullptr);

  auto* c = s.findPath("controlador")->get<runner::fase>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->FASE, "ICOARACI");
  EXPECT_EQ(c->objetivo, 25);
  // The four text colours in the document all differ, so a mix-up between those fields would show
  // here. The extra parentheses keep the macro from splitting the colour at its commas.
  EXPECT_EQ(c->corTEXTO3, (eng::Color{1, 0, 1, 1}));
  EXPECT_EQ(c->botaoCONTINUAR.get(), s.findPath("Canvas/continuar")->get<eng::Button>());
  EXPECT_EQ(c->imagemBOTAO2.get(), s.findPath("Canvas/continuar")->get<eng::Image>());
  EXPECT_EQ(c->vida2.name, "vida2");
  EXPECT_EQ(c->botoes_de_controle.size(), 4u);
  EXPECT_EQ(c->fase_malaco, "fase01_4");
  EXPECT_EQ(c->texto_aviso_boto.get(), s.findPath("Canvas/texto_aviso_boto")->get<eng::Text>());
  auto* star = s.findPath("Canvas/estrela2")->get<runner::estrela>();
  EXPECT_EQ(star->imagem.get(), s.findPath("Canvas/estrela2")->get<eng::RawImage>());
  EXPECT_EQ(s.findPath("Canvas/deveu")->get<runner::deveu>()->cor, (eng::Color{1, 0, 0, 1}));

  // It runs: the controller binds its buttons and the runner takes its lane.
  e.frame(0.02f);
  EXPECT_EQ(c->botaoREINICIAR->listenerCount(), 1u);
  // Lane 2 is the middle one of lanes 1 to 3.
  EXPECT_EQ(state::player::posicao, 2);
  EXPECT_EQ(state::player::vida, 3);
}

// Removes one required piece at a time from a level that otherwise loads, as the test above shows,
// and expects the build itself to throw.
TEST(RunnerSceneData, ALevelMissingWhatTheRunnerNeedsIsRefused) {
  runner_test::registerRunner();
  eng::Engine e;
  struct Case {
    const char* what;
    // Edits the document in place. Objects are reached by index: the canvas is 0 and the points 1
    // to 4, so the runner is 5 and the controller 10. In both, component 1 is the behaviour. An
    // object inserted ahead of them shifts these numbers.
    std::function<void(json&)> spoil;
  } cases[] = {
      {"no swipe field", [](json& d) { d["objects"][5]["components"][1].erase("seta"); }},
      {"six sounds", [](json& d) { d["objects"][5]["components"][1]["objSOM"].erase(6); }},
      {"two lane points",
       [](json& d) {
         d["objects"][5]["components"][1]["pontos"] = {"ponto0", "ponto1"};
       }},
      {"three control graphics", [](json& d) { d["objects"][10]["components"][1]["botoes_de_controle"].erase(3); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh document for each case, so that the damage from one does not carry over and cause
    // the next one's throw.
    json doc = levelDocument();
    k.spoil(doc);
    EXPECT_THROW(build(doc), eng::DataError);
  }
}

}  // namespace
