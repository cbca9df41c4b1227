#include "platform/gl/renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <set>
#include <stdexcept>

#include "platform/core/assets.hpp"
#include "platform/core/datafile.hpp"
#include "platform/core/text_layout.hpp"
#include "platform/core/warn.hpp"
#include "platform/gl/mesh_detail.hpp"
#include "platform/gl/picture_worker.hpp"
#include "platform/gl/scene_pictures.hpp"
#include "platform/gl/shaders.hpp"

namespace gfx {

namespace {

constexpr int kInstanceFloats = 16 + 9 + 4;
// A UI vertex: position, texture place, colour, and the colour of a text's outline.
constexpr int kUiFloats = 2 + 2 + 4 + 4;
constexpr int kAtlasSize = 1024;
constexpr float kGlyphPx = 48.0f;  // distance glyphs are made at this size and scaled
constexpr int kGlyphPad = 6;

glm::vec4 clamped(const eng::Color& c) {
  return glm::clamp(glm::vec4(c.r, c.g, c.b, c.a), glm::vec4(0.0f), glm::vec4(1.0f));
}

// A picture whose every pixel is grey keeps one channel of colour, and its alpha only where some
// pixel is not opaque: a quarter or a half of the memory. The texture's swizzle hands every
// sampler the same four values the RGBA texture would, so what is drawn is the same. 0 where
// the picture has colour, and in the browser, whose WebGL2 has no swizzle.
GLuint greyTexture(const eng::PictureImage& img) {
#if defined(__EMSCRIPTEN__)
  (void)img;
  return 0;
#else
  bool opaque = true;
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    if (img.rgba[i] != img.rgba[i + 1] || img.rgba[i] != img.rgba[i + 2]) return 0;
    opaque = opaque && img.rgba[i + 3] == 255;
  }
  const size_t pixels = img.rgba.size() / 4;
  std::vector<uint8_t> packed(pixels * (opaque ? 1 : 2));
  for (size_t p = 0; p < pixels; ++p) {
    if (opaque) {
      packed[p] = img.rgba[4 * p];
    } else {
      packed[2 * p] = img.rgba[4 * p];
      packed[2 * p + 1] = img.rgba[4 * p + 3];
    }
  }
  GLuint t;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, opaque ? GL_R8 : GL_RG8, img.width, img.height, 0, opaque ? GL_RED : GL_RG,
               GL_UNSIGNED_BYTE, packed.data());
  const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, opaque ? GL_ONE : GL_GREEN};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
#endif
}

GLuint makeTexture(int w, int h, GLenum format, const void* data) {
  GLuint t;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE, data);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// White, premultiplied, opaque at the edges and clear a third of the way in: tinted red, the
// glow of a hit.
constexpr int kEdgeGlowSize = 64;
std::vector<uint8_t> edgeGlowPicture(int n) {
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
      float in = std::min(std::min(u, 1 - u), std::min(v, 1 - v)) / 0.32f;  // 0 at the edge, 1 inside
      float a = std::pow(1 - std::clamp(in, 0.0f, 1.0f), 2.0f);
      std::fill_n(px.begin() + (static_cast<size_t>(y) * n + x) * 4, 4, static_cast<uint8_t>(std::lround(a * 255)));
    }
  return px;
}

bool opaque(const eng::PictureImage& img) {
  for (size_t i = 3; i < img.rgba.size(); i += 4)
    if (img.rgba[i] != 255) return false;
  return !img.rgba.empty();
}

glm::vec2 rotateAbout(glm::vec2 p, glm::vec2 c, float cs, float sn) {
  glm::vec2 d = p - c;
  return c + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
}

}  // namespace

struct Renderer::Mesh {
  GLuint vao = 0, vbo = 0, ebo = 0, instances = 0;
  GLsizei count = 0;
  // This frame's instances; mirrored ones (a negative scale) turn their faces the other way.
  std::vector<float> opaque, blended, opaqueMirrored, blendedMirrored;
};

struct Renderer::Emitter {
  struct Particle {
    glm::vec3 pos, vel;
    float age, life, size;
  };
  std::vector<Particle> particles;
  float carry = 0;
  bool seen = false;
};

struct Renderer::Glyph {
  float u0, v0, u1, v1;
  float x0, y0, w, h;  // quad at kGlyphPx from the pen, y down
  float advance;
};

Renderer::Renderer() = default;

Renderer::~Renderer() {
  pictureWorker_.reset();
  for (auto& [n, m] : meshes_) {
    glDeleteVertexArrays(1, &m->vao);
    GLuint b[] = {m->vbo, m->ebo, m->instances};
    glDeleteBuffers(3, b);
  }
  for (auto& [n, p] : pictures_)
    if (p.texture != white_) glDeleteTextures(1, &p.texture);
  if (edgeGlow_) glDeleteTextures(1, &edgeGlow_);
  if (meshProgram_) glDeleteProgram(meshProgram_);
  if (particleProgram_) glDeleteProgram(particleProgram_);
  if (uiProgram_) glDeleteProgram(uiProgram_);
  if (textProgram_) glDeleteProgram(textProgram_);
  if (skyProgram_) glDeleteProgram(skyProgram_);
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  GLuint targets[] = {sceneColour_, sceneDepth_};
  glDeleteRenderbuffers(2, targets);
}

