/*
 * Writes the game's constants out as JSON text, so that tools outside the program can read them.
 * Each number goes through set or margin to the decimal overload for its own type, then into the
 * document. The ordered JSON type keeps keys in the order they are added, so the order of the
 * calls below is the order of the output.
 */
#include "game/rules_document.hpp"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "bot/margins.hpp"
#include "state/names.hpp"
#include "state/rules.hpp"

namespace game {

namespace {

// The shortest decimal that reads back as v in its own type, as the double JSON writes: a
// float's 1.3 is exported as 1.3, not as the double nearest to the float.
double decimal(float v) {
  char text[32];
  // Nine significant digits are enough to bring back any finite float, so the loop needs no
  // further case. For the float 1.3, one digit gives "1", which reads back as another number, and
  // two give "1.3", which matches.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v) break;
  }
  // Reading the text as a double gives 1.3; casting the float instead would be written as
  // 1.2999999523162842.
  return std::strtod(text, nullptr);
}
double decimal(double v) { return v; }  // JSON writes a double in its shortest form already
// Keeps whole numbers whole in the output. Without it an int would fit the float and double
// overloads equally well and the call would not compile.
int decimal(int v) { return v; }

}  // namespace

std::string rulesDocument() {
  nlohmann::ordered_json doc;
  doc["about"] =
      "Written by lanerun --print-rules from src/state/rules.hpp, src/state/names.hpp and src/bot/margins.hpp: "
      "the rule numbers, the autoplayer's margins and the object names that the content pipeline "
      "(tools/content/) reads instead of copying. Regenerate with "
      "build/src/lanerun --print-rules > data/rules.json, then run python3 tools/content/build.py.";
  using namespace state;
  // An ordered object holds its members in a vector, so adding a key to doc can move them and
  // leave this reference dangling. The set calls therefore all come before doc["autoplayer"] is
  // made, and the margin calls before doc["names"].
  auto& r = doc["rules"];
  // The first use of an owner creates its object. The owner is passed as text because it can
  // differ from the C++ name, as "placaAÇAÍ" does from placaACAI.
  auto set = [&](const char* owner, const char* name, auto value) { r[owner][name] = decimal(value); };
  set("player", "jump_window", player::kJumpWindow);
  set("player", "slide_window", player::kSlideWindow);
  set("player", "run_speed", player::kRunSpeed);
  set("player", "steer_speed", player::kSteerSpeed);
  set("fase", "start_gate", fase::kStartGate);
  set("instanciarPLANO", "segment_length", instanciarPLANO::kSegmentLength);
  set("instanciarPLANO", "segment_interval", instanciarPLANO::kSegmentInterval);
  set("manga", "reach", manga::kReach);
  set("obstaculoBAIXO", "reach", obstaculoBAIXO::kReach);
  set("obstaculoALTO", "reach", obstaculoALTO::kReach);
  set("placaAÇAÍ", "reach", placaACAI::kReach);
  set("Sofa", "reach", Sofa::kReach);
  set("urubo", "reach", urubo::kReach);
  set("corpo_cobra", "warn_from", corpo_cobra::kWarnFrom);
  set("corpo_cobra", "rearm_from", corpo_cobra::kRearmFrom);
  set("corpo_cobra", "strike_after", corpo_cobra::kStrikeAfter);
  set("corpo_cobra", "close_in_for", corpo_cobra::kCloseInFor);
  set("corpo_cobra", "cycle_after", corpo_cobra::kCycleAfter);
  set("corpo_cobra", "warning_lead", corpo_cobra::kWarningLead);
  set("corpo_cobra", "strike_ahead", corpo_cobra::kStrikeAhead);
  set("corpo_cobra", "speed", corpo_cobra::kSpeed);
  set("corpo_cobra", "rest_behind", corpo_cobra::kRestBehind);
  set("cobra_atacando", "catch_from", cobra_atacando::kCatchFrom);
  set("cobra_atacando", "strike", cobra_atacando::kStrike);
  set("cobra_atacando", "hold_until", cobra_atacando::kHoldUntil);
  // The autoplayer's margins that the route check models.
  auto& a = doc["autoplayer"];
  auto margin = [&](const char* name, auto value) { a[name] = decimal(value); };
  margin("plan_step", bot::kStep);
  margin("jump_from", bot::kJumpFrom);
  margin("jump_to", bot::kJumpTo);
  margin("jump_lock_before", bot::kJumpLockBefore);
  margin("wall_before", bot::kWallBefore);
  margin("wall_after", bot::kWallAfter);
  auto& n = doc["names"];
  n["wall"] = names::kWall;
  n["hole"] = names::kHole;
  n["snake_wall"] = names::kSnakeWall;
  n["lane_warning"] = names::kLaneWarning;
  n["continue_button"] = names::kContinueButton;
  n["runner_tag"] = names::kRunnerTag;
  return doc.dump(2) + "\n";
}

}  // namespace game
