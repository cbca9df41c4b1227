// The endings' classes as the scene data names them: every editor-set field by its name, and
// what is refused.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "endings/cobra.hpp"
#include "endings/final.hpp"
#include "endings/personagem_final.hpp"
#include "endings/register.hpp"
#include "endings/subindo_ancora.hpp"
#include "endings/texto_final.hpp"
#include "endings/zeramento.hpp"
#include "endings/zeramento_barco.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/loader.hpp"

namespace {

using nlohmann::json;

// Numbers the names from 0: list("peca", 3) gives peca0, peca1 and peca2, so an entry's index in a
// list equals the number of the object it names. A count above what endingsDocument() creates (18
// peca, 3 cam) would name objects the document does not have.
json list(const std::string& prefix, int n) {
  // Starting from an explicit array keeps a count of 0 an empty list; a default json would be
  // null.
  json l = json::array();
  for (int i = 0; i < n; ++i) l.push_back(prefix + std::to_string(i));
  return l;
}

// Every ending behaviour in one document, on objects named after them.
json endingsDocument() {
  json objects = {
      {{"name", "Canvas"},
       {"children",
        {{{"name", "carregando"}, {"components", {{{"type", "UIRect"}}, {{"type", "Image"}}}}},
         {{"name", "foto"}, {"components", {{{"type", "UIRect"}}, {{"type", "RawImage"}}}}},
         {{"name", "titulo"}, {"components", {{{"type", "UIRect"}}, {{"type", "Text"}}}}},
         {{"name", "texto"}, {"components", {{{"type", "UIRect"}}, {{"type", "Text"}}}}}}}},
      {{"name", "musica"}, {"components", {{{"type", "AudioSource"}}}}},
  };
  // One set of pieces serves the cobra, the closing screen and the showcase, so their lists
  // overlap. That does no harm here because the tests build the scene and run no frames. The
  // showcase has the longest list and sets the count of 18.
  for (int i = 0; i < 18; ++i) objects.push_back({{"name", "peca" + std::to_string(i)}});
  for (int i = 0; i < 3; ++i) objects.push_back({{"name", "cam" + std::to_string(i)}});
  // Plain targets for the leap and the anchor. The name "cobra" is taken by one of them, so the
  // cobra behaviour sits on "cobra_diretor".
  for (const char* n : {"cobra", "corpo", "corpo_subindo", "ancora", "corda"}) objects.push_back({{"name", n}});
  // The three fields that the cobra, leap, anchor and boat entries have in common, merged into
  // each with update(). The closing screen and the showcase spell out their own, since their sets
  // differ.
  const json cover = {{"musica", "musica"}, {"cor", {0, 0, 0, 1}}, {"carregando", "Canvas/carregando"}};
  // A list, not a json: `{one}` given to a json is the one itself for clang and an array for GCC.
  auto on = [&](const char* name, std::initializer_list<json> components) {
    // Inside the lambda this name hides the list() function above.
    json list = json::array();
    for (const json& c : components) list.push_back(c);
    objects.push_back({{"name", name}, {"components", list}});
  };
  // "som_estouro" names an entry of the templates array, not a scene object; "obj" names scene
  // objects.
  json cobra = {{"type", "cobra"},          {"tempo", 0},     {"delay", 4}, {"obj", list("peca", 3)},
                {"som_estouro", "estouro"}, {"atv_som", true}};
  cobra.update(cover);
  on("cobra_diretor", {cobra});
  json leap = {
      {"type", "personagem_final"}, {"tempo", 0},    {"anim", "."}, {"cobra", "cobra"}, {"som_estouro", "estouro"},
      {"mergulhando", "mergulho"},  {"pulo", "pulo"}};
  leap.update(cover);
  // The behaviour goes last in the component list, because the refusal test spoils an object's
  // last component. The "." in "anim" means this same object, so the Animation has to be on it
  // too.
  on("personagem_final", {{{"type", "Animation"}}, leap});
  json anchor = {{"type", "subindo_ancora"}, {"tempo", 0},       {"corpo", "corpo"}, {"corpo_subindo", "corpo_subindo"},
                 {"ancora", "ancora"},       {"corda", "corda"}, {"vel", 1.5},       {"atv", false}};
  anchor.update(cover);
  on("subindo_ancora", {anchor});
  json boat = {{"type", "zeramento_barco"}, {"tempo", 0}};
  boat.update(cover);
  on("zeramento_barco", {boat});
  on("zeramento", {{{"type", "zeramento"},
                    {"personagens", list("peca", 2)},
                    {"textos", list("peca", 4)},
                    {"cor", {1, 1, 1, 1}},
                    {"imagem", "Canvas/carregando"},
                    {"tempo", 0},
                    {"musica", "musica"}}});
  on("texto_final", {{{"type", "texto_final"}, {"texto", "Canvas/texto"}, {"cor", {1, 1, 1, 0}}, {"tempo", 0}}});
  on("final", {{{"type", "final"},
                {"musica", "musica"},
                {"cor", {0, 0, 0, 1}},
                {"carregando", "Canvas/carregando"},
                {"titulo", "Canvas/titulo"},
                {"texto", "Canvas/texto"},
                {"fases", list("peca", 18)},
                {"cam", list("cam", 3)},
                {"foto", "Canvas/foto"},
                {"cor_foto", {1, 1, 1, 0}}}});
  // The diving template is called "mergulho" while the field is "mergulhando", so a correct
  // binding must have come from the value in the data and not from the field's own name.
  json templates = json::array();
  for (const char* n : {"estouro", "mergulho", "pulo"})
    templates.push_back({{"name", n}, {"components", {{{"type", "AudioSource"}, {"playOnAwake", true}}}}});
  return {{"templates", templates}, {"objects", objects}};
}

// Builds from the json in memory. A refusal leaves as an exception, and on success the caller must
// keep the returned scene for as long as it uses raw pointers into it.
std::unique_ptr<eng::Scene> build(const json& doc) {
  eng::SceneLoader loader(".");
  return loader.build("final2_1", doc, "final2_1.json", json::object(), 0);
}

class EndingsSceneData : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerEngineComponents();
    endings::registerBehaviours(eng::Registry::instance());
  }
};

