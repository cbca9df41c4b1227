#pragma once
// One run of the game: the engine with the game's content, settings, configuration and
// services set up from the options. Every backend and the whole-flow tests start here.

#include <memory>
#include <string>

#include "game/config.hpp"
#include "game/content.hpp"
#include "game/options.hpp"
#include "platform/core/engine.hpp"

namespace game {

// The game's data directory: --content, then $LANERUN_DATA, then the one the build knows.
std::string contentDir(const Options& o);
// The settings file: --data-dir, then $XDG_DATA_HOME/lanerun, then ~/.local/share/lanerun.
std::string settingsPath(const Options& o);

class Session {
 public:
  // Throws eng::DataError or std::invalid_argument for bad data or values. The settings live
  // in store when one is given (the browser's storage), else in the SQLite file at
  // settingsPath(o).
  explicit Session(const Options& o, std::unique_ptr<eng::SettingsStore> store = nullptr);
  ~Session();

  eng::Engine& engine() { return *engine_; }
  Content& content() { return *content_; }
  const Config& config() const { return config_; }

  // Builds the first scene; the run starts with the next frame.
  void start(const std::string& scene);

 private:
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<Content> content_;
  Config config_;
};

}  // namespace game
