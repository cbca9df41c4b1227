// Every screen at 16:9, 4:3 and 19.5:9, laid out headless from the UI model and the font's
// metrics, as the renderer draws it (eng::layoutText): no text leaves its box, a text the
// author broke into lines keeps those lines, a box stays on the screen and inside the picture
// it is written on, and every text stands out from what is behind it by a contrast ratio of at
// least 4.5:1 (its outline's colour, the picture or plain panel under it; over the moving 3D
// scene a text needs an outline). The texts the rules write at run time are driven to their
// longest: the counter near the target, the balloon of every locked level, the last level's
// warning, the captions of the endings and every slide of the showcase.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "game/session.hpp"
#include "platform/core/assets.hpp"
#include "platform/core/text_layout.hpp"
#include "state/catalogue.hpp"
#include "state/state.hpp"
#include "support/run.hpp"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kMinContrast = 4.5f;

struct Size {
  const char* name;
  glm::vec2 px;
};
// A case shows as its aspect and size ("16:9, 1280x720"), not as its bytes.
void PrintTo(const Size& s, std::ostream* os) { *os << s.name << ", " << s.px.x << "x" << s.px.y; }
const Size kSizes[] = {{"16:9", {1280, 720}}, {"4:3", {1024, 768}}, {"19.5:9", {1560, 720}}};

