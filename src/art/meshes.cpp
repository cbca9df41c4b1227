#include "art/meshes.hpp"

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace art {

using eng::MeshData;

namespace {

constexpr float kPi = glm::pi<float>();

class Builder {
 public:
  explicit Builder(MeshData& m) : m_(m) {}
  uint32_t vertex(glm::vec3 p, glm::vec3 n) {
    n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
    m_.vertices.insert(m_.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    return static_cast<uint32_t>(m_.vertices.size() / 6 - 1);
  }
  void tri(uint32_t a, uint32_t b, uint32_t c) { m_.indices.insert(m_.indices.end(), {a, b, c}); }
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { tri(a, b, c), tri(a, c, d); }
  // A flat face of four corners with one normal.
  void face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    quad(vertex(a, n), vertex(b, n), vertex(c, n), vertex(d, n));
  }
  void flatTri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n) { tri(vertex(a, n), vertex(b, n), vertex(c, n)); }

  // A surface of revolution about y through the profile points (radius, y), with normals from
  // the profile's slope; closed with flat caps where the profile does not reach the axis.
  void lathe(const std::vector<glm::vec2>& profile, int segments, bool caps, glm::vec3 offset = glm::vec3(0)) {
    size_t rows = profile.size();
    uint32_t base = static_cast<uint32_t>(m_.vertices.size() / 6);
    for (size_t i = 0; i < rows; ++i) {
      glm::vec2 prev = profile[i > 0 ? i - 1 : i], next = profile[i + 1 < rows ? i + 1 : i];
      glm::vec2 tangent = next - prev;
      glm::vec2 n2(tangent.y, -tangent.x);  // outward for a profile going up
      for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        glm::vec3 dir(std::cos(a), 0, std::sin(a));
        vertex(offset + glm::vec3(dir.x * profile[i].x, profile[i].y, dir.z * profile[i].x),
               glm::vec3(dir.x * n2.x, n2.y, dir.z * n2.x));
      }
    }
    for (size_t i = 0; i + 1 < rows; ++i)
      for (int s = 0; s < segments; ++s) {
        uint32_t a = base + static_cast<uint32_t>(i * (segments + 1) + s);
        uint32_t b = a + 1, c = a + segments + 1, d = c + 1;
        quad(a, c, d, b);
      }
    if (!caps) return;
    for (int end = 0; end < 2; ++end) {
      glm::vec2 p = end == 0 ? profile.front() : profile.back();
      if (p.x <= 1e-4f) continue;
      glm::vec3 n(0, end == 0 ? -1.0f : 1.0f, 0);
      uint32_t centre = vertex(offset + glm::vec3(0, p.y, 0), n);
      uint32_t first = static_cast<uint32_t>(m_.vertices.size() / 6);
      for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        vertex(offset + glm::vec3(std::cos(a) * p.x, p.y, std::sin(a) * p.x), n);
      }
      for (int s = 0; s < segments; ++s) tri(centre, first + s, first + s + 1);
    }
  }

  // Makes every triangle face the way its vertex normals point, so the whole library shares
  // one winding whatever order the shapes above listed their corners in.
  void orient() {
    auto pos = [&](uint32_t i) {
      return glm::vec3(m_.vertices[i * 6], m_.vertices[i * 6 + 1], m_.vertices[i * 6 + 2]);
    };
    auto nor = [&](uint32_t i) {
      return glm::vec3(m_.vertices[i * 6 + 3], m_.vertices[i * 6 + 4], m_.vertices[i * 6 + 5]);
    };
    for (size_t t = 0; t + 2 < m_.indices.size(); t += 3) {
      uint32_t a = m_.indices[t], b = m_.indices[t + 1], c = m_.indices[t + 2];
      glm::vec3 g = glm::cross(pos(b) - pos(a), pos(c) - pos(a));
      if (glm::dot(g, nor(a) + nor(b) + nor(c)) < 0) std::swap(m_.indices[t + 1], m_.indices[t + 2]);
    }
  }

 private:
  MeshData& m_;
};