// Compares references by identity with objects found by path, so a field bound to another object
// of the same type would fail.
TEST_F(EndingsSceneData, EveryEditorSetFieldBindsByItsName) {
  auto s = build(endingsDocument());
  auto obj = [&](const char* path) { return s->findPath(path); };
  eng::AudioSource* music = obj("musica")->get<eng::AudioSource>();
  // The component is an Image but is looked up as eng::Graphic, the type through which the picture
  // fields are compared below.
  eng::Graphic* cover = obj("Canvas/carregando")->get<eng::Graphic>();

  auto* c = obj("cobra_diretor")->get<endings::cobra>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->delay, 4);
  // A fatal check, since the next line indexes the third element and a shorter list would be read
  // past its end.
  ASSERT_EQ(c->obj.size(), 3u);
  EXPECT_EQ(c->obj[2].get(), obj("peca2"));
  EXPECT_EQ(c->som_estouro.root->name, "estouro");
  EXPECT_EQ(c->musica.get(), music);
  EXPECT_EQ(c->carregando.get(), cover);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(c->cor, (eng::Color{0, 0, 0, 1}));

  // Checks the leap's own fields; the shared cover fields are checked on the cobra above.
  auto* p = obj("personagem_final")->get<endings::personagem_final>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->anim.get(), obj("personagem_final")->get<eng::Animation>());
  EXPECT_EQ(p->cobra.get(), obj("cobra"));
  EXPECT_EQ(p->mergulhando.root->name, "mergulho");
  EXPECT_EQ(p->pulo.root->name, "pulo");
  EXPECT_EQ(p->som_estouro.root->name, "estouro");

  auto* a = obj("subindo_ancora")->get<endings::subindo_ancora>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->corpo.get(), obj("corpo"));
  EXPECT_EQ(a->corpo_subindo.get(), obj("corpo_subindo"));
  EXPECT_EQ(a->ancora.get(), obj("ancora"));
  EXPECT_EQ(a->corda.get(), obj("corda"));
  EXPECT_FLOAT_EQ(a->vel, 1.5f);

  EXPECT_EQ(obj("zeramento_barco")->get<endings::zeramento_barco>()->carregando.get(), cover);

  auto* z = obj("zeramento")->get<endings::zeramento>();
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->personagens.size(), 2u);
  EXPECT_EQ(z->textos[3].get(), obj("peca3"));
  // The closing screen reaches through "imagem" the same picture that the other endings call
  // "carregando".
  EXPECT_EQ(z->imagem.get(), cover);
  EXPECT_EQ(z->musica.get(), music);

  auto* t = obj("texto_final")->get<endings::texto_final>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->texto.get(), obj("Canvas/texto")->get<eng::Text>());
  EXPECT_EQ(t->cor, (eng::Color{1, 1, 1, 0}));

  auto* f = obj("final")->get<endings::final>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->fases.size(), 18u);
  EXPECT_EQ(f->cam[2].get(), obj("cam2"));
  EXPECT_EQ(f->titulo.get(), obj("Canvas/titulo")->get<eng::Text>());
  EXPECT_EQ(f->foto.get(), obj("Canvas/foto")->get<eng::Graphic>()) << "any UI graphic serves as the photograph";
  EXPECT_EQ(f->cor_foto, (eng::Color{1, 1, 1, 0}));
}

// Each case takes one thing out of a document that the test above builds without error, so the
// refusal comes from that one removal.
TEST_F(EndingsSceneData, AnEndingMissingWhatItNeedsIsRefused) {
  // Returns a reference into the document, so an erase changes the document itself; without the
  // explicit return type the lambda would hand back a copy.
  auto component = [](json& d, const char* object) -> json& {
    for (json& o : d["objects"])
      if (o["name"] == object) return o["components"].back();
    // A mistyped object name ends here. The spoiling runs outside EXPECT_THROW, so this fails the
    // test instead of passing for a refusal.
    throw std::logic_error(object);
  };
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
  } cases[] = {
      {"cobra with two objects", [&](json& d) { component(d, "cobra_diretor")["obj"].erase(2); }},
      {"the leap without its diving sound", [&](json& d) { component(d, "personagem_final").erase("mergulhando"); }},
      {"the anchor without its rope", [&](json& d) { component(d, "subindo_ancora").erase("corda"); }},
      {"the closing screen with three captions", [&](json& d) { component(d, "zeramento")["textos"].erase(3); }},
      {"the closing screen with one figure", [&](json& d) { component(d, "zeramento")["personagens"].erase(1); }},
      {"the showcase with 17 set pieces", [&](json& d) { component(d, "final")["fases"].erase(17); }},
      {"the showcase with two cameras", [&](json& d) { component(d, "final")["cam"].erase(2); }},
      {"a caption without its label", [&](json& d) { component(d, "texto_final").erase("texto"); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh document for each case, so that earlier removals do not add up.
    json doc = endingsDocument();
    k.spoil(doc);
    EXPECT_THROW(build(doc), eng::DataError);
  }
}

}  // namespace
