// The track's classes as the scene data names them: every editor-set field by its name.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/loader.hpp"
#include "track/giroRODA.hpp"
#include "track/instanciarPLANO.hpp"
#include "track/manga.hpp"
#include "track/placaACAI.hpp"
#include "track/tiro.hpp"
#include "track_fixture.hpp"

namespace {

// Builds one scene holding the track's components, then reads back a sample of their fields. For
// the fields not read back, the test asks only that the build does not throw.
TEST(TrackSceneData, EveryEditorSetFieldBindsByItsName) {
  // Must come before the build: the document mixes engine components such as BoxCollider with the
  // track's own, and this registers both sets.
  track_test::registerTrack();
  // Not passed to the loader, but kept alive through the build because behaviours may ask for the
  // engine while a scene is made.
  eng::Engine e;
  nlohmann::json doc = R"({
    "templates": [{"name": "fx"}, {"name": "seg"}],
    "objects": [
      {"name": "a", "components": [{"type": "obstaculoALTO", "atv": false}, {"type": "obstaculoBAIXO", "atv": true}]},
      {"name": "placa", "children": [{"name": "pivo"}], "components": [
        {"type": "placaAÇAÍ", "atv": true, "tempo": 0, "dir": true, "pivo": "./pivo", "obj": "fx"}]},
      {"name": "u", "components": [{"type": "urubo", "tempo": 0}]},
      {"name": "item", "children": [{"name": "m"}, {"name": "c"}, {"name": "l"}, {"name": "p"}], "components": [
        {"type": "manga", "rotacao": 90, "obj": [null, "fx", "fx", "fx", "fx"], "objManga": "./m",
         "objCelular": "./c", "objLatinha": "./l", "objPilula": "./p"}]},
      {"name": "s", "components": [
        {"type": "instanciarPLANO", "tempo": 0,
         "obstaculo": ["seg", "seg", "seg", "seg", "seg", "seg", "seg", "seg", "seg", "seg", "fx"]},
        {"type": "instanciarObj", "tempo": 0, "obstaculo": "seg"},
        {"type": "tiro", "limit": 2, "temp_inicial": 0.5, "objeto": "fx"},
        {"type": "inst_nuvem", "nuvens": [null, ".", ".", "."], "tempo1": 1, "tempo2": 2, "tempo3": 3},
        {"type": "nuvem"}]},
      {"name": "m", "components": [
        {"type": "BoxCollider"}, {"type": "RigidBody"}, {"type": "ParticleEmitter"},
        {"type": "andando"}, {"type": "andando2"}, {"type": "andando3", "tempo": 2}, {"type": "andando4", "vel": 1},
        {"type": "deslocar", "vel": 2}, {"type": "giro", "giroo": 30}, {"type": "giroBURACO", "colisao": ".", "vel": 4},
        {"type": "giroRODA", "colisao": ".", "rb": ".", "atv": true}, {"type": "gravidade", "delay": 1, "peso": 3},
        {"type": "autoDESTROY", "tempo": 0}, {"type": "autoDESTROYdano", "tempo": 0},
        {"type": "explosao", "seg": "a"}, {"type": "rastro", "lol": "."}, {"type": "barco_nav", "tempo": 0}]}
    ]})"_json;
  eng::SceneLoader loader(".");
  auto s = loader.build("trecho", doc, "trecho.json", nlohmann::json::object(), 0);
  auto* p = s->findPath("placa")->get<track::placaACAI>();
  // A path starting with "./" is resolved from the object that holds the component, so "./pivo" on
  // placa gives placa/pivo.
  EXPECT_EQ(p->pivo.get(), s->findPath("placa/pivo"));
  EXPECT_TRUE(p->dir);
  EXPECT_EQ(eng::Registry::instance().nameOf<track::placaACAI>(), "placaAÇAÍ") << "the game's own spelling";
  auto* m = s->findPath("item")->get<track::manga>();
  EXPECT_FLOAT_EQ(m->rotacao, 90);
  // The null in the list keeps its place: five entries stay five, with element 0 empty and the
  // "fx" templates at 1 to 4.
  EXPECT_EQ(m->obj.size(), 5u);
  EXPECT_FALSE(m->obj[0]);
  EXPECT_EQ(m->objLatinha.get(), s->findPath("item/l"));
  // Ten "seg" entries fill indices 0 to 9 and "fx" takes index 10, the closing segment's place.
  EXPECT_EQ(s->findPath("s")->get<track::instanciarPLANO>()->obstaculo.size(), 11u);
  EXPECT_FLOAT_EQ(s->findPath("s")->get<track::tiro>()->temp_inicial, 0.5f);
  auto* r = s->findPath("m")->get<track::giroRODA>();
  // "." means the holding object itself, and a field typed as a component receives that object's
  // component, here its RigidBody.
  EXPECT_EQ(r->rb.get(), s->findPath("m")->get<eng::RigidBody>());
  EXPECT_TRUE(r->atv);
}

// The template "seg" exists, so the list's length is what is wrong: two entries fill only indices
// 0 and 1, and the refusal must come from the build, before any frame runs.
TEST(TrackSceneData, ASpawnerWithoutItsClosingSegmentIsRefused) {
  track_test::registerTrack();
  eng::Engine e;
  nlohmann::json doc = R"({"templates": [{"name": "seg"}],
    "objects": [{"name": "s", "components": [{"type": "instanciarPLANO", "obstaculo": ["seg", "seg"]}]}]})"_json;
  eng::SceneLoader loader(".");
  EXPECT_THROW(loader.build("trecho", doc, "trecho.json", nlohmann::json::object(), 0), eng::DataError);
}

}  // namespace
