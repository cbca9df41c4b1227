#pragma once
// The renderer of the desktop and the browser: the scene's meshes with a directional light,
// point lights, ambient and distance fog, the dust particles, then the UI (pictures, text) and
// the advert overlay.
// Draw calls are batched: one instanced call per mesh shape, one per UI texture run.

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/font.hpp"
#include "platform/core/text_layout.hpp"
#include "platform/gl/gl.hpp"
#include "platform/gl/picture_worker.hpp"
#include "platform/gl/shaders.hpp"
#include "platform/gl/view_feel.hpp"

namespace gfx {

// Below half the view turns to mush on a phone's screen; the UI never scales.
inline constexpr float kLeastSceneScale = 0.5f;

struct RenderStats {
  int meshDraws = 0, instances = 0, culled = 0, uiDraws = 0, particles = 0;
  long long triangles = 0;  // of the meshes drawn
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Starts painting the pictures the scene shows, each for the size it is shown at on a frame
  // of that size; needs no GL context, so a backend may call it before its window opens, with
  // the size it asks the window for. draw() calls it again whenever the scene has changed, and
  // paints a picture again, larger, once it is shown larger than it was painted for.
  void paintPicturesOf(eng::Engine& e, glm::ivec2 size);
  // Needs a current GL context. Makes the pictures' program; the others are made when first
  // needed, or in the frames a cover hides the view in, one a frame, so that a level's first
  // frame (its start cover) waits for none of the view's. Throws std::runtime_error when a
  // shader fails, here or in draw().
  void init();
  // Advances the particles by dt (the game's scaled frame delta) and draws a frame.
  void draw(eng::Engine& e, glm::ivec2 size, float dt);
  // The last frame drew only the UI from a cover up: its time says nothing of the 3D view's.
  bool lastFrameCovered() const { return lastCovered_; }
  const RenderStats& stats() const { return stats_; }
  // The 3D view is drawn at this fraction of the frame's width and height and stretched over
  // the frame, under a UI drawn at the frame's own size: a slow device keeps its frame rate
  // and its text stays sharp. Held in [kLeastSceneScale, 1]; 1 draws the view into the frame.
  void setSceneScale(float scale);
  float sceneScale() const { return sceneScale_; }
  // The pixels the 3D view is drawn in for a frame of size.
  glm::ivec2 sceneSize(glm::ivec2 size) const;
  // The context and every object in it are gone (a phone took the GPU back): forgets them
  // without deleting them, so that init() on the restored context makes them again and the
  // next draw asks for the scene's pictures anew.
  void contextLost();
  // Returns once the pictures drawn in the background are ready.
  void finishPictures() { pictureWorker_->finish(); }
  // Between frames, where no thread paints the pictures: paints the next one ahead, or hands
  // the painter what it has room for.
  void paintAhead() { pictureWorker_->paintAhead(); }
  // The pictures are painted elsewhere (the page's worker): a picture on its way is left out
  // of the frames drawn before it comes.
  void setPicturePainter(PictureWorker::Painter painter, int inFlight);
  // The pixels a picture is uploaded at; 0 0 before it is.
  glm::ivec2 uploadedSize(const std::string& name) const;
  // Pictures the scene shows that are not painted yet.
  size_t picturesToCome() const { return pictureWorker_ ? pictureWorker_->toCome() : 0; }
  // Pictures painted and not yet uploaded, and their bytes (memory held outside GL).
  size_t picturesWaiting() const { return pictureWorker_ ? pictureWorker_->held() : 0; }
  size_t pictureBytesWaiting() const { return pictureWorker_ ? pictureWorker_->heldBytes() : 0; }

 private:
  struct Mesh;
  struct Picture;
  struct Emitter;
  struct Glyph;

  // The named mesh at a level of detail (0: as made; see mesh_detail.hpp).
  Mesh* mesh(const std::string& name, int level);
  // The 3D view, in its phases: where the camera looks, what it sees and what lights it,
  // the shapes' program set for them, the shapes drawn.
  void drawScene(eng::Engine& e, glm::ivec2 size, float dt);
  struct SceneView {
    glm::vec3 eye{0};
    glm::mat4 camWorld{1}, viewProj{1};
    std::array<glm::vec4, 6> planes{};  // the view's planes, normals inward, normalised
    float pixelsPerUnit = 1;            // of a unit at distance one, for the levels of detail
  };
  struct PointLight {
    glm::vec3 pos, color;
    float range, dist;
  };
  struct SceneLights {
    glm::vec3 sunDir{0}, sunColor{0};
    std::vector<PointLight> points;  // the nearest in reach of the view, at most four
  };
  SceneView lookThrough(const eng::Object& camObj, const eng::Camera& cam, glm::ivec2 size) const;
  const SceneLights& gatherShapesAndLights(eng::Engine& e, const SceneView& v, glm::ivec2 size);
  void useMeshProgram(const SceneView& v, const SceneLights& lights, const eng::Camera& cam, glm::vec3 bg);
  void drawShapes(const SceneView& v, glm::vec3 bg, bool skyCleared);
  // The dust moves on by dt whether or not it is drawn; drawn, it is drawn as it stands.
  void advanceParticles(eng::Engine& e, float dt);
  void drawParticles(eng::Engine& e, const glm::mat4& viewProj, const glm::mat4& camWorld);
  // The sky, before the scene: with a camera that does not lean sideways the sky's gradient
  // runs up the view, so each row takes the colour the sky has at its middle and each run of
  // rows of one colour is cleared in, for about the price of one clear instead of a pass over
  // every pixel the scene leaves. False when the camera leans: the sky is then drawn as a
  // triangle after the opaque shapes.
  bool clearSkyByRows(const glm::mat4& viewProj, const glm::quat& camRotation, glm::vec3 eye, glm::vec3 horizon,
                      glm::ivec2 size);
  void drawSkyTriangle(const glm::mat4& viewProj, glm::vec3 eye, glm::vec3 horizon);
  // The topmost UI picture that hides the whole frame (opaque, over all of it, unturned), or
  // null: what it hides need not be drawn.
  const eng::Object* coverOf(eng::Engine& e, glm::ivec2 size);
  // The named program, made if it is not yet.
  GLuint program(GLuint& slot, const ShaderText& text);
  // Makes the next program not yet made; false when all are.
  bool makeNextProgram();
  // The UI from cover on (from the bottom without one).
  void drawUI(eng::Engine& e, glm::ivec2 size, const eng::Object* cover);
  void picture3D(const std::string& name, glm::vec4 colour, const glm::mat4& clip, glm::ivec2 size);
  void drawAdvert(eng::Engine& e, glm::ivec2 size);
  // Binds the framebuffer the 3D view is drawn into at view pixels, made or resized as needed.
  void bindSceneTarget(glm::ivec2 view);

