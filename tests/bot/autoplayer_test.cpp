// The autoplayer plays through the input layer only: its frame leaves the run state, the
// settings and the scene as they were, and what it does reaches the game as key presses.

#include <gtest/gtest.h>

#include <sstream>

#include "bot/autoplayer.hpp"
#include "game/session.hpp"
#include "platform/core/ui.hpp"
#include "state/state.hpp"
#include "support/run.hpp"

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
    EXPECT_GT(bot.presses(), 20);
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
