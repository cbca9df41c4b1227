#pragma once
// One run of the game as a backend drives it: the session with the options' replay script,
// autoplayer, trace, recording and frame budget riding on each frame. Bad data found during
// play (a scene that fails to build) ends the run with its one-line message.

#include <memory>
#include <string>

#include "game/options.hpp"
#include "game/session.hpp"
#include "game/trace.hpp"
#include "platform/core/driver.hpp"
#include "platform/core/replay.hpp"

namespace bot {
class Autoplayer;
}

namespace game {

class Run : public eng::FrameDriver {
 public:
  // story: an unattended run of the whole game, with one progress line per scene and level
  // result; it plays with the autoplayer and stops where a scene goes nowhere on its own.
  // Throws eng::DataError or std::invalid_argument for bad data or values. store: where the
  // settings live when the backend keeps them (see Session).
  Run(const Options& o, bool story, std::unique_ptr<eng::SettingsStore> store = nullptr);
  ~Run() override;

  eng::Engine& engine() override { return session_.engine(); }
  void frame(float realDelta) override;
  bool finished() const override;

  // What ended the run early, in one line, empty when nothing did: a data error found during
  // play, or a trace or recording that could not be written.
  const std::string& failure() const { return failure_; }
  // After the last frame: the recording closed, the settings written, and printed when asked.
  void end();

 private:
  void progress();
  std::string writeFailure() const;
  std::string levelKey(int number);

  Options options_;
  bool story_;
  Session session_;
  std::unique_ptr<eng::ReplayScript> script_;
  std::unique_ptr<TraceWriter> trace_;
  std::unique_ptr<eng::Recorder> recorder_;
  std::unique_ptr<bot::Autoplayer> autoplayer_;
  long long ran_ = 0;
  std::string failure_;
  // The story's progress: the scene shown, whether its level result is out, time in it.
  std::string scene_;
  bool reported_ = false;
  double inScene_ = 0;
  long long framesInScene_ = 0;
  bool stuck_ = false;
  // The whole story: its tally, and whether the last ending has been seen and led back.
  double played_ = 0;
  int levelsWon_ = 0, starsWon_ = 0, levelsLost_ = 0;
  bool finaleSeen_ = false, storyDone_ = false;
};

}  // namespace game
