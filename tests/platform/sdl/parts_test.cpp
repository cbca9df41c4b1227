// The desktop backend's parts that need no window: text decoding and wrapping, the meshes
// built in code, the pictures drawn in code and the synthesised sounds.
#ifdef LANERUN_HAS_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/sdl/audio.hpp"
#include "platform/sdl/font.hpp"
#include "platform/sdl/meshes.hpp"
#include "platform/sdl/pictures.hpp"

namespace {

using desktop::decodeUtf8;

// Each case gives the input bytes and the code points expected. A two-byte letter joins five bits
// of its lead with six of the next byte: ê is C3 AA, so 3 * 64 + 42 = 234 = 0xEA. A broken
// sequence yields one 0xFFFD and decoding resumes at the following byte, so the 'a' after a lone
// C3 survives.
TEST(DesktopText, DecodesUtf8AndMarksBrokenBytes) {
  struct Case {
    std::string in;
    std::vector<uint32_t> out;
  } cases[] = {
      {"você", {'v', 'o', 'c', 0xEA}},
      {"ÃO!", {0xC3, 'O', '!'}},
      {"\xE2\x80\x94", {0x2014}},       // three bytes
      {"\xF0\x9F\x98\x80", {0x1F600}},  // four bytes
      {"a\xFF"
       "b",
       {'a', 0xFFFD, 'b'}},      // not a lead byte
      {"a\xC3", {'a', 0xFFFD}},  // cut short at the end
      {"\xC3"
       "a",
       {0xFFFD, 'a'}},  // continuation missing
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.in), c.out) << c.in;
}

// Googletest builds a new fixture for each test, so each loads its own font. A skip raised in
// SetUp also keeps the test body from running, so the bodies can count on a loaded font.
class DesktopFont : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path = desktop::findSystemFont(false);
    if (path.empty() || !font.load(path)) GTEST_SKIP() << "no TrueType font on this system (fonts-dejavu-core)";
  }
  desktop::Font font;
};

TEST_F(DesktopFont, WrapsWordsWithinTheWidthAndBreaksAtNewlines) {
  auto text = decodeUtf8("deixe a biba em paz, volte para o lugar de onde você veio!");
  float px = 32, max = 300;
  auto lines = desktop::wrapLines(font, text, px, max);
  ASSERT_GT(lines.size(), 1u);
  // Spaces may vanish where a line breaks, so only the other code points are counted. Equal totals
  // before and after show that wrapping neither loses nor repeats a letter.
  size_t letters = 0;
  for (auto& l : lines) {
    EXPECT_LE(font.width(l, px), max);
    EXPECT_FALSE(l.empty());
    EXPECT_NE(l.back(), uint32_t(' '));
    letters += std::count_if(l.begin(), l.end(), [](uint32_t c) { return c != ' '; });
  }
  EXPECT_EQ(letters, static_cast<size_t>(std::count_if(text.begin(), text.end(), [](uint32_t c) { return c != ' '; })));

  // The width is ample for one letter, so only the newline can make the second line.
  EXPECT_EQ(desktop::wrapLines(font, decodeUtf8("A\nB"), px, 1000).size(), 2u);
  // A word longer than the line stays whole on its own line.
  auto longWord = desktop::wrapLines(font, decodeUtf8("MANGUEIRÃO"), px, 10);
  ASSERT_EQ(longWord.size(), 1u);
  // Ten code points, though Ã takes two bytes: the length is counted after decoding.
  EXPECT_EQ(longWord[0].size(), 10u);
}

// The code points are Ã, Ó, ê and ç, so lower-case letters are covered too.
TEST_F(DesktopFont, AccentedCapitalsHaveGlyphs) {
  for (uint32_t cp : {uint32_t(0xC3), uint32_t(0xD3), uint32_t(0xEA), uint32_t(0xE7)}) {
    int w = 0, h = 0, x0 = 0, y0 = 0;
    auto bmp = font.sdf(cp, 48, 6, w, h, x0, y0);
    EXPECT_GT(w * h, 0) << cp;
    // A bitmap with a size could still be blank; at least one value must pass the middle of the
    // byte range.
    EXPECT_TRUE(std::any_of(bmp.begin(), bmp.end(), [](uint8_t v) { return v > 128; })) << cp;
  }
}

