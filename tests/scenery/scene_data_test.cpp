// The scenery's classes as the scene data names them: every editor-set field by its name.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/loader.hpp"
#include "scenery/luz_som.hpp"
#include "scenery/predio_cerpa.hpp"
#include "scenery/receber_rotacao.hpp"
#include "scenery/register.hpp"

namespace {

// Loads a small inline scene through SceneLoader and checks that the names in the data end up in
// the matching fields of the built components. Object o carries the scenery components next to a
// MeshRenderer and a Light, so that references to its own parts have something to bind to, while b
// is a second object to point at. Registration comes first, since the loader is given only type
// names.
TEST(ScenerySceneData, EveryEditorSetFieldBindsByItsName) {
  eng::registerEngineComponents();
  scenery::registerBehaviours(eng::Registry::instance());
  eng::Engine e;
  nlohmann::json doc = R"({"objects": [
    {"name": "o", "components": [
      {"type": "MeshRenderer"}, {"type": "Light"},
      {"type": "cirene", "lol": ".", "tempo": 0.5}, {"type": "lua"}, {"type": "sol"},
      {"type": "luz_som", "luz": ".", "velocidade": 2, "cor": [1, 0, 0, 1]}, {"type": "brilho"},
      {"type": "predio_cerpa", "cerpa1": ".", "cerpa2": ".", "copo_cheio": "b", "copo_vazio": ".", "tempo": 1,
       "escala_normal": 1.5, "posicao_normal": 3, "posicao_baixa1": 1, "posicao_baixa2": 2, "posicao_baixa3": 4},
      {"type": "fixaposicao_y"}, {"type": "receber_localizacao", "pivo": "b"},
      {"type": "receber_rotacao", "pivo": "b", "corpovivo": null, "corpomorto": "b"}]},
    {"name": "b"}]})"_json;
  eng::SceneLoader loader(".");
  auto s = loader.build("cenario", doc, "cenario.json", nlohmann::json::object(), 0);
  eng::Object* o = s->findPath("o");
  auto* l = o->get<scenery::luz_som>();
  // The "." means o itself, and here it yields o's MeshRenderer rather than the object.
  EXPECT_EQ(l->luz.get(), o->get<eng::MeshRenderer>());
  EXPECT_EQ(l->cor, (eng::Color{1, 0, 0, 1}));
  auto* p = o->get<scenery::predio_cerpa>();
  EXPECT_EQ(p->copo_cheio.get(), s->findPath("b"));
  EXPECT_FLOAT_EQ(p->posicao_baixa3, 4);
  auto* r = o->get<scenery::receber_rotacao>();
  // A null in the data leaves the reference empty, while corpomorto reaches b, which the document
  // lists after o.
  EXPECT_FALSE(r->corpovivo);
  EXPECT_EQ(r->corpomorto.get(), s->findPath("b"));
}

}  // namespace
