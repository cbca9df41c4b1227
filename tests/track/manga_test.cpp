// Collectible items: the character's model, pickups and their effect, and the one star that
// missed items cost.

#include <gtest/gtest.h>

#include "state/keys.hpp"
#include "track/manga.hpp"
#include "track_fixture.hpp"

namespace sp = state::player;
using track_test::kDt;
using track_test::TrackTest;

namespace {

// Gives each test five effect templates and a first character to start from. Tests that need
// another character store it before they make the item, so the value is in place whenever the item
// reads it.
class ItemTest : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    e.settings().setInt(keys::personagem, 1);
    // The index matches the character's number, so effects[3] is efeito3. Slot 0 belongs to no
    // character and only keeps the numbering aligned.
    for (int c = 0; c <= 4; ++c) effects.push_back(eng::Prefab{e.scene().createTemplate("efeito" + std::to_string(c))});
  }
  // An item with its four models, all shown at first.
  track::manga* item(glm::vec3 at) {
    eng::Object* o = make("item", at);
    auto* m = o->add<track::manga>();
    m->obj = effects;
    // Degrees per second: the spin test expects 45 after half a second.
    m->rotacao = 90;
    m->objManga = e.scene().create("manga", o);
    m->objPilula = e.scene().create("pilula", o);
    m->objLatinha = e.scene().create("latinha", o);
    m->objCelular = e.scene().create("celular", o);
    return m;
  }
  // Brings the runner near the item (within 5, not within 1), then leaves it 20 behind.
  void pass(track::manga* m) {
    glm::vec3 at = m->object().position();
    // The offset (2, 0, -2) is about 2.83 away, near enough to count as approached and too far for
    // a pickup.
    sp::posicao_player = at + glm::vec3(2, 0, -2);
    e.frame(kDt);
    sp::posicao_player = at + glm::vec3(0, 0, 20);
    e.frame(kDt);
  }
  std::vector<eng::Prefab> effects;
};

// Any other stored character reads as the first.
TEST_F(ItemTest, ShowsOnlyTheCharactersModelAndTheFirstCharactersForAnyOtherValue) {
  struct Case {
    int personagem;
    bool manga, pilula, latinha, celular;
  };
  // 0 and 5 lie just outside the valid range 1 to 4 on either side, and both expect the first
  // model.
  const Case cases[] = {{1, true, false, false, false}, {2, false, true, false, false}, {3, false, false, true, false},
                        {4, false, false, false, true}, {0, true, false, false, false}, {5, true, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << c.personagem);
    e.settings().setInt(keys::personagem, c.personagem);
    track::manga* m = item({0, 0, 50});
    e.frame(kDt);
    EXPECT_EQ(m->objManga->activeSelf(), c.manga);
    EXPECT_EQ(m->objPilula->activeSelf(), c.pilula);
    EXPECT_EQ(m->objLatinha->activeSelf(), c.latinha);
    EXPECT_EQ(m->objCelular->activeSelf(), c.celular);
    e.scene().destroy(&m->object());
    // A zero-length frame lets the pending destruction finish without advancing any clock.
    e.frame(0);
  }
}

