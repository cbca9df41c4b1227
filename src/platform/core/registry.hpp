#pragma once
// Class registry: scene data names a component by class name and sets its editor-set fields
// by field name. One line per class, one line per field.

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "assets.hpp"
#include "check.hpp"
#include "color.hpp"
#include "handle.hpp"

namespace eng {

class Object;
class Component;

// A template object tree that can be copied into the scene.
struct Prefab {
  Handle<Object> root;
  explicit operator bool() const;  // defined with Object
};

// A picture drawn in code, named by the scene data ("vida3", "estrela").
struct Texture {
  std::string name;
  bool operator==(const Texture&) const = default;
};

// What a mesh renderer shows on its surface: a colour, and a picture drawn in code on it
// (none when empty). Scene data writes one as {"color": [r, g, b, a], "picture": "name"}.
struct Material {
  Color color{1, 1, 1, 1};
  Texture picture;
  bool operator==(const Material&) const = default;
};

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Quat,
  Color,
  Texture,
  Material,
  ObjectRef,
  ComponentRef,
  Prefab,
  ObjectRefList,
  ComponentRefList,
  PrefabList,
  TextureList,
  FloatList,
  StringList,
};

const char* kindName(FieldKind k);

struct FieldInfo {
  std::string name;
  FieldKind kind{};
  std::string refType;  // class name a component reference must point at
  std::function<void*(Component&)> ptr;
  // Component references (single or list), type-erased.
  std::function<Component*(Object&)> findOn;
  std::function<size_t(Component&)> refCount;
  std::function<Component*(Component&, size_t)> getRef;
  std::function<void(Component&, size_t, Component*)> setRef;
  std::function<void(Component&, size_t)> resizeRefs;
  bool required = false;  // the scene data must give a present value
  size_t atLeast = 0;     // a list must have at least this many entries
  bool ownPart = false;   // a reference names the object itself or one of its parts
  // A number (or each number of a list or a vector) must lie in [min, max]; with magnitude,
  // its size must, either sign.
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool magnitude = false;
  // A text that names something made in code: the AssetKind bits it may name (any of them);
  // pictures for picture fields. Checked against the engine's asset table when loaded.
  uint8_t names = 0;
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> make;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  // Makes an existing component of the class what clone would make of the source (a kept copy
  // made again); null for a class that cannot be assigned.
  std::function<void(Component&, const Component&)> assign;
  std::vector<FieldInfo> fields;
  const FieldInfo* field(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
};

// The kind of a bindable member type; anything else is refused at compile time.
template <class M>
constexpr FieldKind kindOf() {
  if constexpr (std::is_same_v<M, bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_same_v<M, int>)
    return FieldKind::Int;
  else if constexpr (std::is_same_v<M, float>)
    return FieldKind::Float;
  else if constexpr (std::is_same_v<M, std::string>)
    return FieldKind::String;
  else if constexpr (std::is_same_v<M, glm::vec2>)
    return FieldKind::Vec2;
  else if constexpr (std::is_same_v<M, glm::vec3>)
    return FieldKind::Vec3;
  else if constexpr (std::is_same_v<M, glm::quat>)
    return FieldKind::Quat;
  else if constexpr (std::is_same_v<M, Color>)
    return FieldKind::Color;
  else if constexpr (std::is_same_v<M, Texture>)
    return FieldKind::Texture;
  else if constexpr (std::is_same_v<M, Material>)
    return FieldKind::Material;
  else if constexpr (std::is_same_v<M, Handle<Object>>)
    return FieldKind::ObjectRef;
  else if constexpr (std::is_same_v<M, Prefab>)
    return FieldKind::Prefab;
  else if constexpr (std::is_same_v<M, std::vector<Handle<Object>>>)
    return FieldKind::ObjectRefList;
  else if constexpr (std::is_same_v<M, std::vector<Prefab>>)
    return FieldKind::PrefabList;
  else if constexpr (std::is_same_v<M, std::vector<Texture>>)
    return FieldKind::TextureList;
  else if constexpr (std::is_same_v<M, std::vector<float>>)
    return FieldKind::FloatList;
  else if constexpr (std::is_same_v<M, std::vector<std::string>>)
    return FieldKind::StringList;
  else
    static_assert(sizeof(M) == 0, "this member type cannot be set from scene data");
}

class Registry;

template <class T>
class ClassDef {
 public:
  ClassDef(Registry& r, ClassInfo& info) : registry_(r), info_(info) {}

