// Nothing that hangs over the lanes (a gantry's sign, a banner, a footbridge, wires) comes
// between the camera and the runner: its underside clears the camera even at the top of a
// jump, when the camera, which follows the runner, is highest. (A sofa's launch throws the
// runner far higher than anything in the street; it is left out.)

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "content/level_play.hpp"
#include "platform/core/assets.hpp"
#include "runner/player.hpp"
#include "state/catalogue.hpp"
#include "track/instanciarPLANO.hpp"

namespace {

constexpr float kHead = 1.9f;       // above the runner's head: what hangs lower is met on foot
constexpr float kHalfBody = 0.6f;   // the runner's half width and a little
constexpr float kClearance = 0.3f;  // under what hangs, over the camera at its highest
constexpr float kSample = 0.2f;     // points on each face at most this far apart

// What stands in the lanes on purpose: obstacles, signs, items, sofas, birds, and the walls
// and holes that the runner's contacts know by name.
const std::set<std::string> kMetOnPurpose = {"obstaculoALTO", "obstaculoBAIXO", "placaAÇAÍ", "manga", "urubo", "Sofa"};
const std::set<std::string> kStopsTheRun = {"parede", "buraco"};

struct Scan {
  float minX, maxX, low, high;  // the corridor over the lanes, and the band the sightline crosses
  std::map<std::string, eng::MeshData> meshes;
  std::vector<std::string> found;

  bool onPurpose(const eng::Object& o) const {
    if (kStopsTheRun.count(o.name)) return true;
    for (auto& c : o.components())
      if (kMetOnPurpose.count(c->typeName())) return true;
    return false;
  }
  const eng::MeshData& mesh(const std::string& name) {
    auto it = meshes.find(name);
    if (it == meshes.end()) {
      it = meshes.emplace(name, eng::MeshData{}).first;
      eng::Assets::instance().makeMesh(name, it->second);
    }
    return it->second;
  }
  // Calls f with points spread over the faces of the object's own mesh, in world space.
  void points(eng::Object& o, const std::function<void(glm::vec3)>& f) {
    auto* mr = o.get<eng::MeshRenderer>();
    if (!mr || !mr->enabled || mr->color.a <= 0) return;
    const eng::MeshData& d = mesh(mr->mesh);
    glm::mat4 w = o.worldMatrix();
    auto vertex = [&](uint32_t i) {
      return glm::vec3(w * glm::vec4(d.vertices[6 * i], d.vertices[6 * i + 1], d.vertices[6 * i + 2], 1));
    };
    for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
      glm::vec3 a = vertex(d.indices[t]), b = vertex(d.indices[t + 1]), c = vertex(d.indices[t + 2]);
      float edge = std::max({glm::length(b - a), glm::length(c - b), glm::length(a - c)});
      int n = std::max(1, static_cast<int>(std::ceil(edge / kSample)));
      for (int i = 0; i <= n; ++i)
        for (int j = 0; i + j <= n; ++j) f(a + (b - a) * (float(i) / n) + (c - a) * (float(j) / n));
    }
  }
  bool inCorridor(glm::vec3 p) const { return p.x > minX && p.x < maxX; }
  // Some part of the object's subtree stands on the ground within the corridor: a bus, a
  // stall, a wall; what is on top of it does not hang.
  bool standsInLanes(eng::Object& o) {
    bool stands = false;
    std::function<void(eng::Object&)> go = [&](eng::Object& x) {
      if (stands || !x.activeSelf()) return;
      points(x, [&](glm::vec3 p) { stands = stands || (inCorridor(p) && p.y < 0.5f); });
      for (auto& h : x.children())
        if (eng::Object* k = h.get()) go(*k);
    };
    go(o);
    return stands;
  }
  void visit(eng::Object& o, const std::string& segment) {
    if (!o.activeSelf() || onPurpose(o)) return;
    bool hangs = false;
    points(o, [&](glm::vec3 p) { hangs = hangs || (inCorridor(p) && p.y > low && p.y < high); });
    if (hangs && !(o.parent() && standsInLanes(*o.parent()))) found.push_back(segment + ": " + o.path());
    for (auto& h : o.children())
      if (eng::Object* k = h.get()) visit(*k, segment);
  }
};

struct Level {
  std::filesystem::path dir;
  std::unique_ptr<game::Session> session;
  explicit Level(const std::string& scene) {
    state::resetAll();
    dir = testing_support::tempDir("sightline-" + scene);
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.sets = {{"personagem", "1"}};
    session = std::make_unique<game::Session>(o);
    session->start(scene);
  }
  ~Level() {
    session.reset();
    std::filesystem::remove_all(dir);
  }
  eng::Engine& e() { return session->engine(); }
};

// The camera's height over the runner, and how high a jump lifts the runner, as the first
// level plays them.
float highestCamera() {
  Level lv("fase01_1");
  eng::Engine& e = lv.e();
  eng::Object* cam = e.scene().findPath("camera/Main Camera");
  eng::Object* runner = e.scene().findPath("jogador");
  float over = cam->localPosition().y, peak = 0;
  for (int f = 0; f < 160; ++f) {
    if (f == 70) e.input().queueKeyDown("space");
    if (f == 71) e.input().queueKeyUp("space");
    e.frame(content_test::kDt);
    peak = std::max(peak, runner->position().y);
  }
  EXPECT_GT(peak, 1.5f) << "the jump was made";
  EXPECT_LT(peak, 3.0f);
  return over + peak;
}

TEST(Sightline, NothingHangsBetweenTheCameraAndTheRunnerInAnyLevel) {
  const float high = highestCamera() + kClearance;
  for (int number = 1; number <= catalogue::kLevels; ++number) {
    Level lv(catalogue::levelScene(number, 1));
    eng::Scene& s = lv.e().scene();
    SCOPED_TRACE(s.name());
    auto* brain = s.findPath("jogador")->get<runner::player>();
    Scan scan;
    scan.minX = 1e9f, scan.maxX = -1e9f;
    for (size_t lane = 1; lane <= (brain->tipo_FASE_3corredores ? 3u : 2u); ++lane) {
      float x = brain->pontos[lane]->position().x;
      scan.minX = std::min(scan.minX, x - kHalfBody);
      scan.maxX = std::max(scan.maxX, x + kHalfBody);
    }
    scan.low = kHead;
    scan.high = high;
    scan.visit(*s.findPath("rua_inicial"), "the runway");
    auto* spawner = s.findPath("pista")->get<track::instanciarPLANO>();
    // The closing segment is laid only in the last level's finale.
    bool last = number == catalogue::kLevels;
    for (size_t k = 0; k < spawner->obstaculo.size(); ++k) {
      if (k == track::instanciarPLANO::kClosing && !last) continue;
      eng::Object* copy = s.instantiate(spawner->obstaculo[k], {0, 0, 0}, glm::quat(0, 0, 0, 0));
      scan.visit(*copy, "segment " + std::to_string(k));
      s.destroy(copy);
      s.flushDestroys();
    }
    for (const std::string& f : scan.found)
      ADD_FAILURE() << s.name() << ", " << f << " hangs below " << high << " over the lanes";
  }
}

}  // namespace
