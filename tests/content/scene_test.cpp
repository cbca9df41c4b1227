// What the ICOARACI scenes hold: the runner and its body for each character, the item
// model shown, the counter, and the street segments' contents.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "content/level_play.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/ui.hpp"
#include "runner/player.hpp"
#include "support/characters.hpp"

namespace {

// Starts the first level headless for a chosen character and inspects its objects: the runner's
// parts, the items on the street, the segment templates and what a press on the screen hits. Level
// holds a running session and its temporary folder for as long as a test needs them, while has and
// visit search objects by component type and by hierarchy. The game state is shared by the whole
// program and each Level resets it, so one must be gone before the next is made.
struct Level {
  std::filesystem::path dir;
  std::unique_ptr<game::Session> session;
  explicit Level(int character) {
    state::resetAll();
    dir = testing_support::tempDir("scene-" + std::to_string(character));
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    // The setting and the scene's suffix must name the same character: 3 gives personagem "3" and
    // the scene fase01_3.
    o.sets = {{"personagem", std::to_string(character)}};
    session = std::make_unique<game::Session>(o);
    session->start("fase01_" + std::to_string(character));
  }
  // The session is ended by hand because members are destroyed only after this body, which would
  // be after its data folder had been removed.
  ~Level() {
    session.reset();
    std::filesystem::remove_all(dir);
  }
  eng::Engine& e() { return session->engine(); }
  // Steps are a fixed 1/60 s, so 90 frames are 1.5 seconds of play whatever the machine's speed.
  void frames(int n) {
    for (int i = 0; i < n; ++i) e().frame(content_test::kDt);
  }
};

bool has(const eng::Object& o, const std::string& type) {
  for (auto& c : o.components())
    if (c->typeName() == type) return true;
  return false;
}

// Calls f on the parent before its children and skips child handles that no longer lead to an
// object.
void visit(eng::Object& o, const std::function<void(eng::Object&)>& f) {
  f(o);
  for (auto& h : o.children())
    if (eng::Object* c = h.get()) visit(*c, f);
}

// Both arrays are indexed by character number minus one and must keep the same order: character 2
// shows "pilula" and counts with "RIVOTRIL: ".
const char* const kModels[] = {"manga", "pilula", "latinha", "celular"};
const char* const kPrefix[] = {"MANGAS: ", "RIVOTRIL: ", "LATINHAS: ", "CELULAR: "};

class PerCharacter : public ::testing::TestWithParam<int> {};

TEST_P(PerCharacter, RunnerBodyItemsAndCounterFollowTheCharacter) {
  const int c = GetParam();
  Level lv(c);
  eng::Scene& s = lv.e().scene();
  eng::Object* runner = s.findPath("jogador");
  ASSERT_NE(runner, nullptr);
  auto* brain = runner->get<runner::player>();
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->atv_biba, c == 3);  // biba alternates among three running clips
  EXPECT_FALSE(brain->tipo_FASE_3corredores);
  // The size is asserted first because entries 1 and 2 are read next.
  ASSERT_GE(brain->pontos.size(), 3u);
  EXPECT_EQ(brain->pontos[1].get(), s.findPath("faixa1"));
  EXPECT_EQ(brain->pontos[2].get(), s.findPath("faixa2"));
  EXPECT_EQ(brain->objSOM.size(), 7u);
  EXPECT_NE(runner->get<eng::RigidBody>(), nullptr);
  EXPECT_NE(runner->get<eng::CapsuleCollider>(), nullptr);
  auto* anim = runner->get<eng::Animation>();
  ASSERT_NE(anim, nullptr);
  for (const char* clip : {"correndo", "pulando", "derrapando", "parede", "danoALTO", "danoBAIXO"})
    EXPECT_TRUE(anim->hasClip(clip)) << clip;
  eng::Object* corpo = runner->child("corpo");
  ASSERT_NE(corpo, nullptr);
  EXPECT_EQ(corpo->tag, "Player");
  for (const char* part : {"tronco", "cabeca", "bracoE", "bracoD", "pernaE", "pernaD"})
    EXPECT_NE(corpo->child(part), nullptr) << part;
  // The body is the character's own: its torso colour differs between characters.
  lv.frames(90);
  // The Player tag is on the body, so the search by tag gives the child corpo and not the root
  // jogador.
  ASSERT_EQ(s.findWithTag("Player"), corpo);

  // Every item on the street shows the character's model and only that one.
  int items = 0;
  for (auto& o : s.objects()) {
    if (!o->activeInHierarchy() || !has(*o, "manga")) continue;
    ++items;
    for (int m = 0; m < 4; ++m) {
      eng::Object* model = o->child(kModels[m]);
      ASSERT_NE(model, nullptr);
      // Exactly one model may be on: for character 3 only m = 2, "latinha", is expected active.
      EXPECT_EQ(model->activeSelf(), m == c - 1) << kModels[m];
    }
  }
  // Without this a street with no active items would pass, as the loop would have checked nothing.
  EXPECT_GT(items, 0);
  auto* counter = s.findPath("Canvas/texto")->get<eng::Text>();
  EXPECT_EQ(counter->text, std::string(kPrefix[c - 1]) + "0 / 80");
}

