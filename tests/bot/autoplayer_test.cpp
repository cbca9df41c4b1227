// The autoplayer plays through the input layer only: its frame leaves the run state, the
// settings and the scene as they were, and what it does reaches the game as key presses.

#include <gtest/gtest.h>

#include <sstream>

#include "bot/autoplayer.hpp"
#include "chase/cobra_atacando.hpp"
#include "chase/register.hpp"
#include "game/session.hpp"
#include "platform/core/ui.hpp"
#include "runner/fase.hpp"
#include "runner/runner_fixture.hpp"
#include "state/keys.hpp"
#include "state/state.hpp"
#include "support/run.hpp"
#include "track/andando.hpp"
#include "track/manga.hpp"
#include "track/register.hpp"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Every shared field and every object's place, as text.
class Snapshot : public state::FieldVisitor {
 public:
  std::ostringstream out;
  void visit(const char* n, bool v) override { out << n << '=' << v << ';'; }
  void visit(const char* n, int v) override { out << n << '=' << v << ';'; }
  void visit(const char* n, float v) override { out << n << '=' << v << ';'; }
  void visit(const char* n, const glm::vec3& v) override { out << n << '=' << v.x << ',' << v.y << ',' << v.z << ';'; }
  void visit(const char* n, const std::string& v) override { out << n << '=' << v << ';'; }
};

std::string snapshot(eng::Engine& e) {
  Snapshot s;
  state::visitAll(s);
  for (auto& o : e.scene().objects()) {
    glm::vec3 p = o->position();
    s.out << o->name << o->activeSelf() << p.x << ',' << p.y << ',' << p.z << ';';
  }
  for (auto& [k, v] : e.settings().all())
    s.out << k << '=' << (std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : std::get<std::string>(v));
  return s.out.str();
}

TEST(Autoplayer, ReadsTheGameAndWritesNothingButInput) {
  state::resetAll();
  auto dir = testing_support::tempDir("bot-readonly");
  {
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.sets = {{"personagem", "2"}};
    game::Session s(o);
    s.start("fase01_2");
    eng::Engine& e = s.engine();
    bot::Autoplayer bot;
    int checked = 0;
    for (int f = 0; f < 60 * 40; ++f) {
      if (f % 7 == 0) {
        std::string a = snapshot(e);
        bot.frame(e);
        ASSERT_EQ(a, snapshot(e)) << "frame " << f;
        ++checked;
      } else {
        bot.frame(e);
      }
      e.frame(kDt);
    }
    EXPECT_GT(checked, 300);
    // Forty seconds into ICOARACI the bot has jumped, slid and changed lane many times, and
    // the run goes on untouched.
    EXPECT_GE(bot.presses(), 15);
    EXPECT_EQ(state::player::vida, 3);
    EXPECT_EQ(state::player::pontuacao, 3);
    EXPECT_GT(state::player::mangas, 20);
  }
  std::filesystem::remove_all(dir);
}

TEST(Autoplayer, DoesNothingOutsideALevel) {
  state::resetAll();
  eng::registerEngineComponents();
  eng::Engine e;
  eng::Object* b = e.scene().create("botaoCONTINUAR");
  b->add<eng::Button>();
  int clicks = 0;
  b->get<eng::Button>()->addListener([&] { ++clicks; });
  state::fase::atvVITORIA = true;  // a result left over from an earlier level
  bot::Autoplayer bot;
  for (int f = 0; f < 200; ++f) {
    bot.frame(e);
    e.frame(kDt);
  }
  EXPECT_EQ(bot.presses(), 0);
  EXPECT_EQ(clicks, 0);
}

}  // namespace

