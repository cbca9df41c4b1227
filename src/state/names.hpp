#pragma once
// The names of scene objects that the rules, the autoplayer and the content pipeline find by
// name or tag. The scene data names these objects (tools/content/ reads the names from
// data/rules.json, written by `lanerun --print-rules`) and nothing but the name says what
// they are, so each is stated here once; a content test finds every one in the shipped data.

namespace names {

// Touching these stops the run (the runner's contacts). The autoplayer keeps out of them.
inline constexpr const char* kWall = "parede";
inline constexpr const char* kHole = "buraco";
inline constexpr const char* kSnakeWall = "parede_cobra";
// The stripe of a lane warning, under the root the snake body copies (whose clock tells the
// autoplayer when the strike falls).
inline constexpr const char* kLaneWarning = "faixa_aviso";
// The result screen's continue button, which the autoplayer presses.
inline constexpr const char* kContinueButton = "botaoCONTINUAR";
// The tag of the runner's visible body, which a striking snake destroys and the finale's
// director measures from.
inline constexpr const char* kRunnerTag = "Player";

}  // namespace names