INSTANTIATE_TEST_SUITE_P(Characters, PerCharacter, ::testing::Values(1, 2, 3, 4), testing_support::characterCaseName);

TEST(IcoaraciBodies, TheFourCharactersLookDifferent) {
  // The set drops duplicates, so two characters with the same description leave fewer than four
  // entries. A description joins part names, meshes and the red and green of each colour, so a
  // difference must show in one of those.
  std::set<std::string> looks;
  for (int c = 1; c <= 4; ++c) {
    Level lv(c);
    std::string look;
    visit(*lv.e().scene().findPath("jogador/corpo"), [&](eng::Object& o) {
      if (auto* m = o.get<eng::MeshRenderer>())
        look += o.name + m->mesh + std::to_string(m->color.r) + std::to_string(m->color.g) + ";";
    });
    EXPECT_FALSE(look.empty());
    looks.insert(look);
  }
  EXPECT_EQ(looks.size(), 4u);
}

TEST(IcoaraciStreet, EverySegmentCarriesItemsObstaclesAndItsOwnRemoval) {
  Level lv(1);
  eng::Scene& s = lv.e().scene();
  std::map<std::string, int> district;
  // Round 10 stands for trecho_final, after trecho0 to trecho9. The templates are examined rather
  // than the live street, so the result does not depend on which segments have been placed.
  for (int k = 0; k <= 10; ++k) {
    std::string name = k < 10 ? "trecho" + std::to_string(k) : "trecho_final";
    eng::Object* t = s.findTemplate(name);
    ASSERT_NE(t, nullptr) << name;
    std::map<std::string, int> n;
    bool ground = false;
    visit(*t, [&](eng::Object& o) {
      for (auto& c : o.components()) ++n[c->typeName()];
      // Walls and holes are recognised by object name, and share the map with the counts by
      // component type.
      if (o.name == "parede" || o.name == "buraco") ++n[o.name];
      // A trigger does not count as ground, since it would not hold the runner up.
      if (o.name == "chao" && o.get<eng::BoxCollider>() && !o.get<eng::BoxCollider>()->isTrigger) ground = true;
    });
    EXPECT_TRUE(ground) << name;
    EXPECT_EQ(n["autoDESTROY"], 3) << name;
    // The final segment is exempt from these minimums, but its contents still count towards the
    // district totals.
    if (k < 10) {
      EXPECT_GE(n["manga"], 5) << name;
      EXPECT_GE(n["obstaculoALTO"] + n["obstaculoBAIXO"], 2) << name;
      EXPECT_GE(n["Sofa"], 1) << name;
      EXPECT_GE(n["placaAÇAÍ"], 1) << name;
      EXPECT_GE(n["urubo"], 1) << name;
      // The counts are summed, so a single moving thing of one of these kinds is enough.
      EXPECT_GE(n["deslocar"] + n["barco_nav"] + n["andando2"] + n["andando4"], 1) << name;
    }
    // Reading a missing kind above adds it to the map with 0, which leaves the totals unchanged.
    for (auto& [type, count] : n) district[type] += count;
  }
  // Across the district: every kind of street object the level's rules know.
  for (const char* kind : {"obstaculoALTO", "obstaculoBAIXO", "manga", "Sofa", "placaAÇAÍ", "urubo", "parede", "buraco",
                           "deslocar", "andando2", "andando4", "giro", "gravidade", "barco_nav"})
    EXPECT_GT(district[kind], 0) << kind;
}

TEST(IcoaraciScreen, ResultAndControlGraphicsAreInPlaceAndTheSwipeFieldIsUnderTheButtons) {
  Level lv(2);
  eng::Scene& s = lv.e().scene();
  eng::Engine& e = lv.e();
  lv.frames(2);
  eng::Object* toque = s.findPath("Canvas/toque");
  ASSERT_NE(toque, nullptr);
  EXPECT_TRUE(has(*toque, "FixedTouchField"));
  // Pressing in the middle of the screen lands on the swipe field, on a button on the button.
  EXPECT_EQ(e.raycastUI({640, 500}), toque);
  eng::Object* cont = s.findPath("Canvas/botaoCONTINUAR");
  // The point comes from the button's own rectangle, so the check still holds if the button is
  // moved.
  EXPECT_EQ(e.raycastUI(e.rectOf(*cont).center()), cont);
  for (const char* p : {"Canvas/vitoria", "Canvas/derrota", "Canvas/capa", "Canvas/carregando", "Canvas/seta_esquerda",
                        "Canvas/seta_direita", "Canvas/seta_cima", "Canvas/seta_baixo"})
    EXPECT_NE(s.findPath(p), nullptr) << p;
  auto* music = s.findPath("musica")->get<eng::AudioSource>();
  EXPECT_EQ(music->clip, "musica_fase");
  EXPECT_TRUE(music->loop);
}

}  // namespace
