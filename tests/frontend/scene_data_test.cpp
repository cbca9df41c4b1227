// The front end's behaviours as the scene data names them and their fields.

#include <gtest/gtest.h>

#include <functional>

#include "art/art.hpp"
#include "frontend/ani_sprite.hpp"
#include "frontend/aviso.hpp"
#include "frontend/balao_aviso.hpp"
#include "frontend/botaoFASE.hpp"
#include "frontend/cameraSELECTfase.hpp"
#include "frontend/canvas.hpp"
#include "frontend/chaoSELECT.hpp"
#include "frontend/comecar.hpp"
#include "frontend/selecaoPERSON.hpp"
#include "frontend/selectPERSON.hpp"
#include "frontend/slogan.hpp"
#include "frontend_fixture.hpp"
#include "platform/core/loader.hpp"
#include "state/keys.hpp"

namespace {

using nlohmann::json;

json ui(const std::string& name, const char* type) {
  return {{"name", name}, {"components", {{{"type", "UIRect"}}, {{"type", type}}}}};
}
json withBehaviour(const std::string& name, json components) { return {{"name", name}, {"components", components}}; }

// Every front-end behaviour in one document, each field given once by its scene-data name.
json frontendDocument() {
  json kids = json::array();
  for (const char* n : {"comecar", "faceRULO", "faceKESA", "faceVORLEN", "som", "musica", "voltar", "esquerdo",
                        "direito", "select", "esquerda", "direita", "voltarFASE", "botao"})
    kids.push_back(ui(n, "Button"));
  for (const char* n : {"loading", "carregando", "preto", "slogan", "logo2", "sprite"}) kids.push_back(ui(n, "Image"));
  for (const char* n : {"imgSOM", "imgMUSICA", "raw", "balao"}) kids.push_back(ui(n, "RawImage"));
  for (const char* n : {"negao", "malaco", "doida", "biba", "aviso"}) kids.push_back(ui(n, "Text"));
  json canvas = {{"name", "Canvas"},
                 {"components", {{{"type", "UIRect"}}, {{"type", "canvas"}, {"lol", "."}}}},
                 {"children", kids}};
  auto material = [](float r, const char* picture) { return json{{"color", {r, 0, 0, 1}}, {"picture", picture}}; };
  json objects = json::array({canvas});
  for (const char* n : {"musicaMENU", "musicaSELECT", "musicaFASE"})
    objects.push_back(withBehaviour(n, {{{"type", "AudioSource"}}}));
  objects.push_back({{"name", "rosto"}, {"components", {{{"type", "MeshRenderer"}}}}});
  objects.push_back({{"name", "chao"}, {"components", {{{"type", "chaoSELECT"}}}}});
  objects.push_back({{"name", "camera1"}, {"position", {-3, 0, 0}}});
  objects.push_back({{"name", "camera2"}, {"position", {3, 0, 0}}});
  objects.push_back(withBehaviour(
      "logo",
      {{{"type", "Image"}},
       {{"type", "slogan"}, {"duracao", 3}, {"cor", {1, 1, 1, 0}}, {"imagem2", "Canvas/logo2"}, {"smoth", 2}}}));
  objects.push_back(withBehaviour(
      "notice", {{{"type", "Image"}}, {{"type", "aviso"}, {"duracao", 4}, {"cor", {1, 1, 1, 0.5}}, {"smoth", 1.5}}}));
  objects.push_back(withBehaviour("menu", {{{"type", "AudioSource"}},
                                           {{"type", "começar"},
                                            {"comecar", "Canvas/comecar"},
                                            {"faceRULO", "Canvas/faceRULO"},
                                            {"faceKESA", "Canvas/faceKESA"},
                                            {"faceVORLEN", "Canvas/faceVORLEN"},
                                            {"som", "Canvas/som"},
                                            {"musica", "Canvas/musica"},
                                            {"imgSOM", "Canvas/imgSOM"},
                                            {"texturasSOM", {"seta_baixo", "seta_cima"}},
                                            {"imgMUSICA", "Canvas/imgMUSICA"},
                                            {"texturasMUSICA", {"vida1", "vida3"}},
                                            {"cor", {1, 1, 1, 1}},
                                            {"cor2", {0, 0, 0, 1}},
                                            {"cor3", {1, 1, 1, 0}},
                                            {"loading", "Canvas/loading"},
                                            {"carregando", "Canvas/carregando"},
                                            {"preto", "Canvas/preto"},
                                            {"slogan", "Canvas/slogan"},
                                            {"tempo", 0},
                                            {"SOM_musica", "musicaMENU"},
                                            {"intro", true}}}));
  objects.push_back(withBehaviour("animacao", {{{"type", "ani_sprite"},
                                                {"loading", "Canvas/sprite"},
                                                {"a", "vida1"},
                                                {"b", "vida2"},
                                                {"c", "vida3"},
                                                {"d", "estrela"},
                                                {"e", "capa"},
                                                {"f", "carregando"}}}));
  objects.push_back(withBehaviour("selectPERSON", {{{"type", "AudioSource"}},
                                                   {{"type", "selectPERSON"},
                                                    {"voltar", "Canvas/voltar"},
                                                    {"esquerdo", "Canvas/esquerdo"},
                                                    {"direito", "Canvas/direito"},
                                                    {"select", "Canvas/select"},
                                                    {"cor", {1, 1, 1, 1}},
                                                    {"carregando", "Canvas/carregando"},
                                                    {"loading", "Canvas/loading"},
                                                    {"tempo", 0},
                                                    {"text_negao", "Canvas/negao"},
                                                    {"text_malaco", "Canvas/malaco"},
                                                    {"text_doida", "Canvas/doida"},
                                                    {"text_biba", "Canvas/biba"},
                                                    {"cor_negao", {1, 0, 0, 1}},
                                                    {"cor_malaco", {0, 1, 0, 1}},
                                                    {"cor_doida", {0, 0, 1, 1}},
                                                    {"cor_biba", {1, 1, 0, 1}},
                                                    {"rosto_negao", material(0.1f, "vida1")},
                                                    {"rosto_malaco", material(0.4f, "vida2")},
                                                    {"rosto_doida", material(0.2f, "vida3")},
                                                    {"rosto_biba", material(0.3f, "estrela")},
                                                    {"rosto", "rosto"},
                                                    {"SOM_musica", "musicaSELECT"},
                                                    {"chao", "chao"}}}));
  objects.push_back(withBehaviour("escolha", {{{"type", "selecaoPERSON"},
                                               {"esquerda", "Canvas/esquerda"},
                                               {"direita", "Canvas/direita"},
                                               {"camera1", "camera1"},
                                               {"camera2", "camera2"},
                                               {"tempo", 0.25}}}));
  objects.push_back(withBehaviour("selectFASE", {{{"type", "AudioSource"}},
                                                 {{"type", "cameraSELECTfase"},
                                                  {"cor", {1, 1, 1, 1}},
                                                  {"carregando", "Canvas/carregando"},
                                                  {"loading", "Canvas/loading"},
                                                  {"tempo", 0},
                                                  {"voltar", "Canvas/voltarFASE"},
                                                  {"musica", "musicaFASE"}}}));
  objects.push_back(withBehaviour("nivel", {{{"type", "AudioSource"}},
                                            {{"type", "botaoFASE"},
                                             {"fase", "BOSQUE"},
                                             {"dep_a", "ICOARACI"},
                                             {"dep_b", "VER O PESO"},
                                             {"dep_c", ""},
                                             {"botao", "Canvas/botao"},
                                             {"raw", "Canvas/raw"},
                                             {"atv", false},
                                             {"tempo", 0},
                                             {"fase_negao", "fase06_1"},
                                             {"fase_doida", "fase06_2"},
                                             {"fase_biba", "fase06_3"},
                                             {"fase_malaco", "fase06_4"},
                                             {"bloqueio", true},
                                             {"texturas", {"capa", "vida1", "vida2", "vida3", "estrela"}}}}));
  objects.push_back(withBehaviour("balao_aviso", {{{"type", "balao_aviso"},
                                                   {"cor", {1, 1, 1, 0}},
                                                   {"cor2", {0, 0, 0, 0}},
                                                   {"balao", "Canvas/balao"},
                                                   {"aviso", "Canvas/aviso"}}}));
  return {{"objects", objects}};
}

std::unique_ptr<eng::Scene> build(const json& doc) {
  frontend_test::registerFrontend();
  art::registerAll();
  eng::SceneLoader loader(".");
  return loader.build("selectFASE", doc, "test.json", json::object(), 0);
}

// The index in frontendDocument()'s objects of the object with that name.
size_t objectIndex(const json& doc, const std::string& name) {
  for (size_t i = 0; i < doc["objects"].size(); ++i)
    if (doc["objects"][i]["name"] == name) return i;
  return 0;
}

TEST(FrontendSceneData, EveryBehaviourAndFieldBindsByItsSceneDataName) {
  state::resetAll();
  eng::Engine e;
  e.setScene(build(frontendDocument()));
  auto& s = e.scene();
  auto* menu = s.findPath("menu")->get<frontend::comecar>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->typeName(), "começar");
  EXPECT_EQ(menu->comecar_.get(), s.findPath("Canvas/comecar")->get<eng::Button>());
  EXPECT_EQ(menu->faceVORLEN.get(), s.findPath("Canvas/faceVORLEN")->get<eng::Button>());
  EXPECT_EQ(menu->texturasMUSICA[1].name, "vida3");
  EXPECT_EQ(menu->preto.get(), s.findPath("Canvas/preto")->get<eng::Image>());
  EXPECT_TRUE(menu->intro);
  auto* logo = s.findPath("logo")->get<frontend::slogan>();
  EXPECT_EQ(logo->duracao, 3);
  EXPECT_EQ(logo->imagem2.get(), s.findPath("Canvas/logo2")->get<eng::Image>());
  EXPECT_EQ(s.findPath("notice")->get<frontend::aviso>()->cor.a, 0.5f);
  auto* sprite = s.findPath("animacao")->get<frontend::ani_sprite>();
  EXPECT_EQ(sprite->f.name, "carregando");
  EXPECT_EQ(s.findPath("Canvas")->get<frontend::canvas>()->lol.get(), s.findPath("Canvas")->get<eng::UIRect>());
  auto* select = s.findPath("selectPERSON")->get<frontend::selectPERSON>();
  EXPECT_EQ(select->rosto_malaco, (eng::Material{{0.4f, 0, 0, 1}, {"vida2"}}));
  EXPECT_EQ(select->text_biba.get(), s.findPath("Canvas/biba")->get<eng::Text>());
  EXPECT_EQ(select->chao.get(), s.findPath("chao"));
  EXPECT_EQ(s.findPath("escolha")->get<frontend::selecaoPERSON>()->camera2.get(), s.findPath("camera2"));
  EXPECT_NE(s.findPath("chao")->get<frontend::chaoSELECT>(), nullptr);
  auto* screen = s.findPath("selectFASE")->get<frontend::cameraSELECTfase>();
  EXPECT_EQ(screen->voltar.get(), s.findPath("Canvas/voltarFASE")->get<eng::Button>());
  auto* nivel = s.findPath("nivel")->get<frontend::botaoFASE>();
  EXPECT_EQ(nivel->dep_b, "VER O PESO");
  EXPECT_EQ(nivel->fase_biba, "fase06_3");
  EXPECT_EQ(nivel->texturas.size(), 5u);
  EXPECT_EQ(s.findPath("balao_aviso")->get<frontend::balao_aviso>()->aviso.get(),
            s.findPath("Canvas/aviso")->get<eng::Text>());

