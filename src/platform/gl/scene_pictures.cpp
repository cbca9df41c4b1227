#include "platform/gl/scene_pictures.hpp"

#include <functional>
#include <set>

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
  // What the first frame draws: the 3D view's pictured quads under the UI, then the UI.
  for (auto& o : e.scene().objects())
    if (o->activeInHierarchy())
      if (auto* mr = o->get<eng::MeshRenderer>(); mr && mr->enabled) add(mr->picture.name);
  for (eng::Object* o : eng::uiDrawOrder(e.scene())) {
    const eng::Graphic* g = o->get<eng::Graphic>();
    if (!g || !g->enabled || g->color.a <= 0) continue;
    if (const auto* im = dynamic_cast<const eng::Image*>(g)) add(im->sprite);
    if (const auto* raw = dynamic_cast<const eng::RawImage*>(g)) add(raw->texture.name);
  }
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

}  // namespace gfx
