#pragma once
// The command line of lanerun.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string scene = "slogan";
  long long frames = -1;  // -1: until the program is closed
  float dt = 1.0f / 60.0f;
  std::optional<unsigned long long> seed;
  std::string dataDir;     // where the settings live; empty: the user's data directory
  std::string contentDir;  // where the game's data files live
  std::string config;
  std::vector<std::pair<std::string, std::string>> sets;
  std::vector<std::pair<std::string, std::string>> configSets;
  std::string input, record, trace;
  bool recordSeconds = false;  // --record times its lines in seconds of play, not frames
  bool printSettings = false;
  bool printRules = false;  // print the rule numbers the content is made for (data/rules.json) and exit
  bool autoplay = false;
  int botCharacter = 1;  // the character the autoplayer picks on the character select
  // window backends
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string screenshot;
  long long atFrame = -1;
  long long benchFrames = 0;
};

// Parses argv; throws std::invalid_argument with the one line to print.
Options parseOptions(int argc, char** argv);
const char* usage();
// The game's version, as the project declares it ("1.0.0").
const char* version();

}  // namespace game