namespace {

TEST(Autoplayer, ContinuesFromALostLevelOnceTheButtonShows) {
  state::resetAll();
  auto dir = testing_support::tempDir("bot-lost");
  {
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.sets = {{"personagem", "4"}};
    game::Session s(o);
    s.start("fase01_4");
    eng::Engine& e = s.engine();
    // Nobody plays until the level is lost; then the bot takes over.
    int f = 0;
    for (; f < 60 * 120 && !state::fase::atvDERROTA; ++f) e.frame(kDt);
    ASSERT_TRUE(state::fase::atvDERROTA);
    bot::Autoplayer bot;
    auto* button = e.scene().findPath("Canvas/botaoCONTINUAR")->get<eng::Image>();
    float alphaWhenTaken = -1;
    for (int g = 0; g < 60 * 20 && e.scene().name() != "selectFASE"; ++g) {
      float alpha = button ? button->color.a : -1;
      bot.frame(e);
      e.frame(kDt);
      if (state::fase::atv && alphaWhenTaken < 0) alphaWhenTaken = alpha;
    }
    EXPECT_TRUE(state::fase::atv);
    EXPECT_GE(alphaWhenTaken, 1.0f);
    EXPECT_EQ(e.scene().name(), "selectFASE");
    EXPECT_EQ(bot.presses(), 0);  // no key: the runner had stopped
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A three-lane street in the open: the runner in the middle lane with items all along it, the
// lane points carried forward as the street's movers carry them, and a snake that has just
// come out to strike that lane. The items hold the autoplayer in the lane as long as it dares.
TEST(Autoplayer, LeavesAStrikingSnakesLaneInTimeAndKeepsOutOfItUntilTheHoldEnds) {
  runner_test::RunnerLevel lv;
  chase::registerBehaviours(eng::Registry::instance());
  track::registerBehaviours(eng::Registry::instance());
  state::fase::tempo = 2;  // the start gate is open
  eng::Scene& s = lv.e.scene();
  lv.e.settings().setInt(keys::personagem, 1);
  lv.runner->tipo_FASE_3corredores = true;
  for (auto& p : lv.points) p->add<track::andando>();
  eng::Object* corpo = s.create("corpo", lv.body);
  corpo->tag = "Player";  // what a catch takes away
  // The bot plays only where a level controller is; this one stands still.
  s.create("controlador")->add<runner::fase>()->enabled = false;
  for (float z = 0.5f; z < 20; z += 0.5f) s.create("item")->add<track::manga>()->object().setPosition({0, 0, z});
  eng::Object* snake = s.create("cobra");
  snake->setPosition({0, 0, 43});
  eng::Object* morto = s.create("morto", snake);
  morto->setActive(false);
  auto* striker = snake->add<chase::cobra_atacando>();
  striker->morto = morto;
  striker->dir = 2;

  // The rules catch a runner in the lane from 1.9 s and stop one that enters it until 3 s. The
  // bot keeps the lane clear from a unit before where the runner will be at 1.85 s, and a lane
  // change needs the lane it leaves clear over the next 1.5 units: at 5.5 units a second it
  // leaves by about 1.4 s.
  constexpr float kLeftBy = 1.45f, kHoldEnds = 3.0f;
  bot::Autoplayer bot;
  eng::Handle<eng::Object> body(corpo);
  int itemsInLane = -1;
  float lastInLane = 0;  // before the hold ends
  while (striker->tempo < 3.5f && !state::player::parede) {
    bot.frame(lv.e);
    lv.frame(kDt);
    const float t = striker->tempo;
    if (t > kLeftBy && itemsInLane < 0) itemsInLane = state::player::mangas;
    if (state::player::posicao == 2 && t < kHoldEnds) lastInLane = t;
  }
  EXPECT_FALSE(state::player::parede) << "caught or stopped at " << striker->tempo << " s";
  EXPECT_LT(lastInLane, kLeftBy) << "in the struck lane until " << lastInLane << " s";
  EXPECT_TRUE(body);
  EXPECT_FALSE(morto->activeSelf());
  EXPECT_GE(itemsInLane, 10) << "it took the lane's items until it had to leave";
}

}  // namespace