// Relative luminance of an sRGB colour, and the contrast ratio of two.
float luminance(glm::vec3 c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float contrast(glm::vec3 a, glm::vec3 b) {
  float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
glm::vec3 rgb(const eng::Color& c) { return glm::clamp(glm::vec3(c.r, c.g, c.b), 0.0f, 1.0f); }

// The pictures drawn in code, made once.
const eng::PictureImage& picture(const std::string& name) {
  static std::map<std::string, eng::PictureImage> made;
  auto it = made.find(name);
  if (it == made.end()) {
    it = made.emplace(name, eng::PictureImage{}).first;
    eng::Assets::instance().makePicture(name, it->second);
  }
  return it->second;
}

class Checker {
 public:
  explicit Checker(const std::string& where) : where_(where) {}

  // Every active text with something to say, in the scene as it stands: its layout the first
  // time it is met, its contrast the first time it is met shown in full (a text and its panel
  // fade in together, and what counts is how they stand once shown).
  void check(eng::Engine& e) {
    std::vector<eng::Object*> order = eng::uiDrawOrder(e.scene());
    for (size_t i = 0; i < order.size(); ++i) {
      eng::Object* o = order[i];
      const auto* t = o->get<eng::Text>();
      if (!t || !t->enabled || t->text.empty()) continue;
      std::string key = e.scene().name() + " " + o->path() + " \"" + t->text + "\"";
      if (t->color.a >= 0.9f && shown_.insert(key).second)
        checkContrast(e, order, i, *t, e.rectOf(*o), where_ + ", " + key);
      if (!seen_.insert(key).second) continue;
      eng::TextLayout l = eng::layoutText(e, *o, *t);
      eng::ScreenRect box = e.rectOf(*o);
      std::ostringstream at;
      at << where_ << ", " << key << " at " << l.px << " px";
      if (!l.fits)
        fail(at.str() + ": leaves its box (" + std::to_string(box.max.x - box.min.x) + " x " +
             std::to_string(box.max.y - box.min.y) + ", the text " + std::to_string(l.extent.max.x - l.extent.min.x) +
             " x " + std::to_string(l.extent.max.y - l.extent.min.y) + ")");
      if (!l.keepsBreaks)
        fail(at.str() + ": wraps into " + std::to_string(l.lines.size()) + " lines where its author wrote " +
             std::to_string(l.authoredLines));
      glm::vec2 screen = e.screenSize();
      if (box.min.x < -1 || box.min.y < -1 || box.max.x > screen.x + 1 || box.max.y > screen.y + 1)
        fail(at.str() + ": its box leaves the screen");
      const eng::Object* parent = o->parent();
      if (parent && parent->get<eng::UIRect>() && parent->get<eng::Graphic>()) {
        eng::ScreenRect p = e.rectOf(*parent);
        if (box.min.x < p.min.x - 1 || box.min.y < p.min.y - 1 || box.max.x > p.max.x + 1 || box.max.y > p.max.y + 1)
          fail(at.str() + ": its box leaves the picture it is written on");
      }
    }
  }
  // Texts laid out, and texts whose contrast was measured.
  int checked() const { return static_cast<int>(seen_.size()); }
  int contrasted() const { return static_cast<int>(shown_.size()); }

 private:
  void fail(const std::string& what) { ADD_FAILURE() << what; }

  // What the text is seen against: its outline, else the last picture or panel drawn before it
  // that covers it (composited over both black and white where it lets the scene through).
  void checkContrast(eng::Engine& e, const std::vector<eng::Object*>& order, size_t self, const eng::Text& t,
                     const eng::ScreenRect& box, const std::string& at) {
    glm::vec3 fill = rgb(t.color);
    if (t.outline.a >= 0.9f) {
      if (float c = contrast(fill, rgb(t.outline)); c < kMinContrast)
        fail(at + ": contrast with its outline " + std::to_string(c));
      return;
    }
    glm::vec2 centre = box.center();
    for (size_t j = self; j-- > 0;) {
      const eng::Object* b = order[j];
      const auto* g = b->get<eng::Graphic>();
      if (!g || !g->enabled || dynamic_cast<const eng::Text*>(g) || g->color.a <= 0.05f) continue;
      eng::ScreenRect r = e.rectOf(*b);
      if (!r.contains(centre) || !r.contains(box.min + 1.0f) || !r.contains(box.max - 1.0f)) continue;
      std::string name;
      if (const auto* im = dynamic_cast<const eng::Image*>(g)) name = im->sprite;
      if (const auto* raw = dynamic_cast<const eng::RawImage*>(g)) name = raw->texture.name;
      glm::vec3 colour = rgb(g->color);
      float alpha = std::min(g->color.a, 1.0f);
      if (!name.empty()) {
        // The picture's mean under the text's box.
        const eng::PictureImage& p = picture(name);
        glm::dvec4 sum(0);
        int n = 0;
        for (int y = 0; y < p.height; ++y)
          for (int x = 0; x < p.width; ++x) {
            glm::vec2 s = r.min + (r.max - r.min) * glm::vec2((x + 0.5f) / p.width, 1 - (y + 0.5f) / p.height);
            if (!box.contains(s)) continue;
            const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            sum += glm::dvec4(px[0], px[1], px[2], px[3]) / 255.0;
            ++n;
          }
        if (n == 0) continue;
        glm::vec4 mean(sum / static_cast<double>(n));
        colour *= glm::vec3(mean);
        alpha *= mean.a;
      }
      float c = kMinContrast * 10;
      if (alpha >= 0.95f) {
        c = contrast(fill, colour);
      } else {
        for (glm::vec3 scene : {glm::vec3(0), glm::vec3(1)})
          c = std::min(c, contrast(fill, colour * alpha + scene * (1 - alpha)));
      }
      if (c < kMinContrast) fail(at + ": contrast with " + b->path() + " behind it " + std::to_string(c));
      return;
    }
    fail(at + ": over the moving scene with no outline");
  }

  std::string where_;
  std::set<std::string> seen_, shown_;
};

// A game session on one screen size.
struct Screen {
  std::filesystem::path dir;
  std::unique_ptr<game::Session> session;
  Screen(const std::string& scene, glm::vec2 size, int character) {
    state::resetAll();
    dir = testing_support::tempDir("text-fits");
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.sets = {{"personagem", std::to_string(character)}, {"aviso", "1"}};
    session = std::make_unique<game::Session>(o);
    e().setScreenSize(size);
    session->start(scene);
  }
  ~Screen() {
    session.reset();
    std::filesystem::remove_all(dir);
  }
  eng::Engine& e() { return session->engine(); }
  // Runs frames, checking the texts after every `every` of them, while the scene is the one
  // started.
  void run(Checker& c, int frames, int every = 30) {
    std::string scene = e().scene().name();
    for (int f = 1; f <= frames && e().scene().name() == scene; ++f) {
      e().frame(kDt);
      if (f % every == 0 && e().scene().name() == scene) c.check(e());
    }
  }
};

class TextFits : public ::testing::TestWithParam<Size> {};

TEST_P(TextFits, MenusAndScreensBeforeALevel) {
  Checker c(GetParam().name);
  for (const char* scene : {"slogan", "aviso", "inicio", "inicioINTRO"}) {
    Screen s(scene, GetParam().px, 1);
    s.run(c, 600);
  }
  {
    // The character select: each name in turn, its right arrow choosing the next.
    Screen s("selectPERSON", GetParam().px, 1);
    s.run(c, 120);
    for (int next = 2; next <= 4; ++next) {
      s.e().queueClick("Canvas/direito");
      s.run(c, 120);
    }
  }
  // The level select: its names, then the balloon of every level that is still locked.
  Screen s("selectFASE", GetParam().px, 1);
  s.run(c, 60);
  for (int level = 2; level <= catalogue::kLevels; ++level) {
    char path[32];
    std::snprintf(path, sizeof path, "Canvas/fases/fase%02d", level);
    s.e().queueClick(path);
    s.run(c, 60, 20);
  }
  EXPECT_GE(c.checked(), 12 + 11 + 4);
  EXPECT_GE(c.contrasted(), 12 + 11 + 4);
}

TEST_P(TextFits, TheLevelsCounterWarningAndDefeat) {
  Checker c(GetParam().name);
  for (int character = 1; character <= 4; ++character) {
    // The last level: the largest target, then its closing warning.
    Screen last(catalogue::levelScene(catalogue::kLevels, character), GetParam().px, character);
    last.run(c, 5, 5);
    state::player::mangas = 119;
    last.run(c, 1, 1);
    // The warning as it stands once faded in, on its panel.
    state::instanciarPLANO::atv_final = true;
    state::fase::atv_aviso_boto = true;
    last.run(c, 60, 60);
    // A lost level: the defeat caption.
    Screen lost(catalogue::levelScene(1, character), GetParam().px, character);
    lost.run(c, 5, 5);
    state::fase::atvDERROTA = true;
    // In slow motion: a second of the game's time is five of the screen's.
    lost.run(c, 300, 30);
  }
  // Per character: the counter, its value near the target, the warning, the defeat caption.
  EXPECT_GE(c.checked(), 4 * 4);
  EXPECT_GE(c.contrasted(), 4 * 4);
}

TEST_P(TextFits, TheEndingsAndEverySlideOfTheShowcase) {
  Checker c(GetParam().name);
  for (const char* scene :
       {"final2_1", "final3_1", "final4_1", "final6", "final5_1", "final5_2", "final5_3", "final5_4"}) {
    Screen s(scene, GetParam().px, 1);
    s.run(c, 60 * 60);
  }
  Screen showcase("final7", GetParam().px, 1);
  showcase.run(c, 220 * 60);
  // Twelve districts' titles and paragraphs, the tribute and the closing lines.
  EXPECT_GE(c.checked(), 12 * 2 + 2);
  EXPECT_GE(c.contrasted(), 12 * 2 + 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFits, ::testing::ValuesIn(kSizes), [](const ::testing::TestParamInfo<Size>& i) {
  std::string n = i.param.name;
  for (char& ch : n)
    if (ch == ':' || ch == '.') ch = '_';
  return n;
});

}  // namespace
