#pragma once
// One run of the game: the engine with the game's content, settings, configuration and
// services set up from the options. Every backend and the whole-flow tests start here.

#include <memory>
#include <string>

#include "game/config.hpp"
#include "game/options.hpp"
#include "platform/core/engine.hpp"

namespace game {

class Content;

// Where the game's data may be when no --content or $LANERUN_DATA names it: the installed
// layout beside the binary, then, for a binary in its build folder, the source tree.
struct ContentSearch {
  std::string exe;         // the running binary; empty when it cannot be told
  std::string besideExe;   // the data folder relative to the binary's folder ("../share/lanerun")
  std::string buildDir;    // the build folder the binary was made in
  std::string sourceData;  // the source tree's data folder
};
// This binary's search, as the build configured it.
ContentSearch contentSearch();
// The game's data directory: --content, then $LANERUN_DATA, then the first folder of the
// search that exists. Throws eng::DataError, one line naming every folder looked in, when
// none does.
std::string contentDir(const Options& o, const ContentSearch& search = contentSearch());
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

// The configuration of the game, for the advert manager and the main menu's links.
const Config& currentConfig();

}  // namespace game
