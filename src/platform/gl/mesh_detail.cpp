#include "platform/gl/mesh_detail.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <tuple>

namespace gfx {

namespace {
// Below this a mesh is drawn as made: a box, a cylinder or a cone has little to give.
constexpr size_t kFewTriangles = 100;
// On-screen radii (pixels) below which the coarser levels are used.
constexpr float kLevel1Px = 40.0f, kLevel2Px = 14.0f;
}  // namespace

eng::MeshData coarser(const eng::MeshData& m, int cells) {
  size_t nv = m.vertices.size() / 6;
  if (nv == 0 || cells <= 0) return m;
  auto pos = [&](size_t i) { return glm::vec3(m.vertices[i * 6], m.vertices[i * 6 + 1], m.vertices[i * 6 + 2]); };
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (size_t i = 0; i < nv; ++i) lo = glm::min(lo, pos(i)), hi = glm::max(hi, pos(i));
  // As many cells along every axis, so a thin shape (a capsule, a pole) keeps its width.
  glm::vec3 side = glm::max(hi - lo, glm::vec3(1e-6f)) / static_cast<float>(cells);
  // Cell of each vertex, then each cell's mean.
  std::map<std::tuple<int, int, int>, std::vector<uint32_t>> byCell;
  for (size_t i = 0; i < nv; ++i) {
    glm::vec3 k = glm::min(glm::floor((pos(i) - lo) / side), glm::vec3(static_cast<float>(cells - 1)));
    auto& list = byCell[{static_cast<int>(k.x), static_cast<int>(k.y), static_cast<int>(k.z)}];
    list.push_back(static_cast<uint32_t>(i));
  }
  eng::MeshData out;
  std::vector<uint32_t> remap(nv);
  for (auto& [key, list] : byCell) {
    glm::vec3 mean(0);
    for (uint32_t i : list) mean += pos(i);
    mean /= static_cast<float>(list.size());
    uint32_t best = list.front();
    for (uint32_t i : list)
      if (glm::length(pos(i) - mean) < glm::length(pos(best) - mean)) best = i;
    uint32_t v = static_cast<uint32_t>(out.vertices.size() / 6);
    out.vertices.insert(out.vertices.end(), m.vertices.begin() + best * 6, m.vertices.begin() + best * 6 + 6);
    for (uint32_t i : list) remap[i] = v;
  }
  std::set<std::array<uint32_t, 3>> seen;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t a = remap[m.indices[t]], b = remap[m.indices[t + 1]], c = remap[m.indices[t + 2]];
    if (a == b || b == c || a == c) continue;
    // The same triangle met again (in any rotation) is drawn once.
    std::array<uint32_t, 3> k = {a, b, c};
    std::rotate(k.begin(), std::min_element(k.begin(), k.end()), k.end());
    if (!seen.insert(k).second) continue;
    // A triangle that folded over as its corners moved is turned back to face the way its
    // normals point, the winding the renderer's back-face culling keeps.
    auto at = [&](uint32_t i, int o) {
      return glm::vec3(out.vertices[i * 6 + o], out.vertices[i * 6 + o + 1], out.vertices[i * 6 + o + 2]);
    };
    glm::vec3 facing = glm::cross(at(b, 0) - at(a, 0), at(c, 0) - at(a, 0));
    if (glm::dot(facing, at(a, 3) + at(b, 3) + at(c, 3)) < 0) std::swap(b, c);
    out.indices.insert(out.indices.end(), {a, b, c});
  }
  return out;
}

int meshLevel(float radiusPx, size_t triangles) {
  if (triangles < kFewTriangles) return 0;
  if (radiusPx < kLevel2Px) return 2;
  if (radiusPx < kLevel1Px) return 1;
  return 0;
}

}  // namespace gfx
