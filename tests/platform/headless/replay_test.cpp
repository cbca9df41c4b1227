// Replays: a recorded run plays again the same way, an advert closed by a tap included.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/headless/headless.hpp"
#include "platform/headless/replay.hpp"
#include "support/probe.hpp"
#include "support/run.hpp"

using testing_support::calls;
using testing_support::Probe;

namespace {

constexpr int kCalls = 12;

// A full-screen field that logs its presses, under an advert shown after its first frame.
// Returns what happened in each frame that ran, by frame number: the field's calls.
std::map<uint64_t, std::string> play(headless::ReplayScript* script, headless::Recorder* recorder,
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
  if (recorder) recorder->finish(e.frameCount());
  return seen;
}

TEST(Replay, AnAdvertClosedByATapIsRecordedAndReplaysToTheSamePlay) {
  auto dir = testing_support::tempDir("replay-advert");
  auto path = (dir / "played.txt").string();
  std::map<uint64_t, std::string> played;
  {
    headless::Recorder rec(path);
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
  auto replay = headless::ReplayScript::parse(script, path);
  auto replayed = play(&replay, nullptr);
  for (auto& [frame, line] : played) EXPECT_EQ(replayed[frame], line) << "frame " << frame << "\n" << script;

  // Without the recorded close the advert stays up: no frame runs and the later tap is lost.
  std::string withoutClose;
  std::istringstream lines(script);
  for (std::string l; std::getline(lines, l);)
    if (l.find("closead") == std::string::npos) withoutClose += l + "\n";
  auto cut = headless::ReplayScript::parse(withoutClose, path);
  EXPECT_TRUE(play(&cut, nullptr).empty());
}

}  // namespace
