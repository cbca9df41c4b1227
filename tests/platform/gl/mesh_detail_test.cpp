// Coarser meshes for shapes that cover few pixels: fewer triangles, the same size and the
// same facing, and only for small shapes of many triangles.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "art/art.hpp"
#include "platform/gl/mesh_detail.hpp"

namespace {

struct Extent {
  glm::vec3 lo{1e9f}, hi{-1e9f};
};

Extent extentOf(const eng::MeshData& m) {
  Extent e;
  for (size_t i = 0; i + 5 < m.vertices.size(); i += 6) {
    glm::vec3 p(m.vertices[i], m.vertices[i + 1], m.vertices[i + 2]);
    e.lo = glm::min(e.lo, p), e.hi = glm::max(e.hi, p);
  }
  return e;
}

TEST(MeshDetail, CoarserLevelsKeepTheShapesSizeAndFacingWithFarFewerTriangles) {
  art::registerAll();
  for (const char* name : {"sphere", "capsule", "wheel", "snake", "hole"}) {
    eng::MeshData full;
    ASSERT_TRUE(eng::Assets::instance().makeMesh(name, full)) << name;
    Extent whole = extentOf(full);
    size_t full3 = full.indices.size() / 3, before = full3;
    for (int level = 1; level < gfx::kMeshLevels; ++level) {
      eng::MeshData m = gfx::coarser(full, gfx::kLevelCells[level]);
      size_t tris = m.indices.size() / 3;
      ASSERT_GT(tris, 0u) << name << " level " << level;
      EXPECT_LT(tris, before) << name << " level " << level << " is no coarser than the one before";
      EXPECT_LE(tris * 10, full3 * 6) << name << " level " << level << " keeps more than 60% of the triangles";
      before = tris;
      Extent e = extentOf(m);
      for (int k = 0; k < 3; ++k) {
        float span = whole.hi[k] - whole.lo[k], got = e.hi[k] - e.lo[k];
        EXPECT_GE(e.lo[k], whole.lo[k] - 1e-5f) << name << " grows on axis " << k;
        EXPECT_LE(e.hi[k], whole.hi[k] + 1e-5f) << name << " grows on axis " << k;
        EXPECT_GE(got, 0.8f * span) << name << " level " << level << " shrinks on axis " << k;
      }
      // Every triangle still faces the way its vertices' normals point (the renderer culls
      // back faces), and no index runs past the vertices.
      size_t nv = m.vertices.size() / 6;
      for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        auto pos = [&](uint32_t i) {
          return glm::vec3(m.vertices[i * 6], m.vertices[i * 6 + 1], m.vertices[i * 6 + 2]);
        };
        auto nor = [&](uint32_t i) {
          return glm::vec3(m.vertices[i * 6 + 3], m.vertices[i * 6 + 4], m.vertices[i * 6 + 5]);
        };
        uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        ASSERT_LT(std::max({a, b, c}), nv) << name;
        glm::vec3 g = glm::cross(pos(b) - pos(a), pos(c) - pos(a));
        if (glm::length(g) < 1e-6f) continue;
        EXPECT_GE(glm::dot(g, nor(a) + nor(b) + nor(c)), 0.0f) << name << " level " << level << " triangle " << t / 3;
      }
    }
  }
}

TEST(MeshDetail, OnlySmallShapesOfManyTrianglesGetCoarser) {
  struct Case {
    float radiusPx;
    size_t triangles;
    int level;
  } cases[] = {
      {300, 320, 0},   {40, 320, 0}, {39, 320, 1}, {14, 320, 1},
      {13.9f, 320, 2}, {1, 320, 2},  {1, 72, 0},  // a cylinder: too few triangles to be worth a level
      {1, 12, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gfx::meshLevel(c.radiusPx, c.triangles), c.level) << c.radiusPx << " px, " << c.triangles << " triangles";
}

}  // namespace