void box(Builder& b, glm::vec3 lo, glm::vec3 hi) {
  b.face({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 0, 1});
  b.face({hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {0, 0, -1});
  b.face({hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {1, 0, 0});
  b.face({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {-1, 0, 0});
  b.face({lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 1, 0});
  b.face({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {0, -1, 0});
}

std::vector<glm::vec2> sphereProfile(float r, float y0, int rings, float from = -0.5f, float to = 0.5f) {
  std::vector<glm::vec2> p;
  for (int i = 0; i <= rings; ++i) {
    float a = kPi * (from + (to - from) * i / rings);
    p.push_back({r * std::cos(a), y0 + r * std::sin(a)});
  }
  return p;
}

// A ring tube about the x axis (a tyre): major radius R, minor radius r.
void torusX(Builder& b, float R, float r, int major, int minor) {
  std::vector<uint32_t> idx;
  for (int i = 0; i <= major; ++i) {
    float a = 2 * kPi * i / major;
    glm::vec3 c(0, std::cos(a) * R, std::sin(a) * R);
    glm::vec3 out(0, std::cos(a), std::sin(a));
    for (int j = 0; j <= minor; ++j) {
      float t = 2 * kPi * j / minor;
      glm::vec3 n = out * std::cos(t) + glm::vec3(std::sin(t), 0, 0);
      idx.push_back(b.vertex(c + n * r, n));
    }
  }
  for (int i = 0; i < major; ++i)
    for (int j = 0; j < minor; ++j) {
      uint32_t a = idx[i * (minor + 1) + j], c = idx[(i + 1) * (minor + 1) + j];
      b.quad(a, c, c + 1, a + 1);
    }
}

// A disc in the plane x = const, facing along +x or -x.
void discX(Builder& b, float x, float radius, int segments, float facing) {
  glm::vec3 n(facing, 0, 0);
  uint32_t centre = b.vertex({x, 0, 0}, n);
  uint32_t first = centre + 1;
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * s / segments;
    b.vertex({x, std::cos(a) * radius, std::sin(a) * radius}, n);
  }
  for (int s = 0; s < segments; ++s) b.tri(centre, first + s, first + s + 1);
}

// A tube along a path of centres with radii, normals pointing away from the path.
void tube(Builder& b, const std::vector<glm::vec3>& centres, const std::vector<float>& radii, int segments) {
  std::vector<uint32_t> rows;
  for (size_t i = 0; i < centres.size(); ++i) {
    glm::vec3 along = centres[std::min(i + 1, centres.size() - 1)] - centres[i > 0 ? i - 1 : 0];
    along = glm::normalize(along);
    glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), along));
    glm::vec3 up = glm::cross(along, side);
    rows.push_back(static_cast<uint32_t>(0));
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * s / segments;
      glm::vec3 n = side * std::cos(a) + up * std::sin(a);
      uint32_t v = b.vertex(centres[i] + n * radii[i], n);
      if (s == 0) rows.back() = v;
    }
  }
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = rows[i] + s, c = rows[i + 1] + s;
      b.quad(a, c, c + 1, a + 1);
    }
}

// Builds the named shape; false (and a box) for a name it does not know.
bool buildMesh(const std::string& name, MeshData& out) {
  out = {};
  Builder b(out);
  bool known = true;
  if (name == "plane") {
    b.face({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  } else if (name == "disc") {
    // Flat on the ground, facing up: a shadow or a manhole under a translucent colour.
    uint32_t centre = b.vertex({0, 0, 0}, {0, 1, 0});
    for (int s = 0; s <= 24; ++s) {
      float a = 2 * kPi * s / 24;
      b.vertex({0.5f * std::cos(a), 0, 0.5f * std::sin(a)}, {0, 1, 0});
    }
    for (uint32_t s = 0; s < 24; ++s) b.tri(centre, centre + 1 + s, centre + 2 + s);
  } else if (name == "quad") {
    b.face({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
  } else if (name == "sphere") {
    b.lathe(sphereProfile(0.5f, 0, 10), 16, false);
  } else if (name == "cylinder") {
    b.lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, 18, true);
    // Hard edges: the side's normals are horizontal, which the two-row profile gives.
  } else if (name == "capsule") {
    auto p = sphereProfile(0.5f, -0.5f, 5, -0.5f, 0.0f);
    auto top = sphereProfile(0.5f, 0.5f, 5, 0.0f, 0.5f);
    p.insert(p.end(), top.begin(), top.end());
    b.lathe(p, 16, false);
  } else if (name == "cone") {
    b.lathe({{0.5f, -0.5f}, {0.0f, 0.5f}}, 20, true);
  } else if (name == "wedge") {
    glm::vec3 slope = glm::normalize(glm::vec3(0, 1, 1));
    b.face({-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, slope);
    b.face({-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0, 0, -1});
    b.face({-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, {0, -1, 0});
    b.flatTri({0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {1, 0, 0});
    b.flatTri({-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {-1, 0, 0});
  } else if (name == "roof") {
    glm::vec3 front = glm::normalize(glm::vec3(0, 1, 1)), back = glm::normalize(glm::vec3(0, 1, -1));
    b.face({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, front);
    b.face({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, back);
    b.flatTri({0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}, {1, 0, 0});
    b.flatTri({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {-0.5f, 0.5f, 0}, {-1, 0, 0});
    b.face({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, -1, 0});
  } else if (name == "wheel") {
    torusX(b, 0.35f, 0.15f, 24, 10);
    discX(b, 0.12f, 0.36f, 16, 1);
    discX(b, -0.12f, 0.36f, 16, -1);
  } else if (name == "hole") {
    // A sunken bowl under a thin rim, so that it reads as a pit from a low camera.
    b.lathe({{0.5f, 0.02f}, {0.45f, 0.03f}, {0.42f, -0.05f}, {0.30f, -0.25f}, {0.0f, -0.3f}}, 24, false);
  } else if (name == "snake") {
    // Straight so that segments laid in a row join up; rounded shut at both ends and a
    // little fuller towards the head end (+z).
    std::vector<glm::vec3> c;
    std::vector<float> r;
    for (int i = 0; i <= 16; ++i) {
      float t = i / 16.0f;
      float end = std::sqrt(std::max(0.0f, 1 - std::pow(2 * t - 1, 8.0f)));
      c.push_back({0, 0, -0.5f + t});
      r.push_back((0.21f + 0.04f * t * t) * end);
    }
    tube(b, c, r, 14);
  } else {
    known = name == "box";
    box(b, glm::vec3(-0.5f), glm::vec3(0.5f));
  }
  b.orient();
  return known;
}

}  // namespace

void registerMeshes(eng::Assets& a) {
  for (const char* name : {"box", "plane", "disc", "quad", "sphere", "cylinder", "capsule", "cone", "wedge", "wheel",
                           "hole", "snake", "roof"})
    a.addMesh(name, [n = std::string(name)] {
      MeshData m;
      buildMesh(n, m);
      return m;
    });
}

}  // namespace art
