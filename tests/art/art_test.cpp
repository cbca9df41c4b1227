// The game's art made in code, as the engine's table makes it: meshes, pictures, sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/art.hpp"

namespace {

const eng::Assets& table() {
  art::registerAll();
  return eng::Assets::instance();
}

TEST(ArtMeshes, EveryNamedShapeIsClosedOutwardAndUnitSized) {
  struct Case {
    const char* name;
    glm::vec3 half;  // half extent the shape must fit in
  } cases[] = {
      {"box", {0.5f, 0.5f, 0.5f}},     {"plane", {0.5f, 0.0f, 0.5f}},  {"disc", {0.5f, 0.0f, 0.5f}},
      {"quad", {0.5f, 0.5f, 0.0f}},    {"sphere", {0.5f, 0.5f, 0.5f}}, {"cylinder", {0.5f, 0.5f, 0.5f}},
      {"capsule", {0.5f, 1.0f, 0.5f}}, {"cone", {0.5f, 0.5f, 0.5f}},   {"wedge", {0.5f, 0.5f, 0.5f}},
      {"roof", {0.5f, 0.5f, 0.5f}},    {"wheel", {0.2f, 0.5f, 0.5f}},  {"hole", {0.5f, 0.3f, 0.5f}},
      {"snake", {0.25f, 0.25f, 0.5f}},
  };
  EXPECT_EQ(table().names(eng::AssetKind::Mesh).size(), std::size(cases)) << "a mesh without a case here";
  for (const auto& c : cases) {
    eng::MeshData m;
    ASSERT_TRUE(table().makeMesh(c.name, m)) << c.name;
    ASSERT_FALSE(m.indices.empty()) << c.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    size_t nv = m.vertices.size() / 6;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < nv; ++i) {
      glm::vec3 p(m.vertices[i * 6], m.vertices[i * 6 + 1], m.vertices[i * 6 + 2]);
      glm::vec3 n(m.vertices[i * 6 + 3], m.vertices[i * 6 + 4], m.vertices[i * 6 + 5]);
      EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f) << c.name;
      lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_LE(hi[k], c.half[k] + 1e-3f) << c.name << " axis " << k;
      EXPECT_GE(lo[k], -c.half[k] - 1e-3f) << c.name << " axis " << k;
    }
    // One winding for all: each triangle turns the way its normals point, which the
    // renderer's back-face culling relies on.
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      uint32_t a = m.indices[t], b = m.indices[t + 1], d = m.indices[t + 2];
      ASSERT_LT(std::max({a, b, d}), nv) << c.name;
      auto pos = [&](uint32_t i) { return glm::vec3(m.vertices[i * 6], m.vertices[i * 6 + 1], m.vertices[i * 6 + 2]); };
      auto nor = [&](uint32_t i) {
        return glm::vec3(m.vertices[i * 6 + 3], m.vertices[i * 6 + 4], m.vertices[i * 6 + 5]);
      };
      glm::vec3 g = glm::cross(pos(b) - pos(a), pos(d) - pos(a));
      if (glm::length(g) < 1e-7f) continue;  // a sliver at a pole
      EXPECT_GE(glm::dot(g, nor(a) + nor(b) + nor(d)), 0.0f) << c.name << " triangle " << t / 3;
    }
  }
  eng::MeshData unknown;
  EXPECT_FALSE(table().makeMesh("char_nobody", unknown));
}

TEST(ArtPictures, EveryNamedPictureHasShapeAndUnknownNamesDoNot) {
  // The full-screen ones cover the screen; every other picture stands on transparency.
  const std::set<std::string> fullScreen = {"capa", "carregando", "aviso_satira", "menu_fundo", "selecao_fases_fundo"};
  std::map<std::string, std::vector<uint8_t>> pixels;
  for (const std::string& name : table().names(eng::AssetKind::Picture)) {
    eng::PictureImage img;
    ASSERT_TRUE(table().makePicture(name, img)) << name;
    ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4) << name;
    size_t opaque = 0, clear = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) opaque += img.rgba[i] == 255, clear += img.rgba[i] == 0;
    EXPECT_GT(opaque, img.rgba.size() / 4 / 20) << name << " is mostly empty";
    if (fullScreen.count(name)) {
      EXPECT_EQ(opaque, img.rgba.size() / 4) << name << " should cover the screen";
    } else {
      EXPECT_GT(clear, 0u) << name << " should have a shape, not fill its rectangle";
      // A shape or a caption touching the edge has been cut off.
      size_t edge = 0;
      for (int x = 0; x < img.width; ++x)
        for (int y : {0, img.height - 1}) edge += img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] != 0;
      for (int y = 0; y < img.height; ++y)
        for (int x : {0, img.width - 1}) edge += img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] != 0;
      EXPECT_EQ(edge, 0u) << name << " runs over its edge";
    }
    pixels[name] = std::move(img.rgba);
  }
  // Pictures shown in turn for one thing must tell its states apart.
  const std::vector<std::vector<std::string>> series = {
      {"vida1", "vida2", "vida3"},
      {"carregando_1", "carregando_2", "carregando_3", "carregando_4", "carregando_5", "carregando_6"},
      {"fase_bloqueada", "fase_aberta", "fase_1estrela", "fase_2estrelas", "fase_3estrelas"},
      {"som_ligado", "som_desligado"},
      {"musica_ligada", "musica_desligada"},
  };
  for (const auto& names : series)
    for (size_t i = 0; i < names.size(); ++i) {
      ASSERT_TRUE(pixels.count(names[i])) << names[i];
      for (size_t j = 0; j < i; ++j) EXPECT_NE(pixels[names[i]], pixels[names[j]]) << names[i] << " " << names[j];
    }
  eng::PictureImage none;
  EXPECT_FALSE(table().makePicture("", none));
  EXPECT_FALSE(table().makePicture("sem_nome", none));
}

