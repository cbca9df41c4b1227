// The pictures painted ahead: only those asked for, each once, let go when no longer asked
// for; and the pictures a level asks for, those its first frame shows first.
#ifdef LANERUN_HAS_WINDOW

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/options.hpp"
#include "game/session.hpp"
#include "platform/gl/picture_worker.hpp"
#include "platform/gl/scene_pictures.hpp"

namespace {

std::map<std::string, std::atomic<int>>& paints() {
  static std::map<std::string, std::atomic<int>> m;
  return m;
}

void addCounted(const std::string& name, int side) {
  paints()[name] = 0;
  eng::Assets::instance().addPicture(name, side, side, [name, side](float scale) {
    ++paints()[name];
    eng::PictureImage img;
    img.width = img.height = static_cast<int>(side * scale);
    img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 200);
    return img;
  });
}

TEST(PictureWorker, PaintsWhatIsAskedForOnceAndLetsGoOfWhatNoLongerIs) {
  for (auto [name, side] : {std::pair{"pw_a", 8}, {"pw_b", 16}, {"pw_c", 4}, {"pw_d", 2}}) addCounted(name, side);
  for (unsigned threads : {1u, 3u}) {
    for (auto& [n, c] : paints()) c = 0;
    gfx::PictureWorker w(threads);
    w.want({{"pw_a"}, {"pw_b"}});
    w.finish();
    EXPECT_EQ(w.held(), 2u);
    EXPECT_EQ(w.heldBytes(), (8u * 8 + 16u * 16) * 4);
    eng::PictureImage img;
    ASSERT_TRUE(w.take("pw_a", 1, img));
    EXPECT_EQ(img.width, 8);
    EXPECT_EQ(img.rgba.size(), 8u * 8 * 4);
    EXPECT_EQ(w.held(), 1u) << "a picture taken is the taker's, not the worker's";

    w.want({{"pw_c"}});  // the next scene: b goes unshown
    w.finish();
    EXPECT_EQ(w.held(), 1u);
    EXPECT_EQ(w.heldBytes(), 4u * 4 * 4) << "b was let go, c is held";
    ASSERT_TRUE(w.take("pw_c", 1, img));
    EXPECT_EQ(img.width, 4);

    ASSERT_TRUE(w.take("pw_d", 1, img)) << "a picture never asked for is painted on the spot";
    EXPECT_EQ(img.width, 2);
    ASSERT_TRUE(w.take("pw_a", 1, img)) << "taken again, painted again";
    EXPECT_FALSE(w.take("pw_no_such_picture", 1, img));
    EXPECT_EQ(paints()["pw_a"], 2) << threads << " threads";
    EXPECT_EQ(paints()["pw_b"], 1);
    EXPECT_EQ(paints()["pw_c"], 1);
    EXPECT_EQ(paints()["pw_d"], 1);
    EXPECT_EQ(w.held(), 0u);
  }
}

TEST(PictureWorker, PaintsAtTheScaleAskedForAndAgainLargerNeverSmaller) {
  addCounted("pw_s", 64);
  paints()["pw_s"] = 0;
  gfx::PictureWorker w(1);
  w.want({{"pw_s", 0.25f}});
  w.finish();
  EXPECT_EQ(w.heldBytes(), 16u * 16 * 4) << "painted at a quarter of its size";
  w.want({{"pw_s", 0.125f}});
  w.finish();
  EXPECT_EQ(w.heldBytes(), 16u * 16 * 4) << "wanted smaller: what is painted does";
  w.want({{"pw_s", 0.5f}});
  w.finish();
  EXPECT_EQ(w.heldBytes(), 32u * 32 * 4) << "wanted larger: painted again";
  eng::PictureImage img;
  ASSERT_TRUE(w.take("pw_s", 0.5f, img));
  EXPECT_EQ(img.width, 32);
  EXPECT_FALSE(w.painted("pw_s"));
  w.ask("pw_s", 0.75f);  // shown larger, after it was taken
  w.finish();
  EXPECT_TRUE(w.painted("pw_s"));
  ASSERT_TRUE(w.take("pw_s", 0.75f, img));
  EXPECT_EQ(img.width, 48);
  ASSERT_TRUE(w.take("pw_s", 0.25f, img)) << "never asked for again: painted on the spot";
  EXPECT_EQ(img.width, 16);
  EXPECT_EQ(paints()["pw_s"], 4);
}

