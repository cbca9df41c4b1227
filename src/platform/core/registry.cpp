/*
 * Looks up what the registry knows of component classes: by registered name, by a component's kind
 * or by C++ type. Name lookups go to a sorted map, and classOf puts a table indexed by kind in
 * front of it. The generation counter ties the two together: edit raises it, as define does, and
 * classOf empties its table when the number has moved. The table is mutable and changed without a
 * lock, so even const lookups write shared state.
 */
#include "object.hpp"

namespace eng {

Registry& Registry::instance() {
  static Registry r;
  return r;
}

const ClassInfo* Registry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

// The counter goes up even when the name is unknown and null is returned.
ClassInfo* Registry::edit(std::string_view name) {
  // What readers kept of the class's fields may change.
  ++generation_;
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

const ClassInfo* Registry::classOf(const Component& c) const {
  if (byKindGeneration_ != generation_) {
    byKind_.clear();
    byKindGeneration_ = generation_;
  }
  // A class registered under two names has one kind: the name tells them apart.
  const uint32_t k = c.kind();
  // Names are compared by address, not by text, so a hit costs no string comparison; another copy
  // of the same text just falls through to find.
  if (k < byKind_.size() && byKind_[k].name == &c.typeName()) return byKind_[k].info;
  const ClassInfo* info = find(c.typeName());
  // Kind 0 is looked up by name each time, and a class that was not found is not kept.
  if (k != 0 && info) {
    // Kind 5 on an empty table makes six slots; the unfilled ones hold a null name, which matches
    // no component.
    if (byKind_.size() <= k) byKind_.resize(k + 1);
    byKind_[k] = {&c.typeName(), info};
  }
  return info;
}

const std::string& Registry::nameOf(std::type_index t) const {
  // Static, because a reference to it is returned.
  static const std::string unknown = "component";
  auto it = byType_.find(t);
  return it == byType_.end() ? unknown : it->second;
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (auto& [n, _] : classes_) out.push_back(n);
  return out;
}

const char* kindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool:
      return "a boolean";
    case FieldKind::Int:
      return "an integer";
    case FieldKind::Float:
      return "a number";
    case FieldKind::String:
      return "a text";
    case FieldKind::Vec2:
      return "an array of 2 numbers";
    case FieldKind::Vec3:
      return "an array of 3 numbers";
    case FieldKind::Quat:
      return "an array of 4 numbers (x, y, z, w)";
    case FieldKind::Color:
      return "an array of 4 numbers (r, g, b, a)";
    case FieldKind::Texture:
      return "a picture name";
    case FieldKind::Material:
      return "a material {\"color\": [r, g, b, a], \"picture\": name}";
    case FieldKind::ObjectRef:
      return "an object path or null";
    case FieldKind::ComponentRef:
      return "an object path or null";
    case FieldKind::Prefab:
      return "a template name or null";
    case FieldKind::ObjectRefList:
      return "an array of object paths";
    case FieldKind::ComponentRefList:
      return "an array of object paths";
    case FieldKind::PrefabList:
      return "an array of template names";
    case FieldKind::TextureList:
      return "an array of picture names";
    case FieldKind::FloatList:
      return "an array of numbers";
    case FieldKind::StringList:
      return "an array of texts";
  }
  // Reached only by a value outside the enum, since each case returns.
  return "a value";
}

}  // namespace eng