void Renderer::contextLost() {
  // Every name below died with the context; the maps go with them, the names unreleased.
  meshes_.clear();
  pictures_.clear();
  glyphs_.clear();
  atlasX_ = atlasY_ = atlasRow_ = 0;
  meshProgram_ = particleProgram_ = uiProgram_ = textProgram_ = skyProgram_ = 0;
  skyVao_ = skyVbo_ = particleVao_ = particleQuad_ = particleInstances_ = 0;
  uiVao_ = uiVbo_ = white_ = atlas_ = 0;
  sceneFbo_ = sceneColour_ = sceneDepth_ = 0;
  sceneTargetSize_ = {0, 0};
  uiVerts_.clear();
  uiTex_ = 0;
  pictured_.clear();
  // The pictures were uploaded and let go: the next draw asks for the scene's pictures again.
  pictureSceneSeen_ = false;
}

void Renderer::setSceneScale(float scale) { sceneScale_ = std::clamp(scale, kLeastSceneScale, 1.0f); }

glm::ivec2 Renderer::sceneSize(glm::ivec2 size) const {
  if (sceneScale_ >= 1) return size;
  return glm::max(glm::ivec2(glm::round(glm::vec2(size) * sceneScale_)), glm::ivec2(1));
}

void Renderer::bindSceneTarget(glm::ivec2 view) {
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneColour_);
    glGenRenderbuffers(1, &sceneDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  if (view != sceneTargetSize_) {
    sceneTargetSize_ = view;
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, view.x, view.y);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, view.x, view.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  }
}

GLuint Renderer::program(GLuint& slot, const ShaderText& text) {
  if (!slot) slot = buildProgram(text.vertex, text.fragment);
  return slot;
}

bool Renderer::makeNextProgram() {
  const std::pair<GLuint*, const ShaderText*> rest[] = {{&meshProgram_, &meshShader()},
                                                        {&textProgram_, &textShader()},
                                                        {&particleProgram_, &particleShader()},
                                                        {&skyProgram_, &skyShader()}};
  for (auto [slot, text] : rest)
    if (!*slot) {
      program(*slot, *text);
      return true;
    }
  return false;
}

