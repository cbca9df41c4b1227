// The pictures painted ahead: only those asked for, each once, let go when no longer asked
// for; and the pictures a level asks for, those its first frame shows first.
#ifdef LANERUN_HAS_WINDOW

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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
  eng::Assets::instance().addPicture(name, [name, side] {
    ++paints()[name];
    eng::PictureImage img;
    img.width = img.height = side;
    img.rgba.assign(static_cast<size_t>(side) * side * 4, 200);
    return img;
  });
}

TEST(PictureWorker, PaintsWhatIsAskedForOnceAndLetsGoOfWhatNoLongerIs) {
  for (auto [name, side] : {std::pair{"pw_a", 8}, {"pw_b", 16}, {"pw_c", 4}, {"pw_d", 2}}) addCounted(name, side);
  for (unsigned threads : {1u, 3u}) {
    for (auto& [n, c] : paints()) c = 0;
    gfx::PictureWorker w(threads);
    w.want({"pw_a", "pw_b"});
    w.finish();
    EXPECT_EQ(w.held(), 2u);
    EXPECT_EQ(w.heldBytes(), (8u * 8 + 16u * 16) * 4);
    eng::PictureImage img;
    ASSERT_TRUE(w.take("pw_a", img));
    EXPECT_EQ(img.width, 8);
    EXPECT_EQ(img.rgba.size(), 8u * 8 * 4);
    EXPECT_EQ(w.held(), 1u) << "a picture taken is the taker's, not the worker's";

    w.want({"pw_c"});  // the next scene: b goes unshown
    w.finish();
    EXPECT_EQ(w.held(), 1u);
    EXPECT_EQ(w.heldBytes(), 4u * 4 * 4) << "b was let go, c is held";
    ASSERT_TRUE(w.take("pw_c", img));
    EXPECT_EQ(img.width, 4);

    ASSERT_TRUE(w.take("pw_d", img)) << "a picture never asked for is painted on the spot";
    EXPECT_EQ(img.width, 2);
    ASSERT_TRUE(w.take("pw_a", img)) << "taken again, painted again";
    EXPECT_FALSE(w.take("pw_no_such_picture", img));
    EXPECT_EQ(paints()["pw_a"], 2) << threads << " threads";
    EXPECT_EQ(paints()["pw_b"], 1);
    EXPECT_EQ(paints()["pw_c"], 1);
    EXPECT_EQ(paints()["pw_d"], 1);
    EXPECT_EQ(w.held(), 0u);
  }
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

}  // namespace

#endif