// A picture painted for a smaller place is its full size shrunk: the same shapes and captions
// in the same places, only with fewer pixels. Compared premultiplied (a clear pixel's colour
// means nothing) against the full picture averaged over each 2 x 2 or 4 x 4 block: the mean
// difference a channel, out of 255.
TEST(ArtPictures, EveryPicturePaintedSmallerIsItsFullSizeShrunk) {
  for (const std::string& name : table().names(eng::AssetKind::Picture)) {
    eng::PictureImage full;
    ASSERT_TRUE(table().makePicture(name, full)) << name;
    int w = 0, h = 0;
    ASSERT_TRUE(table().pictureSize(name, w, h)) << name;
    EXPECT_EQ(w, full.width) << name << ": painted at scale 1 at its own size";
    EXPECT_EQ(h, full.height) << name;
    // Captions land on whole pixels, a little apart at a quarter of the size.
    for (auto [shrink, most] : {std::pair{2, 8.0}, {4, 16.0}}) {
      eng::PictureImage small;
      ASSERT_TRUE(table().makePicture(name, small, 1.0f / static_cast<float>(shrink))) << name;
      ASSERT_EQ(small.width, static_cast<int>(std::lround(static_cast<float>(w) / shrink))) << name;
      ASSERT_EQ(small.height, static_cast<int>(std::lround(static_cast<float>(h) / shrink))) << name;
      auto premultiplied = [](const eng::PictureImage& img, int x, int y, int c) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return c == 3 ? p[3] : p[c] * p[3] / 255.0;
      };
      double sum = 0;
      int blocksX = std::min(small.width, full.width / shrink), blocksY = std::min(small.height, full.height / shrink);
      for (int y = 0; y < blocksY; ++y)
        for (int x = 0; x < blocksX; ++x)
          for (int c = 0; c < 4; ++c) {
            double mean = 0;
            for (int j = 0; j < shrink; ++j)
              for (int i = 0; i < shrink; ++i) mean += premultiplied(full, x * shrink + i, y * shrink + j, c);
            mean /= shrink * shrink;
            sum += std::abs(mean - premultiplied(small, x, y, c));
          }
      double off = sum / (static_cast<double>(blocksX) * blocksY * 4);
      EXPECT_LT(off, most) << name << " painted at 1/" << shrink << " differs from its full size shrunk";
    }
  }
}

TEST(ArtSounds, EverySoundAndMusicPlaysWithinFullScaleAndOtherNamesAreUnknown) {
  const int rate = 48000;
  std::vector<std::string> all = table().names(eng::AssetKind::Sound);
  for (const auto& m : table().names(eng::AssetKind::Music)) all.push_back(m);
  for (const std::string& name : all) {
    std::vector<float> s;
    ASSERT_TRUE(table().makeAudio(name, rate, s)) << name;
    ASSERT_FALSE(s.empty()) << name;
    float peak = 0, energy = 0;
    for (float v : s) peak = std::max(peak, std::abs(v)), energy += v * v;
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(std::sqrt(energy / s.size()), 0.01f) << name << " is almost silent";
    if (table().has(eng::AssetKind::Music, name)) {
      EXPECT_GT(s.size(), static_cast<size_t>(8 * rate)) << name << " loops too short";
    } else {
      EXPECT_LT(s.size(), static_cast<size_t>(2 * rate)) << name << " is too long for an effect";
    }
  }
  std::vector<float> none;
  EXPECT_FALSE(table().makeAudio("", rate, none));
  EXPECT_FALSE(table().makeAudio("buzina", rate, none));
}

}  // namespace