TEST(DesktopMeshes, EveryNamedShapeIsClosedOutwardAndUnitSized) {
  struct Case {
    const char* name;
    // An upper limit only: a smaller shape passes too. A zero makes the shape flat on that axis,
    // within the tolerance.
    glm::vec3 half;  // half extent the shape must fit in
  } cases[] = {
      {"box", {0.5f, 0.5f, 0.5f}},     {"plane", {0.5f, 0.0f, 0.5f}},  {"disc", {0.5f, 0.0f, 0.5f}},
      {"quad", {0.5f, 0.5f, 0.0f}},    {"sphere", {0.5f, 0.5f, 0.5f}}, {"cylinder", {0.5f, 0.5f, 0.5f}},
      {"capsule", {0.5f, 1.0f, 0.5f}}, {"cone", {0.5f, 0.5f, 0.5f}},   {"wedge", {0.5f, 0.5f, 0.5f}},
      {"roof", {0.5f, 0.5f, 0.5f}},    {"wheel", {0.2f, 0.5f, 0.5f}},  {"hole", {0.5f, 0.3f, 0.5f}},
      {"snake", {0.25f, 0.25f, 0.5f}},
  };
  for (const auto& c : cases) {
    desktop::MeshData m;
    ASSERT_TRUE(desktop::buildMesh(c.name, m)) << c.name;
    ASSERT_FALSE(m.indices.empty()) << c.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    // Six floats a vertex: the position, then the normal.
    size_t nv = m.vertices.size() / 6;
    // The bounds start inside out, so the first vertex sets both.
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
      // Checked before the lambdas below use the indices to read the vertex array.
      ASSERT_LT(std::max({a, b, d}), nv) << c.name;
      auto pos = [&](uint32_t i) { return glm::vec3(m.vertices[i * 6], m.vertices[i * 6 + 1], m.vertices[i * 6 + 2]); };
      auto nor = [&](uint32_t i) {
        return glm::vec3(m.vertices[i * 6 + 3], m.vertices[i * 6 + 4], m.vertices[i * 6 + 5]);
      };
      // The cross product points to the side from which a, b, d run anticlockwise. With a at the
      // origin, b = (0,0,1) and d = (1,0,0) it is (0,1,0); against three upward normals the dot
      // product is 3, and swapping b and d makes it -3.
      glm::vec3 g = glm::cross(pos(b) - pos(a), pos(d) - pos(a));
      if (glm::length(g) < 1e-7f) continue;  // a sliver at a pole
      EXPECT_GE(glm::dot(g, nor(a) + nor(b) + nor(d)), 0.0f) << c.name << " triangle " << t / 3;
    }
  }
  desktop::MeshData unknown;
  EXPECT_FALSE(desktop::buildMesh("char_nobody", unknown));
  EXPECT_FALSE(unknown.indices.empty()) << "an unknown mesh still draws as a box";
}

TEST(DesktopPictures, EveryNamedPictureHasShapeAndUnknownNamesDoNot) {
  desktop::Font regular, bold;
  // The results of loading are ignored: unlike the DesktopFont tests, this one goes on without a
  // font, and the pictures must pass then too.
  regular.load(desktop::findSystemFont(false));
  bold.load(desktop::findSystemFont(true));
  std::vector<std::vector<uint8_t>> lives;
  for (const char* name :
       {"vida1", "vida2", "vida3", "estrela", "vitoria", "derrota", "botao_reiniciar", "botao_continuar", "carregando",
        "capa", "seta_esquerda", "seta_direita", "seta_cima", "seta_baixo", "painel", "balao"}) {
    desktop::PictureImage img;
    ASSERT_TRUE(desktop::drawPicture(name, &regular, &bold, img)) << name;
    ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4) << name;
    size_t opaque = 0, clear = 0;
    // Starts at 3 to step through the alpha bytes; partly transparent pixels, such as soft edges,
    // count in neither total.
    for (size_t i = 3; i < img.rgba.size(); i += 4) opaque += img.rgba[i] == 255, clear += img.rgba[i] == 0;
    // More than a twentieth of the pixels must be opaque: a 100 by 100 picture has 40000 bytes, so
    // over 500 pixels.
    EXPECT_GT(opaque, img.rgba.size() / 4 / 20) << name << " is mostly empty";
    if (std::string(name) != "capa" && std::string(name) != "carregando") {
      EXPECT_GT(clear, 0u) << name << " should have a shape, not fill its rectangle";
    }
    if (std::string(name).rfind("vida", 0) == 0) lives.push_back(img.rgba);
  }
  // The list follows the order of the names, so neighbouring life pictures are compared.
  EXPECT_NE(lives[0], lives[1]);
  EXPECT_NE(lives[1], lives[2]);
  desktop::PictureImage none;
  EXPECT_FALSE(desktop::drawPicture("", &regular, &bold, none));
  EXPECT_FALSE(desktop::drawPicture("sem_nome", &regular, &bold, none));
}

TEST(DesktopSounds, EveryNamedClipSoundsWithinFullScaleAndOthersAreSilent) {
  const int rate = 48000;
  for (const char* name : {"dano_alto", "dano_baixo", "batida", "pulo", "derrapada", "derrota", "vitoria", "click",
                           "pegar", "acai", "musica_fase", "musica_menu"}) {
    auto s = desktop::synthesise(name, rate);
    ASSERT_FALSE(s.empty()) << name;
    float peak = 0, energy = 0;
    for (float v : s) peak = std::max(peak, std::abs(v)), energy += v * v;
    EXPECT_LE(peak, 1.0f) << name;
    // The root mean square weighs the whole clip, so one loud click in a long silence does not
    // pass as sound.
    EXPECT_GT(std::sqrt(energy / s.size()), 0.01f) << name << " is almost silent";
    bool music = std::string(name).rfind("musica", 0) == 0;
    if (music) {
      // At this rate music needs more than 384000 samples, and an effect must stay under 96000.
      EXPECT_GT(s.size(), static_cast<size_t>(8 * rate)) << name << " loops too short";
    } else {
      EXPECT_LT(s.size(), static_cast<size_t>(2 * rate)) << name << " is too long for an effect";
    }
  }
  EXPECT_TRUE(desktop::synthesise("", rate).empty());
  EXPECT_TRUE(desktop::synthesise("buzina", rate).empty());
}

}  // namespace

#endif  // LANERUN_HAS_DESKTOP