void Renderer::init() {
  program(uiProgram_, uiShader());

  const float screen[] = {-1, -1, 3, -1, -1, 3};  // one triangle over the whole view
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof screen, screen, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  for (int i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
  const GLsizei uiStride = kUiFloats * sizeof(float);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(2 * sizeof(float)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(8 * sizeof(float)));

  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  glGenBuffers(1, &particleQuad_);
  glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glGenBuffers(1, &particleInstances_);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribDivisor(1, 1);
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = makeTexture(1, 1, GL_RGBA, white);
  std::vector<uint8_t> empty(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  atlas_ = makeTexture(kAtlasSize, kAtlasSize, GL_RED, empty.data());
  std::vector<uint8_t> glow = edgeGlowPicture(kEdgeGlowSize);
  edgeGlow_ = makeTexture(kEdgeGlowSize, kEdgeGlowSize, GL_RGBA, glow.data());

  if (!pictureWorker_) pictureWorker_ = std::make_unique<PictureWorker>();
}

void Renderer::setPicturePainter(PictureWorker::Painter painter, int inFlight) {
  if (!pictureWorker_) pictureWorker_ = std::make_unique<PictureWorker>();
  pictureWorker_->setPainter(std::move(painter), inFlight);
}

void Renderer::paintPicturesOf(eng::Engine& e, glm::ivec2 size) {
  if (!pictureWorker_) pictureWorker_ = std::make_unique<PictureWorker>();
  pictureSceneSeen_ = true;
  pictureScene_ = e.hasScene() ? e.scene().name() : std::string();
  pictureSceneMark_ = e.hasScene() && !e.scene().objects().empty() ? e.scene().objects().front().get() : nullptr;
  std::vector<PictureWorker::Wanted> wanted = scenePicturesToPaint(e, glm::vec2(size));
  // The pictures of the last scene that this one does not show go, so the memory they hold
  // follows the scene shown; the rest stay uploaded (painted again if shown larger).
  std::set<std::string> shown;
  for (const auto& w : wanted) shown.insert(w.name);
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (!shown.count(it->first)) {
      if (it->second.texture != white_) glDeleteTextures(1, &it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  wanted.erase(std::remove_if(wanted.begin(), wanted.end(),
                              [&](const PictureWorker::Wanted& w) { return pictures_.count(w.name) > 0; }),
               wanted.end());
  pictureWorker_->want(wanted);
}

Renderer::Mesh* Renderer::mesh(const std::string& name, int level) {
  std::string key = level == 0 ? name : name + "#" + std::to_string(level);
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second.get();
  eng::MeshData data;
  // The loader lets no unknown name through; one that comes anyway (a rule setting it) is
  // said once and drawn as nothing.
  if (!eng::Assets::instance().makeMesh(name, data)) eng::warn("no mesh named \"" + eng::oneLine(name) + "\"");
  if (level > 0) data = coarser(data, kLevelCells[level]);
  auto m = std::make_unique<Mesh>();
  glGenVertexArrays(1, &m->vao);
  glBindVertexArray(m->vao);
  glGenBuffers(1, &m->vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(float), data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glGenBuffers(1, &m->ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(), GL_STATIC_DRAW);
  m->count = static_cast<GLsizei>(data.indices.size());
  glGenBuffers(1, &m->instances);
  glBindBuffer(GL_ARRAY_BUFFER, m->instances);
  const GLsizei stride = kInstanceFloats * sizeof(float);
  int offset = 0;
  auto attr = [&](GLuint loc, int n) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
    glVertexAttribDivisor(loc, 1);
    offset += n;
  };
  for (GLuint l = 2; l <= 5; ++l) attr(l, 4);
  for (GLuint l = 6; l <= 8; ++l) attr(l, 3);
  attr(9, 4);
  glBindVertexArray(0);
  Mesh* raw = m.get();
  meshes_[key] = std::move(m);
  return raw;
}

void Renderer::draw(eng::Engine& e, glm::ivec2 size, float dt) {
  stats_ = {};
  bool sameScene = e.hasScene() && pictureSceneSeen_ && e.scene().name() == pictureScene_ &&
                   (e.scene().objects().empty() ? !pictureSceneMark_.get()
                                                : pictureSceneMark_.get() == e.scene().objects().front().get());
  if (!sameScene) paintPicturesOf(e, size);
  // A frame drawn without a frame of the game (paused) holds its picture still.
  feel_.update(e, e.hasScene() ? e.activeCamera() : nullptr, dt > 0 ? e.unscaledDelta() : 0.0f, dt > 0);
  glm::ivec2 view = sceneSize(size);
  // Under a picture that hides the whole frame (a level's start cover, a loading screen) the
  // view is not drawn, nor anything else below it: the frame is the same, and a level's first
  // frame waits for none of the view's shaders.
  const eng::Object* cover = e.hasScene() ? coverOf(e, size) : nullptr;
  lastCovered_ = cover != nullptr;
  if (cover) {
    if (framesDrawn_ > 0) makeNextProgram();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (e.activeCamera()) advanceParticles(e, dt);
    pictured_.clear();
    drawUI(e, size, cover);
  } else if (view != size) {
    bindSceneTarget(view);
    glViewport(0, 0, view.x, view.y);
    drawScene(e, view, dt);
    // Stretched over the frame; the pictures shown in the view are drawn with the UI, sharp.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, view.x, view.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glm::vec2 k = glm::vec2(size) / glm::vec2(view);
    for (PicturedQuad& q : pictured_)
      for (glm::vec2& corner : q.screen) corner *= k;
    glViewport(0, 0, size.x, size.y);
    drawUI(e, size, nullptr);
  } else {
    glViewport(0, 0, size.x, size.y);
    drawScene(e, size, dt);
    drawUI(e, size, nullptr);
  }
  if (e.ads().overlayOpen()) drawAdvert(e, size);
  ++framesDrawn_;
}

// --- the 3D view

namespace {
// Visits the active objects depth first with their world matrices, computed once each; the
// object moved (the camera's subject) is drawn shifted by `by`, and its subtree with it.
template <class F>
void walk(eng::Object* o, const glm::mat4& parent, const eng::Object* moved, const glm::vec3& by, F&& f) {
  if (!o->activeSelf()) return;
  glm::mat4 world = parent * o->localMatrix();
  if (o == moved) world = glm::translate(glm::mat4(1), by) * world;
  f(*o, world);
  for (auto& h : o->children())
    if (eng::Object* k = h.get()) walk(k, world, moved, by, f);
}
}  // namespace

void Renderer::drawScene(eng::Engine& e, glm::ivec2 size, float dt) {
  eng::Object* camObj = e.activeCamera();
  eng::Camera defaults;
  const eng::Camera* cam = camObj ? camObj->get<eng::Camera>() : &defaults;
  glm::vec4 bg = clamped(cam->background);
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camObj || !e.hasScene()) return;

  const SceneView v = lookThrough(*camObj, *cam, size);
  bool skyCleared = clearSkyByRows(v.viewProj, camObj->rotation(), v.eye, glm::vec3(bg), size);
  const SceneLights& lights = gatherShapesAndLights(e, v, size);
  useMeshProgram(v, lights, *cam, glm::vec3(bg));
  drawShapes(v, glm::vec3(bg), skyCleared);
  advanceParticles(e, dt);
  drawParticles(e, v.viewProj, v.camWorld);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

// The camera: the engine's axes are x right, y up, z forward (left-handed), so the view looks
// down +z and the projection is the left-handed one. The eye is where the camera is, plus what
// the drawing adds (its smoothed motion, a hit's shake).
Renderer::SceneView Renderer::lookThrough(const eng::Object& camObj, const eng::Camera& cam, glm::ivec2 size) const {
  SceneView v;
  v.eye = camObj.position() + feel_.eyeOffset();
  v.camWorld = glm::translate(glm::mat4(1), v.eye) * glm::mat4_cast(camObj.rotation());
  glm::mat4 view = glm::inverse(v.camWorld);
  float aspect = size.y > 0 ? static_cast<float>(size.x) / size.y : 1.0f;
  float fov = verticalField(cam.fieldOfView, aspect);
  glm::mat4 proj =
      glm::perspectiveLH_NO(fov, aspect, std::max(cam.nearPlane, 0.01f), std::max(cam.farPlane, cam.nearPlane + 0.1f));
  v.viewProj = proj * view;
  v.pixelsPerUnit = static_cast<float>(size.y) / (2 * std::tan(fov / 2));
  glm::mat4 t = glm::transpose(v.viewProj);
  for (int i = 0; i < 3; ++i) {
    v.planes[2 * i] = t[3] + t[i];
    v.planes[2 * i + 1] = t[3] - t[i];
  }
  for (auto& pl : v.planes) pl /= glm::length(glm::vec3(pl));
  return v;
}

// Every shape in view goes into its mesh's list of instances (opaque or blended, mirrored or
// not) at the level of detail its size on screen asks for; a picture in the scene is drawn at
// once. The directional lights add up into one sun; the nearest point lights in reach count.
const Renderer::SceneLights& Renderer::gatherShapesAndLights(eng::Engine& e, const SceneView& v, glm::ivec2 size) {
  SceneLights& lights = sceneLights_;
  lights.sunDir = lights.sunColor = glm::vec3(0);
  lights.points.clear();
  bool haveSun = false, anyLight = false;
  for (auto& [name, m] : meshes_)
    for (auto* l : {&m->opaque, &m->blended, &m->opaqueMirrored, &m->blendedMirrored}) l->clear();
  for (auto& root : e.scene().objects()) {
    if (root->parent()) continue;
    walk(root.get(), glm::mat4(1), feel_.subject(), feel_.subjectOffset(), [&](eng::Object& o, const glm::mat4& world) {
      for (auto& c : o.components()) {
        if (!c->enabled || c->pendingDestroy()) continue;
        if (auto* mr = dynamic_cast<eng::MeshRenderer*>(c.get())) {
          glm::vec4 col = clamped(mr->color);
          if (col.a <= 0) continue;
          if (!mr->picture.name.empty()) {
            picture3D(mr->picture.name, col, v.viewProj * world, size);
            continue;
          }
          // Shapes wholly outside the view cost the software renderer their vertices: skip them.
          // Every mesh fits in a sphere of radius 1 about its origin, scaled by its largest axis.
          glm::vec3 centre(world[3]);
          float radius = std::max(
              {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
          bool outside = false;
          for (const glm::vec4& pl : v.planes)
            if (glm::dot(glm::vec3(pl), centre) + pl.w < -radius) outside = true;
          if (outside) {
            ++stats_.culled;
            continue;
          }
          Mesh* m = mesh(mr->mesh, 0);
          float distance = std::max(glm::length(centre - v.eye), 0.01f);
          if (int level = meshLevel(radius * v.pixelsPerUnit / distance, static_cast<size_t>(m->count / 3)))
            m = mesh(mr->mesh, level);
          bool mirrored = glm::determinant(glm::mat3(world)) < 0;
          auto& list = col.a < 0.999f ? (mirrored ? m->blendedMirrored : m->blended)
                                      : (mirrored ? m->opaqueMirrored : m->opaque);
          const float* mp = glm::value_ptr(world);
          list.insert(list.end(), mp, mp + 16);
          glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(world)));
          const float* np = glm::value_ptr(n);
          list.insert(list.end(), np, np + 9);
          list.insert(list.end(), {col.r, col.g, col.b, col.a});
        } else if (auto* l = dynamic_cast<eng::Light*>(c.get())) {
          anyLight = true;
          glm::vec3 lc = glm::vec3(clamped(l->color)) * std::max(l->intensity, 0.0f);
          if (l->type == "point") {
            glm::vec3 p(world[3]);
            lights.points.push_back({p, lc, std::max(l->range, 0.01f), glm::length(p - v.eye)});
          } else {
            if (!haveSun) lights.sunDir = glm::normalize(glm::vec3(world * glm::vec4(0, 0, 1, 0)));
            haveSun = true;
            lights.sunColor += lc;
          }
        }
      }
    });
  }
  if (!anyLight) {
    // A scene with no light still shows its shapes, lit from above and behind the camera.
    lights.sunDir = glm::normalize(glm::vec3(0.35f, -1.0f, 0.6f));
    lights.sunColor = glm::vec3(0.9f);
  }
  // A point light whose reach lies wholly outside the view lights nothing drawn: it neither
  // costs the vertices their loop nor takes the place of one that does.
  auto& points = lights.points;
  points.erase(std::remove_if(points.begin(), points.end(),
                              [&](const PointLight& p) {
                                for (const glm::vec4& pl : v.planes)
                                  if (glm::dot(glm::vec3(pl), p.pos) + pl.w < -p.range) return true;
                                return false;
                              }),
               points.end());
  std::sort(points.begin(), points.end(), [](const PointLight& a, const PointLight& b) { return a.dist < b.dist; });
  if (points.size() > 4) points.resize(4);
  return lights;
}

// The shapes' program with the view, the lights and the fog of this frame.
void Renderer::useMeshProgram(const SceneView& v, const SceneLights& lights, const eng::Camera& cam, glm::vec3 bg) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The left-handed projection mirrors the winding: outward faces come out clockwise.
  glFrontFace(GL_CW);
  glUseProgram(program(meshProgram_, meshShader()));
  auto loc = [&](const char* n) { return glGetUniformLocation(meshProgram_, n); };
  glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProj));
  glUniform3fv(loc("uEye"), 1, glm::value_ptr(v.eye));
  glUniform3fv(loc("uLightDir"), 1, glm::value_ptr(lights.sunDir));
  glUniform3fv(loc("uLightColor"), 1, glm::value_ptr(lights.sunColor));
  glm::vec3 ambient(0.40f, 0.41f, 0.46f);
  glUniform3fv(loc("uAmbient"), 1, glm::value_ptr(ambient));
  glUniform2f(loc("uFog"), cam.fogStart, cam.fogEnd);
  glUniform3f(loc("uFogColor"), bg.r, bg.g, bg.b);
  const auto& points = lights.points;
  glUniform1i(loc("uPointCount"), static_cast<int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    std::string idx = "[" + std::to_string(i) + "]";
    glUniform4f(loc(("uPointPos" + idx).c_str()), points[i].pos.x, points[i].pos.y, points[i].pos.z, points[i].range);
    glUniform3fv(loc(("uPointColor" + idx).c_str()), 1, glm::value_ptr(points[i].color));
  }
}

// The gathered instances, mesh by mesh: the opaque first (then the sky, where it was not
// cleared in), the blended after them without writing depth.
void Renderer::drawShapes(const SceneView& v, glm::vec3 bg, bool skyCleared) {
  auto submit = [&](Mesh& m, std::vector<float>& inst) {
    if (inst.empty() || m.count == 0) return;
    GLsizei n = static_cast<GLsizei>(inst.size() / kInstanceFloats);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    glBufferData(GL_ARRAY_BUFFER, inst.size() * sizeof(float), inst.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, n);
    ++stats_.meshDraws;
    stats_.instances += n;
    stats_.triangles += static_cast<long long>(m.count / 3) * n;
  };
  glDisable(GL_BLEND);
  for (auto& [name, m] : meshes_) submit(*m, m->opaque);
  glFrontFace(GL_CCW);
  for (auto& [name, m] : meshes_) submit(*m, m->opaqueMirrored);
  // The sky last among the opaque, where it was not cleared in: only the pixels nothing covers
  // pay for it.
  if (!skyCleared) drawSkyTriangle(v.viewProj, v.eye, bg);
  glUseProgram(meshProgram_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (auto& [name, m] : meshes_) submit(*m, m->blendedMirrored);
  glFrontFace(GL_CW);
  for (auto& [name, m] : meshes_) submit(*m, m->blended);
}

namespace {
// The sky's colour in a direction: the background at the horizon, deeper overhead.
glm::vec3 skyColour(glm::vec3 dir, glm::vec3 horizon) {
  float t = std::clamp(glm::normalize(dir).y, 0.0f, 1.0f);
  return glm::mix(horizon, horizon * glm::vec3(0.62f, 0.72f, 0.86f), t * (2 - t));
}
}  // namespace

bool Renderer::clearSkyByRows(const glm::mat4& viewProj, const glm::quat& camRotation, glm::vec3 eye, glm::vec3 horizon,
                              glm::ivec2 size) {
  // A tilted camera tilts the rows of one colour: then the sky is drawn as a triangle.
  if (std::abs((camRotation * glm::vec3(1, 0, 0)).y) > 1e-3f || size.y <= 0) return false;
  glm::mat4 inv = glm::inverse(viewProj);
  auto rowColour = [&](int y) {
    glm::vec4 p = inv * glm::vec4(0, (y + 0.5f) / size.y * 2 - 1, 1, 1);
    return glm::ivec3(glm::round(skyColour(glm::vec3(p) - eye * p.w, horizon) * 255.0f));
  };
  // Runs of rows of one colour (in 8 bits, as the canvas holds it), each one scissored clear.
  glEnable(GL_SCISSOR_TEST);
  int from = 0;
  glm::ivec3 colour = rowColour(0);
  for (int y = 1; y <= size.y; ++y) {
    glm::ivec3 next = y < size.y ? rowColour(y) : glm::ivec3(-1);
    if (next == colour) continue;
    glScissor(0, from, size.x, y - from);
    glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    from = y;
    colour = next;
  }
  glDisable(GL_SCISSOR_TEST);
  return true;
}

void Renderer::drawSkyTriangle(const glm::mat4& viewProj, glm::vec3 eye, glm::vec3 horizon) {
  glUseProgram(program(skyProgram_, skyShader()));
  glm::mat4 invViewProj = glm::inverse(viewProj);
  glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(invViewProj));
  glUniform3fv(glGetUniformLocation(skyProgram_, "uEye"), 1, glm::value_ptr(eye));
  glUniform3fv(glGetUniformLocation(skyProgram_, "uHorizon"), 1, glm::value_ptr(horizon));
  glm::vec3 zenith = horizon * glm::vec3(0.62f, 0.72f, 0.86f);
  glUniform3fv(glGetUniformLocation(skyProgram_, "uZenith"), 1, glm::value_ptr(zenith));
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
}

void Renderer::advanceParticles(eng::Engine& e, float dt) {
  auto rnd = [&] {
    rng_ = rng_ * 1664525u + 1013904223u;
    return (rng_ >> 8) / 16777216.0f;
  };
  for (auto& [k, em] : emitters_) em->seen = false;
  std::vector<float>& inst = particleData_;
  inst.clear();
  auto emitFrom = [&](eng::ParticleEmitter& pe, Emitter& em) {
    if (!pe.emitting || pe.rate <= 0 || dt <= 0) return;
    em.carry += pe.rate * dt;
    glm::vec3 at = pe.object().position();
    glm::vec3 back = -pe.object().forward();
    while (em.carry >= 1 && em.particles.size() < 2000) {
      em.carry -= 1;
      // Dust kicked up and left behind: mostly upwards, spread sideways.
      glm::vec3 dir = glm::normalize(glm::vec3((rnd() - 0.5f) * 1.2f, 0.6f + rnd() * 0.8f, 0) + back * 0.6f);
      em.particles.push_back({at + glm::vec3((rnd() - 0.5f) * 0.2f, 0, (rnd() - 0.5f) * 0.2f),
                              dir * pe.speed * (0.6f + 0.8f * rnd()), 0,
                              std::max(pe.lifetime, 0.01f) * (0.7f + 0.6f * rnd()), pe.size * (0.7f + 0.6f * rnd())});
    }
    if (em.carry > 1) em.carry = 1;
  };
  e.scene().forAll<eng::ParticleEmitter>([&](eng::ParticleEmitter& pe) {
    if (!pe.enabled) return;
    auto key = std::make_pair(pe.slot(), pe.generation());
    auto& em = emitters_[key];
    if (!em) em = std::make_unique<Emitter>();
    em->seen = true;
    emitFrom(pe, *em);
    glm::vec4 col = clamped(pe.color);
    for (auto& p : em->particles) {
      p.age += dt;
      p.vel.y -= 1.5f * dt;
      p.pos += p.vel * dt;
      float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
      if (t >= 1) continue;
      inst.insert(inst.end(), {p.pos.x, p.pos.y, p.pos.z, p.size * (1 + 1.5f * t), col.r, col.g, col.b,
                               col.a * (1 - t) * std::min(1.0f, t * 8)});
    }
    em->particles.erase(std::remove_if(em->particles.begin(), em->particles.end(),
                                       [](const Emitter::Particle& p) { return p.age >= p.life; }),
                        em->particles.end());
  });
  for (auto it = emitters_.begin(); it != emitters_.end();) it = it->second->seen ? std::next(it) : emitters_.erase(it);
}

void Renderer::drawParticles(eng::Engine& e, const glm::mat4& viewProj, const glm::mat4& camWorld) {
  const std::vector<float>& inst = particleData_;
  if (inst.empty()) return;
  glUseProgram(program(particleProgram_, particleShader()));
  auto loc = [&](const char* n) { return glGetUniformLocation(particleProgram_, n); };
  glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(loc("uRight"), 1, glm::value_ptr(glm::vec3(camWorld[0])));
  glUniform3fv(loc("uUp"), 1, glm::value_ptr(glm::vec3(camWorld[1])));
  glUniform3fv(loc("uEye"), 1, glm::value_ptr(glm::vec3(camWorld[3])));
  eng::Object* camObj = e.activeCamera();
  const eng::Camera* cam = camObj->get<eng::Camera>();
  glm::vec4 bg = clamped(cam->background);
  glUniform2f(loc("uFog"), cam->fogStart, cam->fogEnd);
  glUniform3f(loc("uFogColor"), bg.r, bg.g, bg.b);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  glBufferData(GL_ARRAY_BUFFER, inst.size() * sizeof(float), inst.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(inst.size() / 8));
  stats_.particles = static_cast<int>(inst.size() / 8);
}

// --- UI

void Renderer::quad(GLuint tex, int mode, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4 uv,
                    glm::vec4 colour, glm::vec4 outline) {
  if (tex != uiTex_ || mode != uiMode_) {
    flushUI();
    uiTex_ = tex;
    uiMode_ = mode;
  }
  // a, b, c, d: bottom left, bottom right, top right, top left; uv: u0, v0 (top), u1, v1 (bottom).
  auto v = [&](glm::vec2 p, float u, float w) {
    uiVerts_.insert(uiVerts_.end(), {p.x, p.y, u, w, colour.r, colour.g, colour.b, colour.a, outline.r, outline.g,
                                     outline.b, outline.a});
  };
  v(a, uv.x, uv.w), v(b, uv.z, uv.w), v(c, uv.z, uv.y);
  v(a, uv.x, uv.w), v(c, uv.z, uv.y), v(d, uv.x, uv.y);
}

void Renderer::flushUI() {
  if (uiVerts_.empty()) return;
  GLuint p = uiMode_ == 1 ? program(textProgram_, textShader()) : uiProgram_;
  glUseProgram(p);
  glUniform2f(glGetUniformLocation(p, "uScreen"), uiScreen_.x, uiScreen_.y);
  glUniform1i(glGetUniformLocation(p, "uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, uiTex_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, uiVerts_.size() * sizeof(float), uiVerts_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVerts_.size() / kUiFloats));
  ++stats_.uiDraws;
  uiVerts_.clear();
}

glm::ivec2 Renderer::uploadedSize(const std::string& name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? glm::ivec2(0) : it->second.size;
}

GLuint Renderer::upload(eng::PictureImage& img) {
  // Premultiplied for the UI's blending, so filtered edges never darken.
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    for (int k = 0; k < 3; ++k) img.rgba[i + k] = static_cast<uint8_t>(img.rgba[i + k] * img.rgba[i + 3] / 255);
  GLuint t = greyTexture(img);
  return t ? t : makeTexture(img.width, img.height, GL_RGBA, img.rgba.data());
}

GLuint Renderer::pictureTexture(const std::string& name, glm::vec2 shown) {
  if (name.empty()) return white_;
  auto it = pictures_.find(name);
  if (it != pictures_.end()) {
    Picture& p = it->second;
    if (p.texture == white_ || shown.x <= 0) return p.texture;
    // Shown larger than it was painted for (a window made larger, a pop past its size):
    // painted again behind and drawn as it is until then.
    float wanted = paintScale(p.own, shown);
    if (wanted > p.scale) {
      eng::PictureImage img;
      if (p.asked < wanted) {
        pictureWorker_->ask(name, wanted);
        p.asked = wanted;
      } else if (pictureWorker_->painted(name) && pictureWorker_->take(name, wanted, img)) {
        glDeleteTextures(1, &p.texture);
        p.opaque = opaque(img);
        p.texture = upload(img);
        p.size = {img.width, img.height};
        p.scale = static_cast<float>(img.width) / p.own.x;
        p.asked = 0;
      }
    }
    return p.texture;
  }
  if (!pictureWorker_->ready(name)) return 0;  // on its way: drawn once it is here
  Picture p;
  p.texture = white_;
  int w = 0, h = 0;
  eng::Assets::instance().pictureSize(name, w, h);
  p.own = glm::vec2(w, h);
  eng::PictureImage img;
  if (pictureWorker_->take(name, shown.x > 0 ? paintScale(p.own, shown) : 1.0f, img)) {
    p.opaque = opaque(img);
    p.texture = upload(img);
    p.size = {img.width, img.height};
    p.scale = w > 0 ? static_cast<float>(img.width) / static_cast<float>(w) : 1.0f;
  }
  pictures_[name] = p;
  return p.texture;
}

const Renderer::Glyph* Renderer::glyph(uint32_t cp, bool bold) {
  uint64_t key = (static_cast<uint64_t>(bold) << 32) | cp;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second.get();
  const eng::Font& f = eng::systemFont(bold);
  auto g = std::make_unique<Glyph>();
  g->advance = f.advance(cp, kGlyphPx);
  int w = 0, h = 0, x0 = 0, y0 = 0;
  std::vector<uint8_t> bmp = f.sdf(cp, kGlyphPx, kGlyphPad, w, h, x0, y0);
  if (w > 0 && h > 0) {
    if (atlasX_ + w > kAtlasSize) atlasX_ = 0, atlasY_ += atlasRow_ + 1, atlasRow_ = 0;
    if (atlasY_ + h > kAtlasSize) {
      // Full: start the atlas again; this frame's earlier glyphs may show wrong once.
      glyphs_.clear();
      atlasX_ = atlasY_ = atlasRow_ = 0;
    }
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, atlasX_, atlasY_, w, h, GL_RED, GL_UNSIGNED_BYTE, bmp.data());
    g->u0 = static_cast<float>(atlasX_) / kAtlasSize;
    g->v0 = static_cast<float>(atlasY_) / kAtlasSize;
    g->u1 = static_cast<float>(atlasX_ + w) / kAtlasSize;
    g->v1 = static_cast<float>(atlasY_ + h) / kAtlasSize;
    g->x0 = static_cast<float>(x0);
    g->y0 = static_cast<float>(y0);
    g->w = static_cast<float>(w);
    g->h = static_cast<float>(h);
    atlasX_ += w + 1;
    atlasRow_ = std::max(atlasRow_, h);
  } else {
    g->w = g->h = 0;
  }
  Glyph* raw = g.get();
  glyphs_[key] = std::move(g);
  return raw;
}

void Renderer::text(const std::vector<uint32_t>& cps, bool bold, float px, glm::vec2 pen, glm::vec4 colour,
                    glm::vec4 outline, glm::vec2 pivot, float angle) {
  const eng::Font& f = eng::systemFont(bold);
  float k = px / kGlyphPx;
  float cs = std::cos(angle), sn = std::sin(angle);
  for (size_t i = 0; i < cps.size(); ++i) {
    const Glyph* g = glyph(cps[i], bold);
    if (g->w > 0) {
      float x0 = pen.x + g->x0 * k, x1 = x0 + g->w * k;
      float y1 = pen.y - g->y0 * k, y0 = y1 - g->h * k;  // the glyph's box is y down from the baseline
      quad(atlas_, 1, rotateAbout({x0, y0}, pivot, cs, sn), rotateAbout({x1, y0}, pivot, cs, sn),
           rotateAbout({x1, y1}, pivot, cs, sn), rotateAbout({x0, y1}, pivot, cs, sn), {g->u0, g->v0, g->u1, g->v1},
           colour, outline);
    }
    pen.x += g->advance * k + (i + 1 < cps.size() ? f.kern(cps[i], cps[i + 1], px) : 0);
  }
}

void Renderer::drawTextBlock(eng::Engine& e, const eng::Object& o, const eng::Text& t, glm::vec4 colour,
                             glm::vec2 pivot, float angle) {
  if (!eng::systemFont(t.bold).loaded() || t.text.empty()) return;
  const eng::TextLayout& layout = textLayout(e, o, t);
  if (layout.px <= 0.5f) return;
  glm::vec4 outline = clamped(t.outline);
  for (const eng::TextLine& line : layout.lines)
    text(line.text, t.bold, layout.px, line.pen, colour, outline, pivot, angle);
}

const eng::TextLayout& Renderer::textLayout(eng::Engine& e, const eng::Object& o, const eng::Text& t) {
  eng::LabelMetrics m = eng::labelMetrics(e, o, t);
  TextLayoutEntry& entry = textLayouts_[(static_cast<uint64_t>(t.slot()) << 32) | t.generation()];
  entry.drawnAt = uiFrame_;
  if (!entry.laidOut || !(entry.metrics == m) || entry.bold != t.bold || entry.text != t.text ||
      entry.align != t.align) {
    entry.laidOut = true;
    entry.metrics = m;
    entry.bold = t.bold;
    entry.text = t.text;
    entry.align = t.align;
    entry.layout = eng::layoutText(eng::systemFont(t.bold), t.text, m.px, m.minPx, m.box, t.align);
  }
  return entry.layout;
}

void Renderer::forgetUndrawnTexts() {
  for (auto it = textLayouts_.begin(); it != textLayouts_.end();)
    it = it->second.drawnAt == uiFrame_ ? std::next(it) : textLayouts_.erase(it);
  ++uiFrame_;
}

// A quad with a picture on it: its corners go through the view to the screen and the picture
// is drawn there with the UI's batch, over the 3D view and under the UI. Pictured quads are
// displays that face the camera, so neither depth nor perspective across them matters.
void Renderer::picture3D(const std::string& name, glm::vec4 colour, const glm::mat4& clip, glm::ivec2 size) {
  PicturedQuad q{&name, colour, {}};
  const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    glm::vec4 p = clip * glm::vec4(corners[i], 0, 1);
    if (p.w <= 0.001f) return;  // behind the camera
    q.screen[i] = (glm::vec2(p) / p.w * 0.5f + 0.5f) * glm::vec2(size);
  }
  pictured_.push_back(q);
}

const eng::Object* Renderer::coverOf(eng::Engine& e, glm::ivec2 size) {
  const std::vector<eng::Object*>& order = eng::uiDrawOrder(e.scene());
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const eng::Object& o = **it;
    const eng::Graphic* g = o.get<eng::Graphic>();
    if (!g || !g->enabled || g->color.a < 1) continue;
    const std::string* name = nullptr;
    if (const auto* im = dynamic_cast<const eng::Image*>(g)) name = &im->sprite;
    if (const auto* raw = dynamic_cast<const eng::RawImage*>(g)) name = &raw->texture.name;
    if (!name) continue;
    eng::ScreenRect r = e.rectOf(o);
    if (r.min.x > 0 || r.min.y > 0 || r.max.x < size.x || r.max.y < size.y) continue;
    if (eng::quatToEuler(o.localRotation()).z != 0) continue;
    if (name->empty()) return &o;  // a plain rectangle
    // Drawn this frame whether or not it covers: its picture is wanted now anyway.
    if (pictureTexture(*name, r.max - r.min) && pictures_[*name].opaque) return &o;
  }
  return nullptr;
}

