/*
 * Turns a pointer to a member into a FieldInfo whose functions reach that member through a plain
 * Component, so code that handles scene data needs no knowledge of T. The member's type picks one
 * of three branches: a single component handle, a list of them, or a plain value, which includes
 * handles to Object. The finished entry goes to the end of the class's fields, where the options
 * chained after field() find it.
 */
#pragma once
// Field binding, defined once Object is complete (included at the end of object.hpp).

#include <string>
#include <string_view>

#include "registry.hpp"

namespace eng {

namespace detail {
template <class X>
struct IsHandle : std::false_type {};
template <class U>
struct IsHandle<Handle<U>> : std::true_type {
  using Target = U;
};
template <class X>
struct IsHandleVector : std::false_type {};
template <class U>
struct IsHandleVector<std::vector<Handle<U>>> : std::true_type {
  using Target = U;
};
}  // namespace detail

template <class T>
template <class M, class B>
requires std::is_base_of_v<B, T> ClassDef<T>
&ClassDef<T>::field(const char* name, M B::*member) {
  // In scene data "type" names the component's class and "enabled" its switch; a field of that
  // name could never be set.
  ENG_CHECK(std::string_view(name) != "type" && std::string_view(name) != "enabled",
            "class \"" + info_.name + "\": field name \"" + name + "\" is reserved in scene data");
  // Defining a class again does not trip this, as define starts from a ClassInfo with no fields.
  for (const FieldInfo& known : info_.fields)
    ENG_CHECK(known.name != name, "class \"" + info_.name + "\": field \"" + name + "\" bound twice");
  FieldInfo f;
  f.name = name;
  // The cast is unchecked: the component passed in must really be a T.
  f.ptr = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
  if constexpr (detail::IsHandle<M>::value && !std::is_same_v<M, Handle<Object>>) {
    using U = typename detail::IsHandle<M>::Target;
    f.kind = FieldKind::ComponentRef;
    // The name is copied now, so U has to be declared or defined before this class, or the text
    // stays "component".
    f.refType = registry_.template nameOf<U>();
    f.findOn = [](Object& o) -> Component* { return o.template get<U>(); };
    // A single reference counts as one even when empty, so callers can loop over it like a list;
    // the index is ignored.
    f.refCount = [](Component&) -> size_t { return 1; };
    f.getRef = [member](Component& c, size_t) -> Component* { return (static_cast<T&>(c).*member).get(); };
    // The caller must pass a U or null, such as what findOn gave, for the cast down is unchecked.
    f.setRef = [member](Component& c, size_t, Component* v) {
      static_cast<T&>(c).*member = Handle<U>(static_cast<U*>(v));
    };
    f.resizeRefs = [](Component&, size_t) {};
  } else if constexpr (detail::IsHandleVector<M>::value && !std::is_same_v<M, std::vector<Handle<Object>>>) {
    using U = typename detail::IsHandleVector<M>::Target;
    f.kind = FieldKind::ComponentRefList;
    f.refType = registry_.template nameOf<U>();
    f.findOn = [](Object& o) -> Component* { return o.template get<U>(); };
    f.refCount = [member](Component& c) -> size_t { return (static_cast<T&>(c).*member).size(); };
    // The index is not checked; it must be below refCount, so resizeRefs comes before setRef when
    // a list grows.
    f.getRef = [member](Component& c, size_t i) -> Component* { return (static_cast<T&>(c).*member)[i].get(); };
    f.setRef = [member](Component& c, size_t i, Component* v) {
      (static_cast<T&>(c).*member)[i] = Handle<U>(static_cast<U*>(v));
    };
    f.resizeRefs = [member](Component& c, size_t n) { (static_cast<T&>(c).*member).resize(n); };
  } else {
    // A member type with no kind stops the build here.
    f.kind = kindOf<M>();
    if (f.kind == FieldKind::Texture || f.kind == FieldKind::TextureList || f.kind == FieldKind::Material)
      f.names = static_cast<uint8_t>(AssetKind::Picture);
  }
  // May move the earlier entries, so FieldInfo pointers are not to be kept while a class is being
  // described.
  info_.fields.push_back(std::move(f));
  return *this;
}

}  // namespace eng