  // It runs: the menu and the screens bind their buttons and set their defaults.
  e.frame(0.02f);
  EXPECT_EQ(menu->comecar_->listenerCount(), 1u);
  EXPECT_EQ(e.settings().getInt(keys::som), keys::kOn);
  EXPECT_EQ(nivel->botao->listenerCount(), 1u);
  EXPECT_EQ(select->personagem, 1);
}

TEST(FrontendSceneData, ShortPictureListsAndMissingReferencesAreRefused) {
  struct Case {
    const char* object;
    const char* field;
    std::function<void(json&)> spoil;
  } cases[] = {
      {"menu", "texturasSOM", [](json& c) { c["texturasSOM"] = {"vida1"}; }},
      {"menu", "texturasMUSICA", [](json& c) { c["texturasMUSICA"] = json::array(); }},
      {"nivel", "texturas", [](json& c) { c["texturas"].erase(4); }},
      {"selectPERSON", "chao", [](json& c) { c.erase("chao"); }},
      {"menu", "comecar", [](json& c) { c.erase("comecar"); }},
      {"animacao", "loading", [](json& c) { c.erase("loading"); }},
      {"nivel", "fase", [](json& c) { c.erase("fase"); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.object << "." << k.field);
    json doc = frontendDocument();
    json& components = doc["objects"][objectIndex(doc, k.object)]["components"];
    k.spoil(components[components.size() - 1]);
    try {
      build(doc);
      ADD_FAILURE() << "built";
    } catch (const eng::DataError& err) {
      EXPECT_NE(std::string(err.what()).find(k.field), std::string::npos) << err.what();
    }
  }
}

}  // namespace
