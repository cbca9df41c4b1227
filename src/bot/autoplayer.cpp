#include "bot/autoplayer.hpp"

#include "bot/fields.hpp"
#include "bot/margins.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/physics.hpp"
#include "platform/core/registry.hpp"
#include "state/names.hpp"
#include "state/state.hpp"

namespace bot {

namespace {

namespace sp = state::player;

// The kind of a registered class, 0 (no component's) when there is none of that name.
uint32_t kindNamed(const char* name) {
  const eng::ClassInfo* info = eng::Registry::instance().find(name);
  return info ? eng::kinds::of(info->type) : 0;
}

bool armed(eng::Component& c, const Field& atvField) {
  const bool* atv = fieldOf<bool>(c, atvField);
  return !atv || *atv;
}

}  // namespace

void Autoplayer::press(eng::Engine& e, const char* key) {
  // Down and up in one go: it counts as pressed this frame and is released for the next.
  e.input().queueKeyDown(key);
  e.input().queueKeyUp(key);
  ++presses_;
}

void Autoplayer::refreshIndex(eng::Scene& scene) {
  if (!kindsKnown_) {
    kinds_ = {kindNamed(kRunnerClass), kindNamed(kLevelClass), kindNamed(kItemClass), kindNamed(kLowClass),
              kindNamed(kHighClass),   kindNamed(kSofaClass),  kindNamed(kSignClass), kindNamed(kStrikerClass)};
    kindsKnown_ = true;
  }
  if (scene.serial() != indexedScene_) {
    indexedScene_ = scene.serial();
    indexedUpTo_ = 0;
    watched_.clear();
  }
  watched_.erase(std::remove_if(watched_.begin(), watched_.end(), [](const Watched& w) { return !w.object; }),
                 watched_.end());
  const auto& objects = scene.objects();
  size_t first = objects.size();
  while (first > 0 && objects[first - 1]->creationIndex() > indexedUpTo_) --first;
  for (size_t i = first; i < objects.size(); ++i) {
    eng::Object& o = *objects[i];
    const Watched::Named named = o.name == names::kWall          ? Watched::Wall
                                 : o.name == names::kHole        ? Watched::Hole
                                 : o.name == names::kLaneWarning ? Watched::Warning
                                                                 : Watched::Other;
    bool watch = named != Watched::Other;
    for (auto& c : o.components()) {
      uint32_t k = c->kind();
      if (k == kinds_.player || k == kinds_.fase || k == kinds_.manga || k == kinds_.low || k == kinds_.high ||
          k == kinds_.sofa || k == kinds_.sign || k == kinds_.snake)
        watch = true;
    }
    if (watch) watched_.push_back({named, &o});
  }
  if (!objects.empty()) indexedUpTo_ = std::max(indexedUpTo_, objects.back()->creationIndex());
}

void Autoplayer::frame(eng::Engine& e) {
  if (!e.hasScene()) return;
  // An advert over the game is closed as a player closes it: a tap on its close button is all
  // that reaches it (the game beneath waits for it and takes nothing else).
  if (e.ads().overlayOpen()) {
    e.input().queueTap(e.advertCloseRect().center());
    return;
  }
  if (e.scene().name() != scene_) {
    scene_ = e.scene().name();
    sceneFrames_ = 0;
    lastClick_ = -kNeverClicked;
  }
  ++sceneFrames_;

  refreshIndex(e.scene());
  eng::Object* runner = nullptr;
  eng::Component* controller = nullptr;
  for (auto& w : watched_) {
    eng::Object* o = w.object.get();
    if (!o->activeInHierarchy()) continue;
    if (!runner && o->getKind(kinds_.player)) runner = o;
    if (!controller) controller = o->getKind(kinds_.fase);
    if (runner && controller) break;
  }
  if (!runner || !controller) {
    playMenus(e);
    return;
  }
  // Outcomes are set by the level's start routines; before those ran they may be stale.
  if (sceneFrames_ > 2 && (state::fase::atvVITORIA || state::fase::atvDERROTA)) resultScreen(e);
  // After a win the runner runs on in slow motion behind the result: keep it out of trouble.
  if (!state::fase::atvDERROTA) playLevel(e, *runner, *controller);
}

void Autoplayer::resultScreen(eng::Engine& e) {
  if (state::fase::atv) return;
  // Continue once its button has faded in, as a player would; press again until it is taken.
  for (auto& o : e.scene().objects()) {
    if (o->name != names::kContinueButton || !o->activeInHierarchy() || !o->get<eng::Button>()) continue;
    auto* g = o->get<eng::Graphic>();
    bool shown = !g || g->color.a >= 1.0f;
    if (shown && (e.playedSeconds() - lastClick_ > kBetweenResultClicks)) {
      e.queueClick(o->path());
      lastClick_ = e.playedSeconds();
    }
    return;
  }
}

void Autoplayer::playLevel(eng::Engine& e, eng::Object& runner, eng::Component&) {
  if (sp::parede) return;
  if (!readLanes(runner)) return;
  const std::vector<float>& laneX = laneX_;
  const glm::vec3 feet = runner.position();
  const float zr = feet.z;
  seeAhead(feet, laneX);

  // Lane: the target lane of the runner.
  int lane = std::clamp(sp::posicao, 1, static_cast<int>(laneX.size())) - 1;
  const float target = laneX[lane];
  const bool settled = std::fabs(feet.x - target) < 0.35f;
  const bool jumping = sp::tempo_animacao < kJump;
  const bool sliding = sp::tempo_animacao_derrapando < kSlide;
  const bool grounded = !state::Sofa::ar;

  jumpOrSlide(e, feet, target, settled, jumping, sliding, grounded);

  // Lane changes: the rules accept none in the first half second of a jump or during a low
  // hit's reaction; mid-change the runner is left to finish.
  bool canChange = !jumping && sp::tempo_animacao_danoBAIXO <= 0 && settled;
  int move = planLane(laneX, lane, feet.x, zr, canChange);
  if (move < 0) press(e, "a");
  if (move > 0) press(e, "d");
}

// The lanes' positions sideways, from the runner's lane points (two lanes, or three); false
// where the level has fewer than two.
bool Autoplayer::readLanes(eng::Object& runner) {
  eng::Component* brain = runner.getKind(kinds_.player);
  std::vector<float>& laneX = laneX_;
  laneX.clear();
  if (auto* pts = fieldOf<std::vector<eng::Handle<eng::Object>>>(*brain, kLanePoints)) {
    const bool* three = fieldOf<bool>(*brain, kThreeLanes);
    size_t lanes = (three && *three) ? 3 : 2;
    for (size_t n = 1; n <= lanes && n < pts->size(); ++n)
      if (eng::Object* p = (*pts)[n].get()) laneX.push_back(p->position().x);
  }
  return laneX.size() >= 2;
}

// What lies ahead, from just behind the runner to the far end of the planning grid: walls and
// holes by their colliders, the snakes' strikes where and when they fall, and every item and
// obstacle, armed or not.
void Autoplayer::seeAhead(const glm::vec3& feet, const std::vector<float>& laneX) {
  const float zr = feet.z;
  const float horizon = zr + kSteps * kStep + 3.0f;
  things_.clear();
  for (auto& w : watched_) {
    eng::Object& o = *w.object;
    if (!o.activeInHierarchy() || o.pendingDestroy()) continue;
    glm::vec3 p = o.position();
    if (w.named == Watched::Wall || w.named == Watched::Hole) {
      if (auto* c = o.get<eng::Collider>(); c && c->enabled) {
        glm::vec3 lo, hi;
        c->bounds(lo, hi);
        if (hi.z < zr - kBehind || lo.z > horizon) continue;
        if (hi.y < feet.y - kBelow) continue;  // the catch far under the street is no hole in it
        things_.push_back({w.named == Watched::Wall ? Thing::Wall : Thing::Hole, lo.x, hi.x, lo.z, hi.z, lo.y, true});
      }
      continue;
    }
    if (w.named == Watched::Warning) {
      // A warned lane. Its striking snake comes out a fixed time after the warning, so the
      // warning's age says when the strike falls: keep out of the lane over the stretch the
      // runner covers then, as for a snake already out, from well before it is out.
      eng::Component* clock = o.parent() ? findComponent(*o.parent(), kRemoverClass) : nullptr;
      const float* age = clock ? fieldOf<float>(*clock, kRemoverClock) : nullptr;
      if (age) {
        float snakeAge = *age - kWarnedLead;
        float from = std::max(kCatchFrom - snakeAge, 0.0f), to = kHoldEnds - snakeAge;
        things_.push_back({Thing::Strike, p.x, p.x, zr + kRun * from - 1.0f, zr + kRun * to + 1.0f, 0, true});
      } else {
        // The strike comes some seconds on, somewhere ahead; keep out of it.
        things_.push_back({Thing::Warned, p.x, p.x, zr + kWarnedFrom, zr + kWarnedTo, 0, true});
      }
      continue;
    }
    if (eng::Component* snake = o.getKind(kinds_.snake)) {
      // Its catch comes at a fixed age, in its lane: be out of that lane over the stretch of
      // street the runner covers from just before the catch to the end of the hold.
      const int* lane = fieldOf<int>(*snake, kStrikerLane);
      const float* age = fieldOf<float>(*snake, kStrikerClock);
      if (lane && age && *lane >= 1 && *lane <= static_cast<int>(laneX.size()) && *age < kHoldEnds) {
        float x = laneX[*lane - 1];
        float from = std::max(kCatchFrom - *age, 0.0f), to = kHoldEnds - *age;
        things_.push_back({Thing::Strike, x, x, zr + kRun * from - 1.0f, zr + kRun * to + 1.0f, 0, true});
      }
      continue;
    }
    if (p.z < zr - kBehind - 1.0f || p.z > horizon) continue;
    for (auto& cp : o.components()) {
      eng::Component& c = *cp;
      if (c.pendingDestroy() || !c.enabled) continue;
      const uint32_t t = c.kind();
      if (t == kinds_.manga)
        things_.push_back({Thing::Item, p.x, p.x, p.z, p.z, p.y, true});
      else if (t == kinds_.low)
        things_.push_back({Thing::Low, p.x, p.x, p.z, p.z, p.y, armed(c, kLowArmed)});
      else if (t == kinds_.high)
        things_.push_back({Thing::High, p.x, p.x, p.z, p.z, p.y, armed(c, kHighArmed)});
      else if (t == kinds_.sofa)
        things_.push_back({Thing::Sofa, p.x, p.x, p.z, p.z, p.y, true});
      else if (t == kinds_.sign) {
        glm::vec3 q = p;
        if (auto* pv = fieldOf<eng::Handle<eng::Object>>(c, kSignPivot); pv && pv->get()) q = pv->get()->position();
        things_.push_back({Thing::Sign, q.x, q.x, q.z, q.z, q.y, armed(c, kSignArmed)});
      }
    }
  }
}

// Jumps and slides, for what is about to come within range in the lane the runner is in (or
// heads for: target is where it is sideways once there).
void Autoplayer::jumpOrSlide(eng::Engine& e, const glm::vec3& feet, float target, bool settled, bool jumping,
                             bool sliding, bool grounded) {
  const float zr = feet.z;
  // Where the runner will be sideways when it has come dz further.
  auto xAt = [&](float dz) {
    float t = std::max(dz, 0.0f) / kRun;
    float dx = target - feet.x;
    float step = kSteer * t;
    return std::fabs(dx) <= step ? target : feet.x + (dx > 0 ? step : -step);
  };
  bool jump = false, slide = false;
  for (const Thing& t : things_) {
    if (!t.armed) continue;
    float dz = t.z0 - zr;
    if (std::fabs(t.x0 - xAt(dz)) > 1.45f) continue;
    if (t.kind == Thing::Low && dz < kJumpFrom && dz > kJumpTo) jump = true;
    if (t.kind == Thing::High && dz < kSlideFrom && dz > kSlideTo) {
      // Slide unless the slide already on lasts until the obstacle acts.
      float acts = (dz - kHighRange) / kRun;
      if (!(sliding && sp::tempo_animacao_derrapando + acts < kSlide - 0.05f)) slide = true;
    }
  }
  // A sign gives a life back to a runner that jumps at it, when the jump costs nothing.
  if (!jump && !slide && sp::vida < 3 && grounded && !sliding && settled) {
    for (const Thing& t : things_) {
      if (t.kind != Thing::Sign || !t.armed) continue;
      float dz = t.z0 - zr;
      if (dz > kSignReach || dz < 0.8f || std::fabs(t.x0 - feet.x) > 1.0f) continue;
      bool clear = true;
      for (const Thing& u : things_)
        if (u.kind != Thing::Sign && u.kind != Thing::Sofa && u.z1 > zr - 0.5f && u.z0 < zr + 5.5f &&
            u.x1 > feet.x - 1.6f && u.x0 < feet.x + 1.6f)
          clear = false;
      if (clear) jump = true;
    }
  }
  if (jump && grounded && !jumping) press(e, "space");
  if (slide && !jumping && !jump) press(e, "s");
}

// Per lane and step of the grid: what standing in that lane over that step meets (walls,
// holes and strikes that block it, obstacles and warnings that risk a life, the items it
// takes and those it lets pass, the steps a jump holds it). The grids are the planner's own,
// cleared each frame, so planning allocates nothing.
void Autoplayer::markStreet(const std::vector<float>& laneX, float zr) const {
  const int lanes = std::min(static_cast<int>(laneX.size()), kMaxLanes);
  Marks& m = grids_.marks;
  std::memset(&m, 0, sizeof m);  // every byte, so that two sets of marks compare as bytes
  m.lanes = lanes;
  auto& blocked = m.blocked;
  auto& gain = m.gain;
  auto& risk = m.risk;
  auto& locked = m.locked;
  auto& items = m.items;
  const float miss = sp::itens ? 1000.0f : 20.0f;
  auto stepOf = [&](float z) { return static_cast<int>(std::floor((z - zr) / kStep)); };
  auto inLane = [&](float x0, float x1, int l, float half) { return x1 > laneX[l] - half && x0 < laneX[l] + half; };
  auto mark = [&](Row& row, float z0, float z1, float v) {
    int a = std::max(stepOf(z0), 0), b = std::min(stepOf(z1), kSteps + 7);
    for (int i = a; i <= b; ++i) row[i] += v;
  };

  for (const Thing& t : things_) {
    for (int l = 0; l < lanes; ++l) {
      switch (t.kind) {
        case Thing::Wall:
        case Thing::Hole:
          if (inLane(t.x0, t.x1, l, 0.45f)) mark(blocked[l], t.z0 - kWallBefore, t.z1 + kWallAfter, kInf);
          break;
        case Thing::Sofa:
          if (inLane(t.x0, t.x1, l, 1.0f)) mark(risk[l], t.z0 - kSofaReach, t.z0 + kSofaReach, 200.0f);
          break;
        case Thing::Low:
          if (t.armed && inLane(t.x0, t.x1, l, 1.0f)) {
            mark(risk[l], t.z0, t.z0, 2.0f);
            // The jump that clears it holds the lane from its start to half a second later.
            int a = std::max(stepOf(t.z0 - kJumpFrom - kJumpLockBefore), 0),
                b = std::min(stepOf(t.z0 + kJumpLockAfter), kSteps + 7);
            for (int i = a; i <= b; ++i) locked[l][i] = true;
          }
          break;
        case Thing::High:
          if (t.armed && inLane(t.x0, t.x1, l, 1.0f)) mark(risk[l], t.z0, t.z0, 2.0f);
          break;
        case Thing::Strike:
          if (inLane(t.x0, t.x1, l, 0.45f)) mark(blocked[l], t.z0, t.z1, kInf);
          break;
        case Thing::Warned:
          if (inLane(t.x0, t.x1, l, 0.45f)) mark(risk[l], t.z0, t.z1, kWarnedCost);
          break;
        default:
          break;
      }
    }
  }
  for (const Thing& t : things_) {
    if (t.kind != Thing::Item || t.z0 < zr - 0.3f) continue;
    int i = stepOf(t.z0);
    if (i < 0 || i >= kSteps + 8) continue;
    // Items above the ground are taken only at the top of a jump over a low obstacle;
    // items on the ground not while that jump is on.
    for (int l = 0; l < lanes; ++l) {
      if (!inLane(t.x0, t.x1, l, 1.0f)) continue;
      bool overLow = false, inJump = false;
      for (const Thing& u : things_)
        if (u.kind == Thing::Low && inLane(u.x0, u.x1, l, 1.0f)) {
          if (std::fabs(u.z0 - t.z0) < 1.0f) overLow = true;
          if (t.z0 > u.z0 - kJumpFrom && t.z0 < u.z0 + 2.2f) inJump = true;
        }
      bool takeable = t.y > kPickupReach ? overLow : !inJump;
      if (takeable) gain[l][i] += miss;
    }
    items[i] += miss;
  }
}

int Autoplayer::planLane(const std::vector<float>& laneX, int lane, float, float zr, bool canChange) const {
  // The plan only picks a lane change, which the runner cannot make now.
  if (!canChange) return 0;
  static_assert(kGridSteps == kSteps + 8);
  markStreet(laneX, zr);
  Marks& m = grids_.marks;
  const int lanes = m.lanes;
  const auto& blocked = m.blocked;
  const auto& gain = m.gain;
  const auto& risk = m.risk;
  const auto& locked = m.locked;
  const auto& items = m.items;
  auto& best = grids_.best;
  auto settledCost = [&](int l, int i) { return blocked[l][i] + risk[l][i] + items[i] - gain[l][i]; };
  // Steps a change from one lane to a neighbour takes.
  auto& stepsLeft = m.stepsLeft;
  auto& stepsRight = m.stepsRight;
  for (int l = 0; l < lanes; ++l) {
    auto steps = [&](int to) {
      float t = std::fabs(laneX[to] - laneX[l]) / kSteer;
      return std::max(1, static_cast<int>(std::ceil(t * kRun / kStep)));
    };
    if (l > 0) stepsLeft[l] = steps(l - 1);
    if (l + 1 < lanes) stepsRight[l] = steps(l + 1);
  }
  auto changeSteps = [&](int from, int to) { return to < from ? stepsLeft[from] : stepsRight[from]; };
  // What crossing between two neighbouring lanes over a step costs: the items missed there,
  // and more where either lane holds a risk.
  std::array<Row, kMaxLanes - 1> crossing;
  for (int l = 0; l + 1 < lanes; ++l)
    for (int j = 0; j < kGridSteps; ++j) crossing[l][j] = items[j] + (risk[l][j] + risk[l + 1][j] > 0 ? 40.0f : 0.0f);
  auto changeCost = [&](int from, int to, int i, int c) {
    if (locked[from][i]) return kInf;
    const Row& leaving = blocked[from];
    const Row& entering = blocked[to];
    const Row& across = crossing[std::min(from, to)];
    // A change put off costs a little more, so that a needed one is made early rather than
    // at the last step the grid allows, which a frame may already have passed.
    float cost = 1.0f + kDelay * static_cast<float>(i);
    const int last = std::min(i + c, kGridSteps - 1);
    for (int j = i; j <= last; ++j) {
      if (j <= i + 2) cost += leaving[j];
      if (j >= i + 1) cost += entering[j];
      if (j < i + c) cost += across[j];
    }
    return cost;
  };
  // Cheapest way to the end of the grid from step i settled in lane l, unless the marks are
  // those it was last worked out for.
  const bool replan = !grids_.havePlan || std::memcmp(&m, &grids_.planned, sizeof m) != 0;
  if (replan) {
    std::memcpy(&grids_.planned, &m, sizeof m);
    grids_.havePlan = true;
    for (int i = 0; i <= kSteps; ++i) best[i].fill(0.0f);
  }
  for (int i = replan ? kSteps - 1 : -1; i >= 0; --i) {
    for (int l = 0; l < lanes; ++l) {
      float b = settledCost(l, i) + best[i + 1][l];
      for (int to : {l - 1, l + 1}) {
        if (to < 0 || to >= lanes) continue;
        int c = changeSteps(l, to);
        float rest = i + c <= kSteps ? best[i + c][to] : 0.0f;
        b = std::min(b, changeCost(l, to, i, c) + rest);
      }
      best[i][l] = std::min(b, kInf);
    }
  }
  float stay = settledCost(lane, 0) + best[1][lane];
  int choice = 0;
  float chosen = stay;
  for (int to : {lane - 1, lane + 1}) {
    if (to < 0 || to >= lanes) continue;
    int c = changeSteps(lane, to);
    float v = changeCost(lane, to, 0, c) + (c <= kSteps ? best[c][to] : 0.0f);
    if (v + 0.5f < chosen) {
      chosen = v;
      choice = to < lane ? -1 : 1;
    }
  }
  return choice;
}

}  // namespace bot
