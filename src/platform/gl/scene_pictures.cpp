#include "platform/gl/scene_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "platform/core/assets.hpp"
#include "platform/core/registry.hpp"

namespace gfx {

namespace {

// Every picture name the component's fields hold, whatever their kind.
template <class F>
void fieldPictures(eng::Component& c, F&& add) {
  const eng::ClassInfo* info = eng::Registry::instance().find(c.typeName());
  if (!info) return;
  for (const eng::FieldInfo& f : info->fields) {
    if (!(f.names & static_cast<uint8_t>(eng::AssetKind::Picture))) continue;
    void* p = f.ptr(c);
    switch (f.kind) {
      case eng::FieldKind::String:
        add(*static_cast<const std::string*>(p));
        break;
      case eng::FieldKind::StringList:
        for (const std::string& s : *static_cast<const std::vector<std::string>*>(p)) add(s);
        break;
      case eng::FieldKind::Texture:
        add(static_cast<const eng::Texture*>(p)->name);
        break;
      case eng::FieldKind::TextureList:
        for (const eng::Texture& t : *static_cast<const std::vector<eng::Texture>*>(p)) add(t.name);
        break;
      case eng::FieldKind::Material:
        add(static_cast<const eng::Material*>(p)->picture.name);
        break;
      default:
        break;
    }
  }
}

}  // namespace

std::vector<std::string> scenePictures(eng::Engine& e) {
  std::vector<std::string> out;
  if (!e.hasScene()) return out;
  std::set<std::string> seen;
  auto add = [&](const std::string& n) {
    if (!n.empty() && seen.insert(n).second) out.push_back(n);
  };
  // What the first frame draws, from the top down: the UI, then the 3D view's pictured quads
  // under it. A cover over the whole screen (a level's first frame) hides what is under it,
  // which that frame then does not draw: what is on top is wanted first.
  const std::vector<eng::Object*>& order = eng::uiDrawOrder(e.scene());
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const eng::Graphic* g = (*it)->get<eng::Graphic>();
    if (!g || !g->enabled || g->color.a <= 0) continue;
    if (const auto* im = dynamic_cast<const eng::Image*>(g)) add(im->sprite);
    if (const auto* raw = dynamic_cast<const eng::RawImage*>(g)) add(raw->texture.name);
  }
  for (auto& o : e.scene().objects())
    if (o->activeInHierarchy())
      if (auto* mr = o->get<eng::MeshRenderer>(); mr && mr->enabled) add(mr->picture.name);
  // Then whatever the rest of the scene names.
  std::function<void(eng::Object&)> visit = [&](eng::Object& o) {
    for (auto& c : o.components()) fieldPictures(*c, add);
    for (auto& h : o.children())
      if (eng::Object* k = h.get()) visit(*k);
  };
  for (auto& o : e.scene().objects())
    if (!o->parent()) visit(*o);
  for (auto& o : e.scene().templates())
    if (!o->parent()) visit(*o);
  return out;
}

float paintScale(glm::vec2 own, glm::vec2 shown) {
  constexpr float kSteps = 16;
  if (own.x <= 0 || own.y <= 0) return 1;
  float s = std::max(shown.x / own.x, shown.y / own.y);
  // A hair under a step (the float rounding of a size that fits exactly) stays on it.
  return std::clamp(std::ceil(s * kSteps - 1e-3f) / kSteps, 1 / kSteps, 1.0f);
}

std::vector<PictureWorker::Wanted> scenePicturesToPaint(eng::Engine& e, glm::vec2 screen) {
  const eng::Assets& a = eng::Assets::instance();
  auto ownSize = [&](const std::string& n, glm::vec2& own) {
    int w = 0, h = 0;
    if (!a.pictureSize(n, w, h)) return false;
    own = glm::vec2(w, h);
    return true;
  };
  std::map<std::string, float> shown;
  auto showAt = [&](const std::string& n, float s) {
    auto [it, added] = shown.try_emplace(n, s);
    if (!added) it->second = std::max(it->second, s);
  };
  if (e.hasScene())
    for (auto& o : e.scene().objects()) {
      glm::vec2 own(0);
      if (auto* mr = o->get<eng::MeshRenderer>(); mr && ownSize(mr->picture.name, own)) showAt(mr->picture.name, 1);
      const std::string* name = nullptr;
      if (const auto* im = o->get<eng::Image>()) name = &im->sprite;
      if (const auto* raw = o->get<eng::RawImage>()) name = &raw->texture.name;
      if (name && o->get<eng::UIRect>() && ownSize(*name, own))
        showAt(*name, paintScale(own, e.laidOutSize(*o, screen)));
    }
  std::map<std::pair<float, float>, float> bySize;
  for (auto& [n, s] : shown) {
    glm::vec2 own(0);
    ownSize(n, own);  // every name in shown has a size
    auto [it, added] = bySize.try_emplace({own.x, own.y}, s);
    if (!added) it->second = std::max(it->second, s);
  }
  std::vector<PictureWorker::Wanted> out;
  for (std::string& n : scenePictures(e)) {
    float s = 1;
    glm::vec2 own(0);
    if (auto it = shown.find(n); it != shown.end())
      s = it->second;
    else if (ownSize(n, own))
      if (auto k = bySize.find({own.x, own.y}); k != bySize.end()) s = k->second;
    out.push_back({std::move(n), s});
  }
  return out;
}

}  // namespace gfx