  // UI batch
  void quad(GLuint tex, int mode, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4 uv, glm::vec4 colour,
            glm::vec4 outline = glm::vec4(0));
  void flushUI();
  // The picture's texture, for a quad of shown pixels (0 0: at the picture's own size); 0
  // while it is on its way.
  GLuint pictureTexture(const std::string& name, glm::vec2 shown);
  // Uploads a painted picture, premultiplied.
  GLuint upload(eng::PictureImage& img);
  void text(const std::vector<uint32_t>& cps, bool bold, float px, glm::vec2 pen, glm::vec4 colour, glm::vec4 outline,
            glm::vec2 pivot, float angle);
  // A label's layout (eng::layoutText), made again only when what it follows from changed.
  const eng::TextLayout& textLayout(eng::Engine& e, const eng::Object& o, const eng::Text& t);
  // Lets go of the layouts of labels this frame did not draw.
  void forgetUndrawnTexts();
  // A label laid out in its box (eng::layoutText), drawn in colour.
  void drawTextBlock(eng::Engine& e, const eng::Object& o, const eng::Text& t, glm::vec4 colour, glm::vec2 pivot,
                     float angle);
  const Glyph* glyph(uint32_t cp, bool bold);

  GLuint meshProgram_ = 0, particleProgram_ = 0, uiProgram_ = 0, textProgram_ = 0, skyProgram_ = 0;
  GLuint skyVao_ = 0, skyVbo_ = 0, particleVao_ = 0, particleQuad_ = 0, particleInstances_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0, white_ = 0, atlas_ = 0, edgeGlow_ = 0;
  ViewFeel feel_;
  std::unordered_map<std::string, std::unique_ptr<Mesh>> meshes_;
  struct Picture {
    GLuint texture = 0;
    glm::vec2 own{0};     // its size at scale 1
    glm::ivec2 size{0};   // uploaded at
    bool opaque = false;  // every pixel
    float scale = 1;      // painted at
    float asked = 0;      // painted again at, on its way
  };
  std::unordered_map<std::string, Picture> pictures_;
  std::map<std::pair<uint32_t, uint32_t>, std::unique_ptr<Emitter>> emitters_;
  std::unordered_map<uint64_t, std::unique_ptr<Glyph>> glyphs_;
  std::unique_ptr<PictureWorker> pictureWorker_;
  // The scene the pictures were asked for: its name and first object, which reads as gone
  // once that scene has been replaced.
  std::string pictureScene_;
  eng::Handle<eng::Object> pictureSceneMark_;
  bool pictureSceneSeen_ = false;
  int atlasX_ = 0, atlasY_ = 0, atlasRow_ = 0;
  std::vector<float> uiVerts_;
  GLuint uiTex_ = 0;
  int uiMode_ = 0;
  glm::vec2 uiScreen_{1, 1};
  uint32_t rng_ = 12345;
  RenderStats stats_;
  uint64_t framesDrawn_ = 0;
  bool lastCovered_ = false;
  struct PicturedQuad {
    const std::string* picture;  // the mesh renderer's own, which outlives the frame's drawing
    glm::vec4 colour;
    glm::vec2 screen[4];  // bottom left, bottom right, top right, top left
  };
  std::vector<PicturedQuad> pictured_;
  // The frame's working lists, kept so that a steady frame allocates none.
  SceneLights sceneLights_;  // filled again each frame, kept so that a frame makes no list
  std::vector<float> particleData_;
  struct TextLayoutEntry {
    bool laidOut = false, bold = false;
    eng::LabelMetrics metrics;
    std::string text, align;
    eng::TextLayout layout;
    uint64_t drawnAt = 0;
  };
  std::unordered_map<uint64_t, TextLayoutEntry> textLayouts_;  // by the label's slot and generation
  uint64_t uiFrame_ = 0;
  float sceneScale_ = 1;
  GLuint sceneFbo_ = 0, sceneColour_ = 0, sceneDepth_ = 0;
  glm::ivec2 sceneTargetSize_{0, 0};
};

}  // namespace gfx
