// The ending scenes of the real game data play by themselves, one after another: from the
// character's final3 scene through final2, final4, final6 and the showcase final7 to the main
// menu's first showing, and from final5 back to the opening logo, each at its own time.

#include <gtest/gtest.h>

#include "game/session.hpp"
#include "platform/headless/headless.hpp"
#include "state/state.hpp"
#include "support/characters.hpp"
#include "support/run.hpp"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Arrival {
  std::string scene;
  long long frame;
};

// The scenes a run from start passes and the frame each is entered in, for a character.
std::vector<Arrival> play(const std::string& start, int character, long long frames) {
  state::resetAll();
  auto dir = testing_support::tempDir("endings-" + start);
  std::vector<Arrival> seen;
  {
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.sets = {{"personagem", std::to_string(character)}};
    game::Session s(o);
    s.start(start);
    testing_support::Hooks h(s.engine());
    h.after = [&](eng::Engine& e) {
      if (seen.empty() || seen.back().scene != e.scene().name())
        seen.push_back({e.scene().name(), static_cast<long long>(e.frameCount())});
    };
    seen.push_back({start, 0});
    headless::run(h, kDt, frames);
  }
  std::filesystem::remove_all(dir);
  return seen;
}

class EndingChain : public ::testing::TestWithParam<int> {};

TEST_P(EndingChain, FinalThreeLeadsThroughTheEndingsToTheMenuAtTheirTimes) {
  const std::string n = std::to_string(GetParam());
  auto seen = play("final3_" + n, GetParam(), 60 * (18 + 16 + 18 + 27 + 218 + 2));
  // Each scene's director leaves in the first frame past its time: 18, 16, 18, 27 s, and the
  // showcase 218 s after it starts (its clock starts at -1).
  const std::vector<std::pair<std::string, double>> want = {
      {"final2_" + n, 18}, {"final4_" + n, 16}, {"final6", 18}, {"final7", 27}, {"inicioINTRO", 218}};
  ASSERT_EQ(seen.size(), want.size() + 1) << "scenes passed: " << seen.size();
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(seen[i + 1].scene, want[i].first);
    double took = (seen[i + 1].frame - seen[i].frame) * static_cast<double>(kDt);
    EXPECT_NEAR(took, want[i].second, 2.0 * kDt) << want[i].first;
  }
}

TEST_P(EndingChain, FinalFiveLeadsBackToTheOpeningLogoAfterItsCaptions) {
  const std::string n = std::to_string(GetParam());
  auto seen = play("final5_" + n, GetParam(), 60 * 67);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].scene, "slogan");
  EXPECT_NEAR(seen[1].frame * static_cast<double>(kDt), 65, 2.0 * kDt);
}

INSTANTIATE_TEST_SUITE_P(Characters, EndingChain, ::testing::Values(1, 2, 3, 4), testing_support::characterCaseName);

}  // namespace
