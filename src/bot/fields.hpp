#pragma once
// How the autoplayer reads the scene: a behaviour's editor-set fields by name, through the
// registry, so it needs no header of the rules it watches.

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

namespace bot {

template <class T>
const T* fieldOf(eng::Component& c, const char* name, eng::FieldKind kind) {
  const eng::ClassInfo* info = eng::Registry::instance().find(c.typeName());
  if (!info) return nullptr;
  const eng::FieldInfo* f = info->field(name);
  if (!f || f->kind != kind) return nullptr;
  return static_cast<const T*>(f->ptr(c));
}

// The component a component-reference field points at, or null.
inline eng::Component* referenceOf(eng::Component& c, const char* name) {
  const eng::ClassInfo* info = eng::Registry::instance().find(c.typeName());
  if (!info) return nullptr;
  const eng::FieldInfo* f = info->field(name);
  if (!f || f->kind != eng::FieldKind::ComponentRef) return nullptr;
  return f->getRef(c, 0);
}

inline eng::Component* findComponent(const eng::Object& o, const char* type) {
  for (auto& c : o.components())
    if (!c->pendingDestroy() && c->typeName() == type) return c.get();
  return nullptr;
}

}  // namespace bot