  // Binds an editor-set field by name; the member may be declared in a base class of T.
  template <class M, class B>
  requires std::is_base_of_v<B, T> ClassDef& field(const char* name, M B::*member);
  // The last field must be given and present.
  ClassDef& required() {
    last().required = true;
    return *this;
  }
  // The last field, a reference the behaviour follows without testing it, names the object
  // itself or one of its parts, so that no other object's rules can take it away first.
  ClassDef& ownPart() {
    last().ownPart = true;
    return *this;
  }
  // The last field, a list, must have at least n entries.
  ClassDef& atLeast(size_t n) {
    last().atLeast = n;
    return *this;
  }
  // The last field, a number or a list of numbers, must lie in [lo, hi].
  ClassDef& within(double lo, double hi) {
    last().min = lo;
    last().max = hi;
    return *this;
  }
  // The last field, a text, names a thing of this kind made in code (call again for another
  // kind it may name); empty names none.
  ClassDef& names(AssetKind k) {
    last().names |= static_cast<uint8_t>(k);
    return *this;
  }

 private:
  FieldInfo& last() {
    ENG_CHECK(!info_.fields.empty(), "class \"" + info_.name + "\": a field's option comes before any field()");
    return info_.fields.back();
  }

  Registry& registry_;
  ClassInfo& info_;
};

class Registry {
 public:
  static Registry& instance();

  // Registers T under name; T::describe(ClassDef<T>&) lists its editor-set fields when present.
  template <class T>
  void define(const std::string& name);

  // Names an abstract base class, so that references to it read well in errors.
  template <class T>
  void declare(const std::string& name) {
    byType_[typeid(T)] = name;
  }

  const ClassInfo* find(std::string_view name) const;
  // The same, to change a class's fields after it is defined (the engine's own set-up).
  ClassInfo* edit(std::string_view name);
  // The class of an attached component (its registered name's), known by its kind after the
  // first ask, so that copying a tree looks no names up.
  const ClassInfo* classOf(const Component& c) const;
  template <class T>
  const std::string& nameOf() const {
    return nameOf(typeid(T));
  }
  const std::string& nameOf(std::type_index t) const;
  std::vector<std::string> names() const;
  // Changes whenever a class is (re)defined, so that a caller keeping ClassInfo or FieldInfo
  // pointers knows to look them up again.
  uint64_t generation() const { return generation_; }

 private:
  uint64_t generation_ = 0;
  struct Known {
    const std::string* name = nullptr;  // the components' own copy of the class name
    const ClassInfo* info = nullptr;
  };
  mutable std::vector<Known> byKind_;
  mutable uint64_t byKindGeneration_ = 0;
  std::map<std::string, ClassInfo, std::less<>> classes_;
  std::map<std::type_index, std::string> byType_;
};

template <class T>
concept Describable = requires(ClassDef<T>& d) {
  T::describe(d);
};

template <class T>
void Registry::define(const std::string& name) {
  ClassInfo info;
  info.name = name;
  info.type = typeid(T);
  info.make = [] { return std::unique_ptr<Component>(new T()); };
  info.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
  if constexpr (std::is_copy_assignable_v<T>)
    info.assign = [](Component& to, const Component& from) { static_cast<T&>(to) = static_cast<const T&>(from); };
  // Defining a class again is the same definition made anew (every session registers the
  // game); a name for two classes, or two names for one, would let data make the wrong one.
  if (auto same = classes_.find(name); same != classes_.end())
    ENG_CHECK(same->second.type == std::type_index(typeid(T)),
              "class name \"" + name + "\" registered twice, for two classes");
  if (auto known = byType_.find(typeid(T)); known != byType_.end())
    ENG_CHECK(known->second == name,
              "one class registered under two names, \"" + known->second + "\" and \"" + name + "\"");
  ++generation_;
  auto [it, fresh] = classes_.insert_or_assign(name, std::move(info));
  byType_[typeid(T)] = name;
  if constexpr (Describable<T>) {
    ClassDef<T> def(*this, it->second);
    T::describe(def);
  }
}

// Registers the engine's own components (idempotent).
void registerEngineComponents();

}  // namespace eng
