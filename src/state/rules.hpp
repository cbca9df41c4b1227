#pragma once
// The rule numbers that more than one room needs: the rule that acts on a number, the
// autoplayer that plays by it (with its own margins written on top of it) and the content
// pipeline that lays the street to suit it. Each is stated here once, named by the class whose
// rule it is, as the shared fields are (state::obstaculoALTO::kReach reads "obstaculoALTO's
// reach"). `lanerun --print-rules` writes them to data/rules.json, which tools/content/ reads
// instead of copying them; see rules_document.hpp.
//
// Each number keeps the type its rule compares in: a float clock or distance against a float,
// and the marks the game compares in double precision as doubles.

namespace state {

namespace player {
// The runner counts as jumping while tempo_animacao is below this, and as sliding while
// tempo_animacao_derrapando is below kSlideWindow.
inline constexpr float kJumpWindow = 0.5f;
inline constexpr float kSlideWindow = 0.8f;
// Forward speed of the lane points that carry the runner, and its sideways steering speed,
// in units per second.
inline constexpr float kRunSpeed = 5.5f;
inline constexpr float kSteerSpeed = 10.0f;
}  // namespace player

namespace fase {
// Track motion and the level's opening wait until fase.tempo passes this, which only the
// first level after program start ever sees.
inline constexpr float kStartGate = 1.0f;
}  // namespace fase

namespace instanciarPLANO {
// The spawner lays a street segment this far beyond the last one, this often.
inline constexpr int kSegmentLength = 30;
inline constexpr float kSegmentInterval = 5.4f;
}  // namespace instanciarPLANO

// How near the runner's published position must come for each track object to act: the
// straight-line distance in all three axes, below the reach.
namespace manga {
inline constexpr float kReach = 1.0f;
}
namespace obstaculoBAIXO {
inline constexpr float kReach = 1.2f;
}
namespace obstaculoALTO {
inline constexpr float kReach = 1.3f;
}
namespace placaACAI {  // placaAÇAÍ
inline constexpr float kReach = 1.7f;
}
namespace Sofa {
inline constexpr float kReach = 1.2f;
}
namespace urubo {
inline constexpr float kReach = 5.0f;
}

namespace corpo_cobra {
// One attack cycle, in seconds of the body's clock after its calm (intervalo): the lane
// warning is made in the second from kWarnFrom, creation is armed again in the second from
// kRearmFrom, the striking snake comes out just after kStrikeAfter, the body closes in until
// kCloseInFor and the cycle starts again after kCycleAfter.
inline constexpr float kWarnFrom = 2.0f;
inline constexpr float kRearmFrom = 4.0f;
inline constexpr float kStrikeAfter = 7.0f;
inline constexpr float kCloseInFor = 13.0f;
inline constexpr float kCycleAfter = 16.0f;
// So a striking snake comes out this long after its lane's warning was made.
inline constexpr float kWarningLead = kStrikeAfter - kWarnFrom;
inline constexpr float kStrikeAhead = 43.0f;  // units ahead of the body the striking snake starts
inline constexpr float kSpeed = 5.0f;         // closing in and falling back, units per second
inline constexpr float kRestBehind = 15.0f;   // the resting depth lies this far past the strike position
}  // namespace corpo_cobra

namespace cobra_atacando {
// A striking snake catches a runner in its lane after kCatchFrom (compared in double) until
// kStrike, and stops one who is in the lane until kHoldUntil, in seconds of its own clock.
inline constexpr double kCatchFrom = 1.9;
inline constexpr float kStrike = 2.0f;
inline constexpr float kHoldUntil = 3.0f;
}  // namespace cobra_atacando

}  // namespace state
