#include "game/run.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "bot/autoplayer.hpp"
#include "game/content.hpp"
#include "platform/core/datafile.hpp"
#include "state/catalogue.hpp"
#include "state/state.hpp"

namespace game {

namespace {
// An unattended run stops at a scene that goes nowhere for this long, rather than idling
// for ever on a screen that waits for a person.
constexpr double kStuckAfter = 600.0;  // seconds of game time
// A scene's behaviours start in the frame after it loads: the run-state flags read before that
// are the last scene's.
constexpr long long kFlagsStale = 1;

void printSettings(eng::Engine& e) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : e.settings().all()) {
    if (auto* i = std::get_if<int>(&v))
      j[k] = *i;
    else
      j[k] = std::get<std::string>(v);
  }
  // A text another program stored may not be UTF-8: shown replaced, never a failure.
  std::printf("%s\n", j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}
}  // namespace

Run::Run(const Options& o, bool story, std::unique_ptr<eng::SettingsStore> store)
    : options_(o), story_(story), session_(o, std::move(store)) {
  eng::Engine& e = session_.engine();
  if (!o.input.empty()) script_ = std::make_unique<eng::ReplayScript>(eng::ReplayScript::load(o.input));
  if (!o.trace.empty()) {
    trace_ = std::make_unique<TraceWriter>(o.trace);
    if (!trace_->ok()) throw std::invalid_argument("--trace: cannot write " + o.trace + ": " + trace_->error());
    e.endOfFrame = [this] { trace_->write(session_.engine()); };
  }
  if (!o.record.empty()) {
    recorder_ = std::make_unique<eng::Recorder>(o.record, o.recordSeconds);
    if (!recorder_->ok()) throw std::invalid_argument("--record: cannot write " + o.record + ": " + recorder_->error());
    recorder_->attach(e);
  }
  if (o.autoplay || story) autoplayer_ = std::make_unique<bot::Autoplayer>(o.botCharacter);
  session_.start(o.scene);
}

Run::~Run() = default;

bool Run::finished() const {
  return !failure_.empty() || stuck_ || storyDone_ || (options_.frames >= 0 && ran_ >= options_.frames);
}

void Run::frame(float realDelta) {
  if (finished()) return;
  eng::Engine& e = session_.engine();
  if (script_) script_->feed(e);
  if (autoplayer_) autoplayer_->frame(e);
  try {
    e.frame(realDelta);
  } catch (const eng::DataError& err) {
    // Bad data found late: the engine is left on an empty scene and the run ends here.
    failure_ = err.what();
  }
  // A trace or a recording that stops reaching its file is no trace: the run ends with why.
  if (failure_.empty()) failure_ = writeFailure();
  ++ran_;
  // A call under an advert runs no frame of the game: the story's clock waits with it.
  if (story_ && e.frameRan()) progress();
}

void Run::progress() {
  eng::Engine& e = session_.engine();
  const double dt = e.unscaledDelta();
  inScene_ += dt;
  played_ += dt;
  ++framesInScene_;
  if (e.scene().name() != scene_) {
    scene_ = e.scene().name();
    reported_ = false;
    inScene_ = 0;
    framesInScene_ = 0;
    std::printf("scene %s\n", scene_.c_str());
    std::fflush(stdout);
    if (scene_.rfind("final5_", 0) == 0) finaleSeen_ = true;
    // The story is whole once the last ending has led back to the opening and on to the menu.
    if (scene_ == "inicio" && finaleSeen_ && !storyDone_) {
      storyDone_ = true;
      std::printf("story: %d levels won, %d stars, %d lost; %.0f s of play\n", levelsWon_, starsWon_, levelsLost_,
                  played_);
      std::fflush(stdout);
    }
  }
  // The outcome flags outlive their level; they speak of the scene only inside a level. A
  // final level is won into its ending, the last level into its finale.
  // Until the level's start routines have run, its flags are the last level's.
  auto level = catalogue::parseLevelScene(scene_);
  const bool won = state::fase::atvVITORIA || state::fase::atvVITORIA_FINAL || state::instanciarPLANO::atv_final;
  if (level && framesInScene_ > kFlagsStale && !reported_ && (won || state::fase::atvDERROTA)) {
    reported_ = true;
    std::string key = levelKey(level->level);
    if (won) {
      ++levelsWon_;
      starsWon_ += state::player::pontuacao;
      std::printf("  %s: won with %d star%s in %.1f s\n", key.c_str(), state::player::pontuacao,
                  state::player::pontuacao == 1 ? "" : "s", inScene_);
    } else {
      ++levelsLost_;
      std::printf("  %s: lost after %.1f s\n", key.c_str(), inScene_);
    }
    std::fflush(stdout);
  }
  if (inScene_ > kStuckAfter && !stuck_) {
    stuck_ = true;
    std::printf("scene %s goes no further on its own; stopping\n", scene_.c_str());
  }
}

std::string Run::levelKey(int number) {
  for (const Level& l : session_.content().levels())
    if (l.number == number) return l.key;
  return "level " + std::to_string(number);
}

std::string Run::writeFailure() const {
  if (trace_ && !trace_->ok()) return "--trace: cannot write " + options_.trace + ": " + trace_->error();
  if (recorder_ && !recorder_->ok()) return "--record: cannot write " + options_.record + ": " + recorder_->error();
  return "";
}

void Run::end() {
  eng::Engine& e = session_.engine();
  if (recorder_) recorder_->finish(e);
  if (trace_) trace_->close();
  if (failure_.empty()) failure_ = writeFailure();
  e.settings().flushBeforeExit();
  if (options_.printSettings) printSettings(e);
}

}  // namespace game
