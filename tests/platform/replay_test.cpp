// Replays: a recorded run plays again the same way, an advert closed by a tap included.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/core/replay.hpp"
#include "platform/headless/headless.hpp"
#include "support/probe.hpp"
#include "support/run.hpp"

using testing_support::calls;
using testing_support::Probe;

namespace {

constexpr int kCalls = 12;

// A full-screen field that logs its presses, under an advert shown after its first frame.
// Returns what happened in each frame that ran, by frame number: the field's calls.
std::map<uint64_t, std::string> play(eng::ReplayScript* script, eng::Recorder* recorder,
                                     const std::function<void(eng::Engine&, int call)>& person = {}) {
  testing_support::registerProbe();
  calls().clear();
  eng::Engine e;
  e.setAdService(std::make_unique<eng::OfflineAdService>(0.0));
  e.setScreenSize({headless::kScreenWidth, headless::kScreenHeight});
  eng::Object* field = e.scene().create("campo");
  auto* r = field->add<eng::UIRect>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->size = {0, 0};
  field->add<eng::Image>();
  field->add<Probe>()->logUpdates = false;
  e.frame(1.0f / 60);  // the field starts
  auto ad = e.ads().createInterstitial("");
  ad->load({});
  ad->show();
  if (recorder) recorder->attach(e);
  calls().clear();
  std::map<uint64_t, std::string> seen;
  for (int call = 0; call < kCalls; ++call) {
    if (script) script->feed(e);
    if (person) person(e, call);
    const uint64_t frame = e.frameCount();
    e.frame(1.0f / 60);
    std::string line;
    for (auto& c : calls()) line += " " + c;
    calls().clear();
    if (e.frameRan())
      seen[frame] = line;
    else
      EXPECT_EQ(line, "") << "nothing reaches the field under the advert";
  }
  if (recorder) recorder->finish(e);
  return seen;
}

TEST(Replay, AnAdvertClosedByATapIsRecordedAndReplaysToTheSamePlay) {
  auto dir = testing_support::tempDir("replay-advert");
  auto path = (dir / "played.txt").string();
  std::map<uint64_t, std::string> played;
  {
    eng::Recorder rec(path);
    played = play(nullptr, &rec, [](eng::Engine& e, int call) {
      // A tap on the field while the advert is up goes nowhere; then the advert's X, some
      // calls later; then the field again.
      if (call == 2 || call == 8) e.input().queueTap({100, 100});
      if (call == 5) e.input().queueTap(e.advertCloseRect().center());
    });
  }
  // Five calls under the advert ran no frame: the frame due when it showed ran in the call
  // that closed it.
  ASSERT_EQ(played.size(), static_cast<size_t>(kCalls - 5));
  EXPECT_EQ(played.begin()->first, 1u);
  EXPECT_EQ(played.at(1), "");
  EXPECT_EQ(played.at(4), " probe.down probe.up");

  std::string script = testing_support::readFile(path);
  auto replay = eng::ReplayScript::parse(script, path);
  auto replayed = play(&replay, nullptr);
  for (auto& [frame, line] : played) EXPECT_EQ(replayed[frame], line) << "frame " << frame << "\n" << script;

  // Without the recorded close the advert stays up: no frame runs and the later tap is lost.
  std::string withoutClose;
  std::istringstream lines(script);
  for (std::string l; std::getline(lines, l);)
    if (l.find("closead") == std::string::npos) withoutClose += l + "\n";
  auto cut = eng::ReplayScript::parse(withoutClose, path);
  EXPECT_TRUE(play(&cut, nullptr).empty());
}

}  // namespace

