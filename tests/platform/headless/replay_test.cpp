// Replays: a recorded run plays again the same way, an advert closed by a tap included.

#include <gtest/gtest.h>

#include "platform/headless/headless.hpp"
#include "platform/headless/replay.hpp"
#include "support/probe.hpp"
#include "support/run.hpp"

using testing_support::calls;
using testing_support::Probe;

namespace {

constexpr int kFrames = 10;

// A full-screen field that logs its presses, under an advert shown before the first frame.
// Returns what happened in each frame: the field's calls and whether the advert was up.
std::vector<std::string> play(const headless::ReplayScript* script, headless::Recorder* recorder,
                              const std::function<void(eng::Engine&)>& person = {}) {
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
  auto ad = e.ads().createInterstitial("");
  ad->load({});
  ad->show();
  if (recorder) recorder->attach(e);
  e.frame(1.0f / 60);  // the field starts
  calls().clear();
  std::vector<std::string> seen;
  for (int f = 0; f < kFrames; ++f) {
    if (script) script->apply(e.frameCount(), e);
    if (person) person(e);
    e.frame(1.0f / 60);
    std::string line = e.ads().overlayOpen() ? "advert" : "game";
    for (auto& c : calls()) line += " " + c;
    calls().clear();
    seen.push_back(line);
  }
  if (recorder) recorder->finish(e.frameCount());
  return seen;
}

TEST(Replay, AnAdvertClosedByATapIsRecordedAndReplaysToTheSamePlay) {
  auto dir = testing_support::tempDir("replay-advert");
  auto path = (dir / "played.txt").string();
  std::vector<std::string> played;
  {
    headless::Recorder rec(path);
    played = play(nullptr, &rec, [](eng::Engine& e) {
      // A tap on the field while the advert is up goes nowhere; then the advert's X; then
      // the field again.
      if (e.frameCount() == 2 || e.frameCount() == 7) e.input().queueTap({100, 100});
      if (e.frameCount() == 4) e.input().queueTap(e.advertCloseRect().center());
    });
  }
  ASSERT_EQ(played[0], "advert");
  EXPECT_EQ(played[1], "advert") << "the advert covers the field";
  EXPECT_EQ(played[3], "game");
  EXPECT_EQ(played[6], "game probe.down probe.up");

  std::string script = testing_support::readFile(path);
  auto replay = headless::ReplayScript::parse(script, path);
  EXPECT_EQ(play(&replay, nullptr), played) << script;

  // Without the recorded close the advert stays up and the later tap is lost.
  std::string withoutClose;
  std::istringstream lines(script);
  for (std::string l; std::getline(lines, l);)
    if (l.rfind("4 ", 0) != 0) withoutClose += l + "\n";
  auto cut = headless::ReplayScript::parse(withoutClose, path);
  EXPECT_EQ(play(&cut, nullptr).back(), "advert");
}

}  // namespace
