#pragma once
// Plays a level scene of the real game data headless, with or without the autoplayer, and
// reports how it ended.

#include <filesystem>
#include <string>

#include "bot/autoplayer.hpp"
#include "game/session.hpp"
#include "platform/headless/headless.hpp"
#include "state/state.hpp"
#include "support/mishaps.hpp"
#include "support/run.hpp"

namespace content_test {

struct Outcome {
  bool won = false, lost = false;
  long long winFrame = -1;  // the frame in which the level was won
  int stored = 0;           // the level key's value at the end
  int atvADS = -1;
  int stars = 0;
  int mangas = 0;
  std::string scene;   // where the run ended
  std::string mishap;  // the first thing that cost the runner a life, a star or the run
};

inline constexpr float kDt = 1.0f / 60.0f;

// Runs scene for character until it has a result (and, with the bot, until the bot has
// continued to the level select), or for at most maxFrames.
inline Outcome play(const std::string& scene, int character, bool autoplay, unsigned long long seed,
                    long long maxFrames = 9000) {
  state::resetAll();
  auto dir = testing_support::tempDir("level-" + scene + "-" + std::to_string(seed) + (autoplay ? "-bot" : ""));
  Outcome out;
  {
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seed = seed;
    o.sets = {{"personagem", std::to_string(character)}};
    game::Session s(o);
    s.start(scene);
    bot::Autoplayer bot;
    testing_support::Hooks r(s.engine());
    if (autoplay) r.before = [&](eng::Engine& e) { bot.frame(e); };
    testing_support::Mishaps mishaps;
    r.after = [&](eng::Engine& e) {
      if (state::fase::atvVITORIA && out.winFrame < 0) out.winFrame = static_cast<long long>(e.frameCount());
      mishaps.after(e);
    };
    r.stop = [&](eng::Engine& e) {
      if (autoplay) return e.scene().name() == "selectFASE";
      return state::fase::atvDERROTA || state::fase::atvVITORIA;
    };
    headless::run(r, kDt, maxFrames);
    eng::Engine& e = s.engine();
    out.won = state::fase::atvVITORIA;
    out.lost = state::fase::atvDERROTA;
    out.stored = e.settings().getInt("ICOARACI");
    out.atvADS = e.settings().getInt("atvADS");
    out.stars = state::player::pontuacao;
    out.mangas = state::player::mangas;
    out.scene = e.scene().name();
    out.mishap = mishaps.first().text.empty() ? "nothing cost the runner anything" : mishaps.first().text;
  }
  std::filesystem::remove_all(dir);
  return out;
}

}  // namespace content_test