namespace {

// A full-screen field under a button in the middle of the screen. Plays frames with a person's
// hand, a script or both, and returns what the field and the button were told, frame by frame.
std::vector<std::string> playPointers(eng::ReplayScript* script, eng::Recorder* recorder,
                                      const std::function<void(eng::Engine&)>& person = {}) {
  testing_support::registerProbe();
  calls().clear();
  eng::Engine e;
  e.setScreenSize({headless::kScreenWidth, headless::kScreenHeight});
  eng::Object* field = e.scene().create("campo");
  auto* r = field->add<eng::UIRect>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->size = {0, 0};
  field->add<eng::Image>();
  auto* probe = field->add<Probe>();
  probe->logUpdates = false;
  probe->label = "campo";
  eng::Object* button = e.scene().create("botao");
  button->add<eng::UIRect>();  // 100 x 100 in the middle
  button->add<eng::Image>();
  button->add<eng::Button>()->addListener([] { calls().push_back("botao.click"); });
  EXPECT_EQ(e.raycastUI({652.5f, 371.25f}), button);
  if (recorder) recorder->attach(e);
  e.frame(1.0f / 60);
  calls().clear();
  std::vector<std::string> seen;
  for (int f = 0; f < 12; ++f) {
    if (script) script->feed(e);
    if (person) person(e);
    e.frame(1.0f / 60);
    std::string line;
    for (auto& c : calls()) line += " " + c;
    calls().clear();
    seen.push_back(line);
  }
  if (recorder) recorder->finish(e);
  return seen;
}

// A recording replays the pointers as they were: a move a hair under the drag threshold stays
// under it (no drag), a release lands where it was made (a tap on a button clicks it again), and
// a second finger stays a pointer of its own.
TEST(Replay, ARecordingReplaysEveryPointerExactly) {
  using T = eng::PointerInput::Type;
  auto dir = testing_support::tempDir("replay-pointers");
  auto path = (dir / "played.txt").string();
  std::vector<std::string> played;
  {
    eng::Recorder rec(path);
    played = playPointers(nullptr, &rec, [](eng::Engine& e) {
      auto& in = e.input();
      switch (e.frameCount()) {
        case 2:
          in.queuePointer({T::Down, 0, {100, 100}});
          break;
        case 3:
          in.queuePointer({T::Move, 0, {109.99f, 100}});
          break;  // 9.99 px: under the threshold
        case 4:
          in.queuePointer({T::Up, 0, {109.99f, 100}});
          break;
        case 5:
          in.queueTap({652.5f, 371.25f});
          break;  // the button
        case 7:
          in.queuePointer({T::Down, 1, {200.125f, 300}});
          in.queuePointer({T::Down, 0, {50, 50}});
          break;
        case 8:
          in.queuePointer({T::Move, 1, {240, 300}});
          in.queuePointer({T::Up, 0, {50, 50}});
          break;
        case 9:
          in.queuePointer({T::Up, 1, {240, 300}});
          break;
        default:
          break;
      }
    });
  }
  // Events queued before frame N's turn show in its line (index N - 1); drags come after ups.
  const std::vector<std::string> expected = {"",
                                             " campo.down",
                                             "",
                                             " campo.up",
                                             " botao.click",
                                             "",
                                             " campo.down campo.down",
                                             " campo.up campo.drag",
                                             " campo.up",
                                             "",
                                             "",
                                             ""};
  ASSERT_EQ(played, expected);
  std::string script = testing_support::readFile(path);
  auto replay = eng::ReplayScript::parse(script, path);
  EXPECT_EQ(playPointers(&replay, nullptr), played) << script;
}

// An up written without a position (by hand, or by an older recorder) lets go where its pointer
// last was, so a hand-written tap on a button still clicks it.
TEST(Replay, AnUpWithoutAPositionLetsGoWhereThePointerWas) {
  auto s = eng::ReplayScript::parse("2 down 652.5 371.25\n3 up\n5 down 10 10 1\n6 move 30 10 1\n7 up\n", "hand.txt");
  auto seen = playPointers(&s, nullptr);
  EXPECT_EQ(seen[2], " botao.click");
  EXPECT_EQ(seen[4], " campo.down");
  EXPECT_EQ(seen[5], " campo.drag");
  EXPECT_EQ(seen[6], "") << "the mouse is not down, and its up does not let go of finger 1";
}

}  // namespace

namespace {

// A script timed in seconds goes in the first frame that starts at its time or later, at
// every rate: a key for that frame alone, a hold until the first frame past its length.
TEST(Replay, LinesTimedInSecondsFallInTheSameMomentAtEveryRate) {
  // The hold of s is shorter than a frame at 30 and 60 a second: it lasts the one frame.
  auto script = eng::ReplayScript::parse("0.5s key a\n1.000s hold d 0.25s\n1.5s hold s 0.01s\n", "seconds.txt");
  struct Case {
    int rate;
    uint64_t aFrame, dFrom, dTo;  // a is down in aFrame; d is held in frames [dFrom, dTo)
    uint64_t sFrom, sTo;
  };
  // At 45 a second 0.5 s falls between frames 22 and 23: the next frame takes it.
  for (const Case& c : {Case{30, 15, 30, 38, 45, 46}, Case{60, 30, 60, 75, 90, 91}, Case{120, 60, 120, 150, 180, 182},
                        Case{45, 23, 45, 57, 68, 69}}) {
    SCOPED_TRACE(testing::Message() << c.rate << " frames a second");
    auto s = script;
    eng::Engine e;
    for (uint64_t f = 0; f < c.sTo + 3; ++f) {
      ASSERT_EQ(e.frameCount(), f);
      s.feed(e);
      e.frame(1.0f / static_cast<float>(c.rate));
      EXPECT_EQ(e.input().keyDown("a"), f == c.aFrame) << "frame " << f;
      EXPECT_EQ(e.input().keyHeld("d"), f >= c.dFrom && f < c.dTo) << "frame " << f;
      EXPECT_EQ(e.input().keyHeld("s"), f >= c.sFrom && f < c.sTo) << "frame " << f;
    }
  }
}

// How long a run must be to play a script: its last frame at 60 a second, and for a moment
// past any run (the replay fuzzer's finding: a 90-digit time) the last frame there is, not an
// overflowing conversion.
TEST(Replay, TheLastFrameOfAScriptCountsSecondsAtSixtyAFrameAndStopsAtTheLargest) {
  struct Case {
    std::string text;
    uint64_t last;  // a key goes up in the frame after it went down
  };
  for (const Case& c : {Case{"", 0}, Case{"75 key a\n", 76}, Case{"0.5s key a\n", 31}, Case{"2s key a\n", 121},
                        Case{std::string(90, '5') + "s key a\n", UINT64_MAX}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(eng::ReplayScript::parse(c.text, "last.txt").lastFrame(), c.last);
  }
}

}  // namespace