TEST_F(ItemTest, APickupCountsSpawnsTheCharactersEffectAndRemovesTheItem) {
  e.settings().setInt(keys::personagem, 3);
  track::manga* m = item({1, 1, 30});
  eng::Handle<eng::Object> h(&m->object());
  // 0.9 from the item along z, inside the pickup distance.
  sp::posicao_player = {1, 1, 30.9f};
  e.frame(kDt);
  EXPECT_EQ(sp::mangas, 1);
  // The handle tests false once its object is gone, where a raw pointer would dangle.
  EXPECT_FALSE(h);
  EXPECT_EQ(count("efeito3"), 1);
  EXPECT_EQ(count("efeito0") + count("efeito1") + count("efeito2") + count("efeito4"), 0);
  for (auto& o : e.scene().objects())
    if (o->name == "efeito3") {
      EXPECT_NEAR(glm::distance(o->position(), glm::vec3(1, 1, 30)), 0.0f, 1e-5f);
      // A quaternion and its negative are the same rotation, hence the absolute value. A dot
      // product of 1 with the identity means the effect is not turned.
      EXPECT_NEAR(glm::abs(glm::dot(o->rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f) << "zero quaternion";
    }
  EXPECT_EQ(sp::pontuacao, 3);
}

// The reach is the straight-line distance in all three axes, strictly under one unit.
TEST_F(ItemTest, OnlyARunnerCloserThanOneUnitPicksItUp) {
  struct Case {
    glm::vec3 runner;  // from the item
    bool picked;
  };
  // (0.6, 0.6, 0.6) is under one unit along each axis, and 1.04 away.
  const Case cases[] = {{{0, 0, 0.99f}, true},
                        {{0, 0, 1.0f}, false},
                        {{0, 0, 1.1f}, false},
                        {{0.5f, 0.5f, 0.5f}, true},
                        {{0.6f, 0.6f, 0.6f}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "runner at " << c.runner.x << "," << c.runner.y << "," << c.runner.z
                                    << " from the item");
    // The cases share one fixture, so the count of the case before must be cleared.
    sp::mangas = 0;
    track::manga* m = item({0, 0, 10});
    eng::Handle<eng::Object> h(&m->object());
    sp::posicao_player = glm::vec3(0, 0, 10) + c.runner;
    e.frame(kDt);
    EXPECT_EQ(sp::mangas, c.picked ? 1 : 0);
    EXPECT_EQ(!h, c.picked);
    // A picked item has already gone. One left behind would lie at the same spot as the next
    // case's item and could be counted with it.
    if (h) e.scene().destroy(h.get());
    e.frame(0);
  }
}

TEST_F(ItemTest, AnUnknownCharacterCountsAndSpawnsTheFirstCharactersEffect) {
  e.settings().setInt(keys::personagem, 9);
  item({0, 0, 10});
  sp::posicao_player = {0, 0, 10};
  e.frame(kDt);
  EXPECT_EQ(sp::mangas, 1);
  // Exactly one copy is expected, from efeito1, and none from the other four templates.
  for (int c = 0; c <= 4; ++c) EXPECT_EQ(count("efeito" + std::to_string(c)), c == 1 ? 1 : 0) << c;
}

TEST_F(ItemTest, MissedItemsCostOneStarInAll) {
  track::manga* a = item({0, 0, 10});
  // Passing the first item leaves the runner at z 30, still 30 short of this one, so it has not
  // been approached when the first miss is charged.
  track::manga* b = item({0, 0, 60});
  pass(a);
  EXPECT_EQ(sp::pontuacao, 2);
  // The flag drops with the first charge, and while it is down a further miss takes no star.
  EXPECT_FALSE(sp::itens);
  pass(b);
  run(1);
  EXPECT_EQ(sp::pontuacao, 2) << "the second missed item costs nothing";
  EXPECT_EQ(sp::mangas, 0);
}

TEST_F(ItemTest, AnItemNeverApproachedCostsNothingHoweverFarAway) {
  item({0, 0, 10});
  sp::posicao_player = {0, 0, 15.5f};  // 5.5 away: never near
  e.frame(kDt);
  sp::posicao_player = {0, 0, 500};
  run(1);
  EXPECT_EQ(sp::pontuacao, 3);
  EXPECT_TRUE(sp::itens);
}

TEST_F(ItemTest, AfterTheWinAMissCostsNothingAndAPickupStillCounts) {
  state::fase::atvVITORIA = true;
  track::manga* a = item({0, 0, 10});
  // The first pass ends at z 30, 50 away, so this item stays untouched until the runner is put on
  // it.
  item({0, 0, 80});
  pass(a);
  EXPECT_EQ(sp::pontuacao, 3);
  EXPECT_TRUE(sp::itens);
  sp::posicao_player = {0, 0, 80};
  e.frame(kDt);
  EXPECT_EQ(sp::mangas, 1);
}

TEST_F(ItemTest, ItSpinsAboutItsOwnUpAxis) {
  track::manga* m = item({0, 0, 10});
  // 90 degrees per second for half a second gives 45.
  run(0.5f);
  EXPECT_NEAR(m->object().eulerAngles().y, 45.0f, 0.01f);
}

}  // namespace
