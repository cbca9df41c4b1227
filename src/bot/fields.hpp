#pragma once
// How the autoplayer reads the scene: a behaviour's editor-set fields by name, through the
// registry, so it needs no header of the rules it watches.

#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

namespace bot {

// The description of a field of the component's class, or null. The autoplayer asks for the
// same few fields of the same few classes every frame, so each answer is kept, by the class's
// kind and the name's address (the callers pass literals), until the registry changes.
inline const eng::FieldInfo* fieldInfo(const eng::Component& c, const char* name) {
  struct Known {
    uint32_t kind;
    const char* name;
    const eng::FieldInfo* info;
  };
  static std::vector<Known> known;
  static uint64_t generation = 0;
  const eng::Registry& r = eng::Registry::instance();
  if (generation != r.generation()) {
    known.clear();
    generation = r.generation();
  }
  for (const Known& k : known)
    if (k.kind == c.kind() && k.name == name) return k.info;
  const eng::ClassInfo* info = r.find(c.typeName());
  const eng::FieldInfo* f = info ? info->field(name) : nullptr;
  if (c.kind() != 0) known.push_back({c.kind(), name, f});
  return f;
}

template <class T>
const T* fieldOf(eng::Component& c, const char* name, eng::FieldKind kind) {
  const eng::FieldInfo* f = fieldInfo(c, name);
  if (!f || f->kind != kind) return nullptr;
  return static_cast<const T*>(f->ptr(c));
}

// The component a component-reference field points at, or null.
inline eng::Component* referenceOf(eng::Component& c, const char* name) {
  const eng::FieldInfo* f = fieldInfo(c, name);
  if (!f || f->kind != eng::FieldKind::ComponentRef) return nullptr;
  return f->getRef(c, 0);
}

inline eng::Component* findComponent(const eng::Object& o, const char* type) {
  for (auto& c : o.components())
    if (!c->pendingDestroy() && c->typeName() == type) return c.get();
  return nullptr;
}

}  // namespace bot
