#pragma once
// The autoplayer's numbers: the rules' own (state/rules.hpp) where it plays by them, and its
// margins on top of them, each named once. `lanerun --print-rules` writes the margins that the
// content pipeline's route check models (tools/content/layout_route.py) to data/rules.json.

#include "state/rules.hpp"

namespace bot {

// How the runner moves, as the level's rules make it move.
inline constexpr float kRun = state::player::kRunSpeed;
inline constexpr float kSteer = state::player::kSteerSpeed;
inline constexpr float kSlide = state::player::kSlideWindow;
inline constexpr float kJump = state::player::kJumpWindow;
// A high obstacle acts once the straight-line distance to the runner's feet is below this.
inline constexpr float kHighRange = state::obstaculoALTO::kReach;
// A sign is grabbed, a sofa launches and an item is taken within these of the runner's feet.
inline constexpr float kSignReach = state::placaACAI::kReach;
inline constexpr float kSofaReach = state::Sofa::kReach;
inline constexpr float kPickupReach = state::manga::kReach;
// A jump started this far before a low obstacle meets it in the jump's first half second,
// which lets the runner pass (or carries the runner clear over it), and lands well past it:
// a jump from further away comes down on it.
inline constexpr float kJumpFrom = 1.9f, kJumpTo = 1.0f;
// A slide started this far before a high obstacle is still on when the obstacle acts.
inline constexpr float kSlideFrom = 3.2f, kSlideTo = 1.45f;
// Planning grid along the street.
inline constexpr float kStep = 0.5f;
inline constexpr int kSteps = 40;
inline constexpr float kInf = 1e9f;
inline constexpr float kBehind = 1.0f;  // things this far behind the feet still matter
inline constexpr float kBelow = 5.0f;   // colliders whose top lies this far under the feet are not on the street
inline constexpr float kDelay = 0.15f;  // cost of putting a lane change off by one step
// A wall or a hole shuts its lane on the grid from this far before it to this far after it.
inline constexpr float kWallBefore = 1.0f, kWallAfter = 0.5f;
// The jump over a low obstacle holds its lane from a little before the furthest a jump for it
// starts (kJumpFrom) to this far past it.
inline constexpr float kJumpLockBefore = 0.3f, kJumpLockAfter = 1.2f;
// A striking snake catches in its lane from this age, and holds it until the next: the rule's
// window, widened by a margin at each end for a frame's step and the planner's grid.
inline constexpr double kStrikeMargin = 0.05;
inline constexpr float kCatchFrom = static_cast<float>(state::cobra_atacando::kCatchFrom - kStrikeMargin);
inline constexpr float kHoldEnds = static_cast<float>(state::cobra_atacando::kHoldUntil + kStrikeMargin);
// A warned lane is kept clear of over this stretch ahead, and what standing in it costs a step.
inline constexpr float kWarnedFrom = 12.0f, kWarnedTo = 40.0f, kWarnedCost = 3.0f;
// The striking snake comes out this long after its lane's warning was made.
inline constexpr float kWarnedLead = state::corpo_cobra::kWarningLead;

}  // namespace bot