// A painter that keeps what it is asked for, for the test to answer when it likes, as the
// page's worker answers some frames later.
struct HeldPainter {
  struct Asked {
    std::string name;
    std::function<void(eng::PictureImage)> done;
  };
  std::vector<Asked> asked;
  gfx::PictureWorker::Painter painter() {
    return [this](const std::string& n, float, std::function<void(eng::PictureImage)> d) {
      asked.push_back({n, std::move(d)});
    };
  }
  void answer(size_t i, int side) {
    eng::PictureImage img;
    img.width = img.height = side;
    img.rgba.assign(static_cast<size_t>(side) * side * 4, 7);
    asked[i].done(std::move(img));
  }
};

TEST(PictureWorker, APainterElsewhereGetsAFewAtATimeAndWhatItPaintsIsWaitedForNotPaintedHere) {
  for (auto [name, side] : {std::pair{"pw_a", 8}, {"pw_b", 16}, {"pw_c", 4}, {"pw_d", 2}}) addCounted(name, side);
  HeldPainter held;
  gfx::PictureWorker w(1);
  w.setPainter(held.painter(), 2);
  w.want({{"pw_a"}, {"pw_b"}, {"pw_c"}});
  EXPECT_EQ(w.toCome(), 3u);
  EXPECT_FALSE(w.ready("pw_a")) << "asked of the painter: drawn without it, not painted here";
  w.paintAhead();
  ASSERT_EQ(held.asked.size(), 2u) << "two at a time, in the order asked for";
  EXPECT_EQ(held.asked[0].name, "pw_a");
  EXPECT_EQ(held.asked[1].name, "pw_b");
  w.paintAhead();
  EXPECT_EQ(held.asked.size(), 2u) << "no room until one comes back";

  held.answer(0, 8);
  EXPECT_TRUE(w.ready("pw_a"));
  EXPECT_FALSE(w.ready("pw_b"));
  EXPECT_EQ(w.toCome(), 2u);
  eng::PictureImage img;
  ASSERT_TRUE(w.take("pw_a", 1, img));
  EXPECT_EQ(img.width, 8);
  EXPECT_EQ(img.rgba[0], 7) << "the painter's picture, not one painted here";
  w.paintAhead();
  ASSERT_EQ(held.asked.size(), 3u);
  EXPECT_EQ(held.asked[2].name, "pw_c");

  // The next scene: b is no longer wanted while the painter has it; its answer is let go.
  w.want({{"pw_c"}});
  held.answer(1, 16);
  EXPECT_EQ(w.held(), 0u);
  EXPECT_EQ(w.toCome(), 1u);
  EXPECT_TRUE(w.ready("pw_d")) << "never asked for: painted on the spot";
  ASSERT_TRUE(w.take("pw_d", 1, img));
  EXPECT_EQ(img.width, 2);
  EXPECT_EQ(paints()["pw_a"] + paints()["pw_b"] + paints()["pw_c"], 0) << "nothing asked of the painter painted here";
  EXPECT_EQ(paints()["pw_d"], 1);
  held.answer(2, 4);
  EXPECT_EQ(w.toCome(), 0u);
  EXPECT_EQ(w.held(), 1u);
}