void Renderer::drawUI(eng::Engine& e, glm::ivec2 size, const eng::Object* cover) {
  uiScreen_ = glm::vec2(size);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const PicturedQuad& q : pictured_)
    if (GLuint tex = pictureTexture(*q.picture, glm::vec2(0)))
      quad(tex, 0, q.screen[0], q.screen[1], q.screen[2], q.screen[3], {0, 0, 1, 1}, q.colour);
  pictured_.clear();
  // A hit: red at the edges, over the view and under the screen's own pictures and texts.
  if (float a = feel_.edgeGlow(); a > 0 && !cover) {
    glm::vec2 s(size);
    quad(edgeGlow_, 0, {0, 0}, {s.x, 0}, s, {0, s.y}, {0, 0, 1, 1}, {0.9f, 0.05f, 0.04f, a});
  }
  for (eng::Object* o : eng::uiDrawOrder(e.scene())) {
    if (cover) {
      if (o != cover) continue;  // hidden under it
      cover = nullptr;
    }
    const eng::Graphic* g = o->get<eng::Graphic>();
    if (!g || !g->enabled) continue;
    glm::vec4 col = clamped(g->color);
    if (const auto* b = o->get<eng::Button>(); b && b->enabled) {
      // Buttons answer the pointer: lighter under it, darker while pressed, dim when off.
      if (!b->interactable)
        col *= glm::vec4(0.78f, 0.78f, 0.78f, 1);
      else if (b->pressed)
        col *= glm::vec4(0.75f, 0.75f, 0.75f, 1);
      else if (b->hovered)
        col = glm::vec4(glm::mix(glm::vec3(col), glm::vec3(1), 0.25f), col.a);
    }
    if (col.a <= 0) continue;
    eng::ScreenRect r = e.rectOf(*o);
    const auto* rect = o->get<eng::UIRect>();
    glm::vec2 pivot = r.min + (r.max - r.min) * rect->pivot;
    float angle = glm::radians(eng::quatToEuler(o->localRotation()).z);
    float cs = std::cos(angle), sn = std::sin(angle);
    if (const auto* t = dynamic_cast<const eng::Text*>(g)) {
      drawTextBlock(e, *o, *t, col, pivot, angle);
      continue;
    }
    static const std::string kPlain;
    const std::string* name = &kPlain;
    if (const auto* im = dynamic_cast<const eng::Image*>(g)) name = &im->sprite;
    if (const auto* raw = dynamic_cast<const eng::RawImage*>(g)) name = &raw->texture.name;
    GLuint tex = pictureTexture(*name, r.max - r.min);
    if (!tex) continue;
    quad(tex, 0, rotateAbout(r.min, pivot, cs, sn), rotateAbout({r.max.x, r.min.y}, pivot, cs, sn),
         rotateAbout(r.max, pivot, cs, sn), rotateAbout({r.min.x, r.max.y}, pivot, cs, sn), {0, 0, 1, 1}, col);
  }
  flushUI();
  forgetUndrawnTexts();
}

void Renderer::drawAdvert(eng::Engine& e, glm::ivec2 size) {
  glm::vec2 s(size);
  glm::vec4 panel(0.07f, 0.07f, 0.10f, 0.96f);
  quad(white_, 0, {0, 0}, {s.x, 0}, s, {0, s.y}, {0, 0, 1, 1}, panel);
  auto picture = [&](const std::string& name, const eng::ScreenRect& r) {
    if (name.empty()) return;
    if (GLuint tex = pictureTexture(name, r.max - r.min))
      quad(tex, 0, r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}, {0, 0, 1, 1}, {1, 1, 1, 1});
  };
  picture(e.advertPictures().card, {{s.x * 0.2f, s.y * 0.25f}, {s.x * 0.8f, s.y * 0.75f}});
  picture(e.advertPictures().close, e.advertCloseRect());
  flushUI();
}

}  // namespace gfx
