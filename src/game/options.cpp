/*
 * Turns the command line into an Options record in one pass over argv, from left to right. Each
 * argument is split at its first '=' when it starts with "--", then matched by name, and an option
 * that needs a value draws it through one closure that hides whether it came inline or as the next
 * argument. A repeated option replaces its earlier value, except that --set and --config-set
 * collect theirs in order. Bad input ends the parse with std::invalid_argument. The one rule that
 * joins two options is checked after the loop, so their order is free.
 */
#include "game/options.hpp"

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "platform/core/datafile.hpp"
#include "state/catalogue.hpp"

namespace game {

// The defaults named in this text are written by hand and repeat those of Options, such as slogan,
// 1/60 and 1280x720, so a change there has to be made here too.
const char* usage() {
  return "usage: lanerun [options]\n"
         "  (no options)          the game in a window, from the opening screen\n"
         "  --headless            no window: a fixed frame delta, no drawing\n"
         "  --scene NAME          start at that scene (default slogan)\n"
         "  --frames N            stop after N frames\n"
         "  --dt S                frame delta of the headless clock in seconds (default 1/60)\n"
         "  --seed N              seed of the random draws\n"
         "  --data-dir DIR        where the stored settings live (default: the user's data directory)\n"
         "  --content DIR         where the game's data files live\n"
         "  --config FILE         configuration file (advert unit, links, advert load delay)\n"
         "  --config-set KEY=VAL  override one configuration value\n"
         "  --set KEY=VALUE       store a setting before the first frame (integer or text)\n"
         "  --input FILE          replay a script of timed inputs\n"
         "  --record FILE         write the inputs of this run as a replay script\n"
         "  --record-seconds      time the recorded lines in seconds of play, to replay at any frame rate\n"
         "  --trace FILE          write one JSON line per frame with the shared run state\n"
         "  --print-settings      print every stored setting as JSON after the run\n"
         "  --print-rules         print the rule numbers and object names the content is made for (data/rules.json)\n"
         "  --autoplay            a built-in player plays the game\n"
         "  --bot-character N     the character the built-in player picks (1 negao .. 4 malaco; default 1)\n"
         "  --window WxH          window size (default 1280x720)\n"
         "  --fullscreen          start in full screen (F11 toggles)\n"
         "  --screenshot FILE     write a PNG of the frame given by --at-frame, then exit\n"
         "  --at-frame N          frame of the screenshot\n"
         "  --bench-frames N      run N frames in the window and print frame-time figures\n"
         "  --version             the version of the game\n"
         "  --help                this text\n"
         "Every option that takes a value also takes it as --option=value.\n";
}

namespace {
// A window side past this is no screen's, and past an int it would wrap.
constexpr long long kMaxWindowSide = 16384;

// Both bounds are inclusive. Text that is no number, or one past 64 bits, makes stoll throw; the
// handler turns that and the throw below into one message that names the option.
long long integer(const std::string& opt, const std::string& v, long long min, long long max = INT64_MAX) {
  try {
    size_t used = 0;
    long long n = std::stoll(v, &used);
    // stoll stops at the first character it can't use, so "12x" gives 12 with used at 2 of 3
    // characters. Comparing the lengths refuses it.
    if (used != v.size() || n < min || n > max) throw std::invalid_argument(v);
    return n;
  } catch (const std::exception&) {
    // Without an upper bound the message reads "of at least 0"; with one, as for a window side, it
    // reads "from 64 to 16384".
    std::string range = max == INT64_MAX ? "of at least " + std::to_string(min)
                                         : "from " + std::to_string(min) + " to " + std::to_string(max);
    throw std::invalid_argument(opt + ": expected a whole number " + range + ", found \"" + v + "\"");
  }
}

std::pair<std::string, std::string> keyValue(const std::string& opt, const std::string& v) {
  // What is stored or configured is text the game can show and print again.
  if (!eng::isUtf8(v)) throw std::invalid_argument(opt + ": expected KEY=VALUE in UTF-8 text");
  // The split is at the first '=', so "a=b=c" gives the key "a" and the value "b=c". An empty
  // value, as in "KEY=", is accepted, but an empty key is not.
  auto eq = v.find('=');
  if (eq == std::string::npos || eq == 0)
    throw std::invalid_argument(opt + ": expected KEY=VALUE, found \"" + v + "\"");
  return {v.substr(0, eq), v.substr(eq + 1)};
}
}  // namespace

const char* version() { return LANERUN_VERSION; }

Options parseOptions(int argc, char** argv) {
  Options o;
  // i also moves inside value() below, which steps over an argument it has used as a value.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // --option=value is --option value; the value may hold '=' itself (--set=KEY=VALUE).
    std::optional<std::string> inlineValue;
    // "--set=KEY=VALUE" becomes the option "--set" with the inline value "KEY=VALUE". The value
    // has to be copied out before the resize cuts it off.
    if (auto eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
      inlineValue = a.substr(eq + 1);
      a.resize(eq);
    }
    // Tells the check at the end of the loop whether the matched option asked for a value.
    bool took = false;
    // Call this once per option: without an inline value each call uses up one more argument. The
    // next argument is taken as it stands, so in "--seed -5" the value is "-5", which integer then
    // refuses.
    auto value = [&]() -> std::string {
      took = true;
      if (inlineValue) return *inlineValue;
      if (i + 1 >= argc) throw std::invalid_argument(a + ": needs a value");
      // An empty value is no value: "--data-dir ''" must not mean the user's own store.
      if (!*argv[i + 1]) throw std::invalid_argument(a + ": needs a value, found an empty one");
      return argv[++i];
    };
    if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--headless")
      o.headless = true;
    else if (a == "--scene")
      o.scene = value();
    else if (a == "--frames")
      o.frames = integer(a, value(), 0);
    else if (a == "--dt") {
      // Kept apart from the conversion so that the handler can quote the text as it was given.
      std::string v = value();
      try {
        size_t used = 0;
        o.dt = std::stof(v, &used);
        // The length check refuses "1/60", of which stof reads only the "1"; the delta has to be
        // given as a decimal such as 0.02. Writing !(o.dt > 0) rather than o.dt <= 0 also refuses
        // NaN, and isfinite refuses infinity.
        if (used != v.size() || !(o.dt > 0) || !std::isfinite(o.dt)) throw std::invalid_argument(v);
      } catch (const std::exception&) {
        throw std::invalid_argument("--dt: expected a positive number of seconds, found \"" + v + "\"");
      }
    } else if (a == "--seed")
      o.seed = static_cast<unsigned long long>(integer(a, value(), 0));
    else if (a == "--data-dir")
      o.dataDir = value();
    else if (a == "--content")
      o.contentDir = value();
    else if (a == "--config")
      o.config = value();
    else if (a == "--config-set")
      o.configSets.push_back(keyValue(a, value()));
    else if (a == "--set")
      o.sets.push_back(keyValue(a, value()));
    else if (a == "--input")
      o.input = value();
    else if (a == "--record")
      o.record = value();
    else if (a == "--record-seconds")
      o.recordSeconds = true;
    else if (a == "--trace")
      o.trace = value();
    else if (a == "--print-settings")
      o.printSettings = true;
    else if (a == "--print-rules")
      o.printRules = true;
    else if (a == "--autoplay")
      o.autoplay = true;
    else if (a == "--bot-character") {
      o.botCharacter = static_cast<int>(integer(a, value(), 1));
      if (!catalogue::isCharacter(o.botCharacter))
        throw std::invalid_argument("--bot-character: expected 1 to " + std::to_string(catalogue::kCharacters) +
                                    ", found " + std::to_string(o.botCharacter));
    } else if (a == "--window") {
      std::string v = value();
      auto x = v.find('x');
      if (x == std::string::npos) throw std::invalid_argument("--window: expected WxH, found \"" + v + "\"");
      // For "800x600" the sides are "800" and "600". A missing side is empty text and a second 'x'
      // stays in the height, so integer refuses both "x600" and "800x600x2". The upper bound keeps
      // the casts to int lossless.
      o.width = static_cast<int>(integer(a, v.substr(0, x), 64, kMaxWindowSide));
      o.height = static_cast<int>(integer(a, v.substr(x + 1), 64, kMaxWindowSide));
    } else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--screenshot")
      o.screenshot = value();
    else if (a == "--at-frame")
      o.atFrame = integer(a, value(), 0);
    else if (a == "--bench-frames")
      o.benchFrames = integer(a, value(), 1);
    else
      throw std::invalid_argument("unknown option \"" + a + "\" (see --help)");
    // This has to follow the match, since only the matched branch knows whether it takes a value:
    // "--headless=1" sets the flag and is then refused here.
    if (inlineValue && !took) throw std::invalid_argument(a + ": takes no value, found \"" + *inlineValue + "\"");
  }
  // atFrame starts at -1 and the parser accepts nothing below 0, so a negative value means that
  // --at-frame was not given.
  if (!o.screenshot.empty() && o.atFrame < 0) throw std::invalid_argument("--screenshot needs --at-frame N");
  return o;
}

}  // namespace game
