// The district showcase: when each view is open and closed, what it shows, the closing lines,
// photograph and last pieces, the music, and a frame longer than an open window.

#include <bitset>
#include <string>
#include <vector>

#include "endings_fixture.hpp"

namespace {

using endings_test::Ending;
using endings_test::EndingTest;
using endings_test::framesIn;
using endings_test::kDt;

class Showcase : public EndingTest {};

// What the showcase shows after one frame.
struct Snap {
  float tempo = 0, alpha = 0, photo = 0, volume = 0;
  std::string titulo, texto;
  std::bitset<18> pieces;
  std::bitset<3> cams;
};

// Runs a whole showcase at frames of kDt, keeping what each frame left; snaps[n] is after
// frame n, when the clock reads n / 64 - 1.
std::vector<Snap> record(Ending& e, endings::final* f) {
  std::vector<Snap> snaps(1);
  while (e.frame()) {
    Snap s{f->tempo, f->cor.a, f->cor_foto.a, e.music->volume(), f->titulo->text, f->texto->text, {}, {}};
    for (size_t i = 0; i < 18; ++i) s.pieces[i] = f->fases[i]->activeSelf();
    for (size_t i = 0; i < 3; ++i) s.cams[i] = f->cam[i]->activeSelf();
    snaps.push_back(s);
  }
  return snaps;
}

const Snap& at(const std::vector<Snap>& snaps, float t) {
  size_t n = static_cast<size_t>(framesIn(t + 1));
  EXPECT_LT(n, snaps.size()) << t;
  const Snap& s = snaps[std::min(n, snaps.size() - 1)];
  EXPECT_EQ(s.tempo, t);
  return s;
}

size_t codePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

struct View {
  const char* what;
  float openFrom, closedFrom;  // the picture transparent, then opaque again
  const char* titulo;          // nullptr: the scene's own
  int piece;                   // the one set piece of 1..14 shown; 0 for none
};
const View kViews[] = {
    {"opening view", 1, 11, nullptr, 1},
    {"ICOARACI", 14, 25, "ICOARACI", 2},
    {"AUGUSTO MONTENEGRO", 28, 39, "AUGUSTO MONTENEGRO", 3},
    {"TREVO DAS TRAVAS", 42, 53, "TREVO DAS TRAVAS", 4},
    {"MANGUEIRÃO", 56, 67, "MANGUEIRÃO", 5},
    {"ENTROCAMENTO", 70, 84, "ENTROCAMENTO", 6},
    {"BOSQUE", 87, 98, "BOSQUE", 7},
    {"LOCOMOTIVA", 101, 112, "LOCOMOTIVA", 8},
    {"DOCA", 115, 126, "DOCA", 9},
    {"VER O PESO", 129, 140, "VER O PESO", 10},
    {"TERRA FIRME", 143, 154, "TERRA FIRME", 11},
    {"CREMAÇÃO", 157, 168, "CREMAÇÃO", 12},
    {"JURUNAS", 171, 182, "JURUNAS", 13},
    {"view 14, no text", 185, 197, "", 14},
    {"the tribute", 200, 203, "ESTE JOGO FOI CRIADO EM HOMENAGEM", 0},
    {"the closing lines", 206, 216, "A MIM MESMO\nTÁ COM RAIVA?", 0},
};

TEST_F(Showcase, EachViewOpensAndClosesOnTimeShowingItsTitleParagraphAndSetPiece) {
  Ending e;
  endings::final* f = e.showcase();
  e.music->setVolume(0);
  const std::vector<Snap> snaps = record(e, f);
  // 218 s after the scene starts, the clock having started at -1.
  EXPECT_EQ(e.loads, std::vector<std::string>{"inicioINTRO"});
  EXPECT_EQ(static_cast<int>(snaps.size()), framesIn(218) + 1);

  for (size_t v = 0; v < std::size(kViews); ++v) {
    const View& view = kViews[v];
    SCOPED_TRACE(view.what);
    // Within a frame of the times: the windows are open at both ends.
    EXPECT_LE(at(snaps, view.openFrom).alpha, kDt);
    EXPECT_GT(at(snaps, view.openFrom - 0.5f).alpha, 0.25f) << "still opening half a second before";
    EXPECT_GE(at(snaps, view.closedFrom).alpha, 1 - kDt);
    EXPECT_LT(at(snaps, view.closedFrom - 0.5f).alpha, 0.75f) << "still closing half a second before";
    // Open, it shows its own title and text and only its own set piece.
    for (float t = view.openFrom; t < view.closedFrom - 1; t += kDt) {
      const Snap& s = at(snaps, t);
      ASSERT_LE(s.alpha, kDt) << "open at " << t;
      ASSERT_EQ(s.titulo, view.titulo ? view.titulo : "scene title") << t;
      for (int p = 1; p <= 14; ++p) ASSERT_EQ(s.pieces[p], p == view.piece) << "piece " << p << " at " << t;
      ASSERT_EQ(s.cams[1], t < 184) << t;
      ASSERT_EQ(s.cams[2], t > 184) << t;
    }
    // Closed until the next view begins to open.
    const float nextOpens = v + 1 < std::size(kViews) ? kViews[v + 1].openFrom - 1 : 217;
    for (float t = view.closedFrom; t < nextOpens; t += kDt) ASSERT_GE(at(snaps, t).alpha, 1 - kDt) << t;
  }

  // Each district's paragraph comes with its title, and stays until the second camera's row.
  for (int d = 0; d < 12; ++d) {
    const View& view = kViews[d + 1];
    SCOPED_TRACE(view.what);
    const std::string& texto = at(snaps, view.openFrom).texto;
    EXPECT_EQ(texto, endings::final::kDistricts[d].texto);
    EXPECT_GE(codePoints(texto), 200u);
    EXPECT_LE(codePoints(texto), 330u);
  }
  EXPECT_EQ(at(snaps, 11.5f).texto, "scene text");
  EXPECT_EQ(at(snaps, 184).texto, endings::final::kDistricts[11].texto);
  EXPECT_EQ(at(snaps, 184 + kDt).texto, "");
  EXPECT_EQ(at(snaps, 210).texto, "");

  // The photograph rises from 204 at half a second's worth a second, to 1 and no further.
  EXPECT_EQ(at(snaps, 204).photo, 0);
  EXPECT_FLOAT_EQ(at(snaps, 205).photo, 0.5f);
  EXPECT_FLOAT_EQ(at(snaps, 206).photo, 1);
  EXPECT_FLOAT_EQ(snaps.back().photo, 1);
  // The last three pieces, one second apart, stay on.
  for (int p = 15; p <= 17; ++p) {
    const float from = 207 + (p - 15);
    EXPECT_FALSE(at(snaps, from).pieces[p]) << p;
    EXPECT_TRUE(at(snaps, from + kDt).pieces[p]) << p;
    EXPECT_TRUE(snaps.back().pieces[p]) << p;
  }
  EXPECT_FALSE(snaps.back().pieces[14]);

  // The music rises over the first second and is never taken down.
  EXPECT_FLOAT_EQ(at(snaps, 0).volume, 0);
  EXPECT_FLOAT_EQ(at(snaps, 1).volume, 1);
  EXPECT_FLOAT_EQ(snaps.back().volume, 1);
}

TEST_F(Showcase, WithTheMusicSwitchedOffTheVolumeStaysAtTheScenesValue) {
  Ending e(3, keys::kOff);
  endings::final* f = e.showcase();
  e.music->setVolume(0.3f);
  for (const Snap& s : record(e, f))
    if (s.tempo > 0) {
      ASSERT_EQ(s.volume, 0.3f) << s.tempo;
    }
}

TEST_F(Showcase, AFrameLongerThanAnOpenWindowKeepsThatDistrictBehindThePicture) {
  Ending e;
  endings::final* f = e.showcase();
  while (f->tempo < 12.75f) e.frame();
  // One frame of 1.25 s from 12.75 to 14: ICOARACI's open window (13..14) passes unseen.
  e.e.setTimeScale(4);
  e.frame(0.3125f);
  e.e.setTimeScale(1);
  ASSERT_EQ(f->tempo, 14);
  EXPECT_EQ(f->titulo->text, "ICOARACI");
  for (; f->tempo < 27; e.frame()) ASSERT_GE(f->cor.a, 1) << "closed at " << f->tempo;
  // The next row opens the screen again, on the next district.
  while (f->tempo < 28) e.frame();
  EXPECT_LE(f->cor.a, kDt);
  EXPECT_EQ(f->titulo->text, "AUGUSTO MONTENEGRO");
}

}  // namespace
