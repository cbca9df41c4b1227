#pragma once
// How the autoplayer reads the scene: a behaviour's editor-set fields by name, through the
// registry, so it needs no header of the rules it watches. Every class and field it reads is
// named once in the tables below; a test finds each one registered with its kind, so a class
// or field renamed in the rules fails there instead of reading as absent in play.

#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

namespace bot {

// The classes the autoplayer looks for: constant, then registered name.
#define LANERUN_BOT_CLASSES(X)             \
  X(kRunnerClass, "player")                \
  X(kLevelClass, "fase")                   \
  X(kItemClass, "manga")                   \
  X(kLowClass, "obstaculoBAIXO")           \
  X(kHighClass, "obstaculoALTO")           \
  X(kSofaClass, "Sofa")                    \
  X(kSignClass, "placaAÇAÍ")               \
  X(kStrikerClass, "cobra_atacando")       \
  X(kRemoverClass, "autoDESTROY")          \
  X(kMenuClass, "começar")                 \
  X(kCharacterSelectClass, "selectPERSON") \
  X(kLevelSelectClass, "cameraSELECTfase") \
  X(kLevelButtonClass, "botaoFASE")

// The fields it reads: constant, class, field, kind.
#define LANERUN_BOT_FIELDS(X)                                           \
  X(kLanePoints, kRunnerClass, "pontos", ObjectRefList)                 \
  X(kThreeLanes, kRunnerClass, "tipo_FASE_3corredores", Bool)           \
  X(kLowArmed, kLowClass, "atv", Bool)                                  \
  X(kHighArmed, kHighClass, "atv", Bool)                                \
  X(kSignArmed, kSignClass, "atv", Bool)                                \
  X(kSignPivot, kSignClass, "pivo", ObjectRef)                          \
  X(kRemoverClock, kRemoverClass, "tempo", Float)                       \
  X(kStrikerLane, kStrikerClass, "dir", Int)                            \
  X(kStrikerClock, kStrikerClass, "tempo", Float)                       \
  X(kMenuCover, kMenuClass, "cor2", Color)                              \
  X(kMenuStart, kMenuClass, "comecar", ComponentRef)                    \
  X(kSelectClock, kCharacterSelectClass, "tempo", Float)                \
  X(kSelectFace, kCharacterSelectClass, "rosto", ComponentRef)          \
  X(kSelectFaceNegao, kCharacterSelectClass, "rosto_negao", Material)   \
  X(kSelectFaceDoida, kCharacterSelectClass, "rosto_doida", Material)   \
  X(kSelectFaceBiba, kCharacterSelectClass, "rosto_biba", Material)     \
  X(kSelectFaceMalaco, kCharacterSelectClass, "rosto_malaco", Material) \
  X(kSelectPick, kCharacterSelectClass, "select", ComponentRef)         \
  X(kSelectNext, kCharacterSelectClass, "direito", ComponentRef)        \
  X(kLevelsClock, kLevelSelectClass, "tempo", Float)                    \
  X(kLevelChosen, kLevelButtonClass, "atv", Bool)                       \
  X(kLevelLocked, kLevelButtonClass, "bloqueio", Bool)                  \
  X(kLevelKey, kLevelButtonClass, "fase", String)                       \
  X(kLevelPress, kLevelButtonClass, "botao", ComponentRef)

// A field of a rule's class, as the autoplayer reads it.
struct Field {
  const char* owner;  // the class, as registered
  const char* name;
  eng::FieldKind kind;
};

#define LANERUN_BOT_CLASS(constant, name) inline constexpr const char* constant = name;
LANERUN_BOT_CLASSES(LANERUN_BOT_CLASS)
#undef LANERUN_BOT_CLASS
#define LANERUN_BOT_FIELD(constant, owner, name, kind) \
  inline constexpr Field constant{owner, name, eng::FieldKind::kind};
LANERUN_BOT_FIELDS(LANERUN_BOT_FIELD)
#undef LANERUN_BOT_FIELD

// All of them, for the test.
#define LANERUN_BOT_CLASS(constant, name) constant,
inline constexpr const char* kClassesRead[] = {LANERUN_BOT_CLASSES(LANERUN_BOT_CLASS)};
#undef LANERUN_BOT_CLASS
#define LANERUN_BOT_FIELD(constant, owner, name, kind) constant,
inline constexpr Field kFieldsRead[] = {LANERUN_BOT_FIELDS(LANERUN_BOT_FIELD)};
#undef LANERUN_BOT_FIELD

// The description of a field of the component's class, or null. The autoplayer asks for the
// same few fields of the same few classes every frame, so each answer is kept, by the class's
// kind and the name's address (the callers pass the tables' names above, or literals), until the registry changes.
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

// The value of a field of the table, or null on a component of another class.
template <class T>
const T* fieldOf(eng::Component& c, const Field& f) {
  return fieldOf<T>(c, f.name, f.kind);
}

// The component a component-reference field points at, or null.
inline eng::Component* referenceOf(eng::Component& c, const char* name) {
  const eng::FieldInfo* f = fieldInfo(c, name);
  if (!f || f->kind != eng::FieldKind::ComponentRef) return nullptr;
  return f->getRef(c, 0);
}
inline eng::Component* referenceOf(eng::Component& c, const Field& f) { return referenceOf(c, f.name); }

inline eng::Component* findComponent(const eng::Object& o, const char* type) {
  for (auto& c : o.components())
    if (!c->pendingDestroy() && c->typeName() == type) return c.get();
  return nullptr;
}

}  // namespace bot