TEST(PictureWorker, APainterAnsweringAfterTheWorkerHasGoneFindsNothingToFill) {
  addCounted("pw_a", 8);
  HeldPainter held;
  {
    gfx::PictureWorker w(1);
    w.setPainter(held.painter(), 1);
    w.want({{"pw_a"}});
    w.paintAhead();
  }
  ASSERT_EQ(held.asked.size(), 1u);
  // Filing it into the gone worker would be a write to freed memory, which the sanitized
  // build stops at.
  held.answer(0, 8);
}

TEST(ScenePictures, ALevelAsksForWhatItsFirstFrameShowsFirstThenWhatItNamesAndNothingElse) {
  game::Options o;
  o.dataDir = testing::TempDir() + "scene_pictures";
  game::Session s(o);
  s.start("fase01_2");
  std::vector<std::string> names = gfx::scenePictures(s.engine());
  auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  auto has = [&](const std::string& n) { return at(n) < static_cast<long>(names.size()); };
  // The cover and the loading picture are on screen at the first frame; the hearts' other
  // states are a behaviour's fields, the result banners inactive objects.
  for (const char* n : {"capa", "carregando", "vida1", "vida2", "vida3", "vitoria", "derrota"})
    EXPECT_TRUE(has(n)) << n;
  EXPECT_LT(at("capa"), at("vida2"));
  EXPECT_LT(at("carregando"), at("vitoria"));
  for (const char* n : {"menu_fundo", "titulo", "selecao_fases_fundo", "foto"}) EXPECT_FALSE(has(n)) << n;
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a name asked for twice";
}

TEST(ScenePictures, EachIsPaintedForTheLargestPlaceTheLevelLaysItOutInOnThisScreen) {
  game::Options o;
  o.dataDir = testing::TempDir() + "scene_picture_scales";
  game::Session s(o);
  s.start("fase01_2");
  auto scales = [&](glm::vec2 screen) {
    std::map<std::string, float> m;
    for (auto& w : gfx::scenePicturesToPaint(s.engine(), screen)) m[w.name] = w.scale;
    return m;
  };
  std::map<std::string, float> full = scales({1280, 720}), half = scales({640, 360});
  EXPECT_EQ(full.size(), gfx::scenePictures(s.engine()).size());
  struct Case {
    const char* name;
    float at720, at360;
  };
  // The loading picture (960 x 540 of its own) is laid out 280 x 80: its width counts; the
  // cover fills the screen, larger than its own size at 720 lines; the hearts' other states
  // are painted as the hearts shown are, 200 x 64 of 384 x 128; a button shown in two places
  // for the larger (360 x 124 of 512 x 160: its height).
  for (Case c : {Case{"carregando", 0.3125f, 0.1875f}, Case{"capa", 1.0f, 0.6875f}, Case{"vida3", 0.5625f, 0.3125f},
                 Case{"vida1", 0.5625f, 0.3125f}, Case{"botao_continuar", 0.8125f, 0.4375f}}) {
    EXPECT_FLOAT_EQ(full[c.name], c.at720) << c.name;
    EXPECT_FLOAT_EQ(half[c.name], c.at360) << c.name;
  }
  for (auto& [name, scale] : full) {
    EXPECT_GT(scale, 0.0f) << name;
    EXPECT_LE(scale, 1.0f) << name;
    EXPECT_LE(half[name], scale) << name << " painted larger for a smaller screen";
  }
}

TEST(ScenePictures, APictureIsPaintedForItsLargerWayInSixteenthsAtMostItsOwnSize) {
  struct Case {
    glm::vec2 own, shown;
    float scale;
  };
  for (Case c :
       {Case{{256, 256}, {128, 128}, 0.5f}, Case{{256, 256}, {129, 100}, 0.5625f}, Case{{960, 540}, {280, 80}, 0.3125f},
        Case{{100, 100}, {1, 1}, 0.0625f}, Case{{960, 540}, {1920, 1080}, 1.0f}})
    EXPECT_FLOAT_EQ(gfx::paintScale(c.own, c.shown), c.scale) << c.shown.x << "x" << c.shown.y;
}

}  // namespace

#endif
