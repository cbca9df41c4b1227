#pragma once
// The autoplayer: plays a level through the input layer only, as a player would. Every frame
// it looks at the street ahead of the runner (items, low and high obstacles, walls, holes,
// sofas and açaí signs), plans its lane over the next stretch, and presses the lane, jump
// and slide keys; on a result screen it presses continue and closes any advert. It reads
// the scene and the shared run state and never writes either.

#include <array>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

namespace bot {

struct Field;  // fields.hpp

class Autoplayer {
 public:
  // character: the one it picks on the character select (1 negao .. 4 malaco).
  explicit Autoplayer(int character = 1) : character_(character) {}

  // Call before each frame: queues this frame's inputs.
  void frame(eng::Engine& e);

  // What the planner sees on the street, in world units.
  struct Thing {
    // Strike: the lane a striking snake will catch a runner in, over the stretch the runner
    // covers while it can; Warned: the lane a warning says the next strike will take.
    enum Kind { Item, Low, High, Wall, Hole, Sofa, Sign, Strike, Warned } kind;
    float x0, x1;  // lateral extent
    float z0, z1;  // extent along the street
    float y;       // height of the point the rules measure
    bool armed;    // obstacles and signs that have not acted yet
  };

  // Inputs queued so far (for tests and traces).
  long long presses() const { return presses_; }

 private:
  // A frame of a level: the lanes read, what lies ahead seen, a jump or a slide where one is
  // due, then the lane planned.
  void playLevel(eng::Engine& e, eng::Object& runner, eng::Component& controller);
  bool readLanes(eng::Object& runner);
  void seeAhead(const glm::vec3& feet, const std::vector<float>& laneX);
  void jumpOrSlide(eng::Engine& e, const glm::vec3& feet, float target, bool settled, bool jumping, bool sliding,
                   bool grounded);
  // The screens before a level, through their buttons only (frontend.cpp). False when the
  // scene is none of them.
  bool playMenus(eng::Engine& e);
  // Clicks the button a field of a screen's behaviour names, at most every few frames.
  void clickField(eng::Engine& e, eng::Component& screen, const Field& field);
  void resultScreen(eng::Engine& e);
  void press(eng::Engine& e, const char* key);
  // The lane to head for next: -1 left, +1 right, 0 stay.
  int planLane(const std::vector<float>& laneX, int lane, float x, float z, bool canChange) const;
  // The street ahead of z as planLane reads it, into grids_.marks.
  void markStreet(const std::vector<float>& laneX, float z) const;

  // The objects the planner may look at (named walls, holes and warnings, and those with a
  // component of a watched class), in creation order. New objects are looked at once, when
  // they appear at the end of the scene's list; gone ones drop out.
  void refreshIndex(eng::Scene& scene);
  struct Watch {
    uint32_t player = 0, fase = 0, manga = 0, low = 0, high = 0, sofa = 0, sign = 0, snake = 0;
  };
  Watch kinds_;
  bool kindsKnown_ = false;
  // A watched object, with what its name says it is (names are looked at once).
  struct Watched {
    enum Named { Other, Wall, Hole, Warning } named;
    eng::Handle<eng::Object> object;
  };
  std::vector<Watched> watched_;
  uint64_t indexedScene_ = 0;
  uint64_t indexedUpTo_ = 0;  // creation index of the newest object looked at

  int character_;
  std::vector<Thing> things_;
  std::vector<float> laneX_;
  // planLane's working space: per lane and step of the planning grid (kSteps plus the
  // stretch a last lane change reaches into).
  static constexpr int kMaxLanes = 3, kGridSteps = 48;
  using Row = std::array<float, kGridSteps>;
  // What the street ahead holds, as the plan reads it. The plan is a pure function of these
  // marks, so when a frame's marks are those of the last plan, so is the best way on.
  struct Marks {
    std::array<Row, kMaxLanes> blocked, gain, risk;
    std::array<std::array<bool, kGridSteps>, kMaxLanes> locked;
    Row items;
    std::array<int, kMaxLanes> stepsLeft, stepsRight;  // steps a change to a neighbour takes
    int lanes;
  };
  struct Grids {
    Marks marks, planned;
    bool havePlan = false;
    std::array<std::array<float, kMaxLanes>, kGridSteps> best;
  };
  mutable Grids grids_;
  std::string scene_;
  // Frames of the scene (its start routines run in the first ones); when the last click was
  // queued, in seconds of play, so that the bot waits as long between clicks at any rate.
  long long sceneFrames_ = 0;
  static constexpr double kNeverClicked = 1e9, kBetweenResultClicks = 0.5;
  double lastClick_ = -kNeverClicked;
  long long presses_ = 0;
};

}  // namespace bot
