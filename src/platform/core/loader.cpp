#include "loader.hpp"

#include <fstream>
#include <sstream>

#include "components.hpp"

namespace eng {

using nlohmann::json;

namespace {

std::string describe(const json& v) {
  std::string s = v.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

std::string typeOf(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a text";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "a value";
  }
}

struct Where {
  std::string file, object, component, field;
  // Object, component and field, without the file.
  std::string parts() const {
    std::string s;
    auto add = [&](const char* what, const std::string& name) {
      if (name.empty()) return;
      s += (s.empty() ? "" : ", ") + std::string(what) + " \"" + name + "\"";
    };
    add("object", object);
    add("component", component);
    add("field", field);
    return s;
  }
  std::string str() const {
    std::string s = file + ":";
    if (!object.empty()) s += " object \"" + object + "\"";
    if (!component.empty()) s += ", component \"" + component + "\"";
    if (!field.empty()) s += ", field \"" + field + "\"";
    return s;
  }
  [[noreturn]] void fail(const std::string& msg) const { throw DataError(str() + ": " + msg); }
  // A value that cannot be used: the error keeps the value's node, so that a value substituted
  // from a caller's variable can be reported where the variable was written.
  [[noreturn]] void fail(const json& value, const std::string& msg) const;
};

struct BadValue : DataError {
  BadValue(const Where& w, const std::string& m, const json* v)
      : DataError(w.str() + ": " + m), where(w), msg(m), node(v) {}
  Where where;
  std::string msg;
  const json* node;
};

void Where::fail(const json& value, const std::string& msg) const { throw BadValue(*this, msg, &value); }

float number(const json& v, const Where& w, const char* expected) {
  if (!v.is_number()) w.fail(v, std::string("expected ") + expected + ", found " + describe(v));
  return v.get<float>();
}

glm::vec3 vec3Of(const json& v, const Where& w) {
  if (!v.is_array() || v.size() != 3) w.fail(v, "expected an array of 3 numbers, found " + describe(v));
  return {number(v[0], w, "a number"), number(v[1], w, "a number"), number(v[2], w, "a number")};
}

struct Pending {
  Handle<Component> component;
  const FieldInfo* field;
  size_t index;
  std::string path;
  Handle<Object> self;
  Handle<Object> root;
  bool inTemplate;
  Where where;
  const json* value;  // the path's node in the data
};

struct Source {
  const json* j;
  std::string file;
  std::string prefix;  // the namespace of the include it came from ("" for none)
};

// An entry of "include": a file name, or {"file": name, "prefix": text} for a file whose
// templates come in under prefix + their names (so that two files' templates never meet).
struct Include {
  std::string file, prefix;
};

class Builder {
 public:
  Builder(SceneLoader& loader, Scene& scene, json vars, const VarsOrigin& origin)
      : loader_(loader), scene_(scene), vars_(std::move(vars)), origin_(origin) {}

  // Remembers the nodes of a substituted document that came from the caller's variables:
  // raw is the document as written, sub the same after substitution.
  void record(const json& raw, const json& sub) {
    if (origin_.names.empty()) return;
    if (raw.is_string()) {
      const std::string& s = raw.get_ref<const std::string&>();
      for (size_t a = s.find("${"); a != std::string::npos; a = s.find("${", a + 2)) {
        size_t b = s.find('}', a);
        if (b == std::string::npos) break;
        std::string name = s.substr(a + 2, b - a - 2);
        if (origin_.names.count(name)) {
          fromCaller(sub, name);
          return;
        }
      }
    } else if (raw.is_array() && sub.is_array() && raw.size() == sub.size()) {
      for (size_t i = 0; i < raw.size(); ++i) record(raw[i], sub[i]);
    } else if (raw.is_object() && sub.is_object()) {
      for (auto& [k, v] : raw.items())
        if (auto it = sub.find(k); it != sub.end()) record(v, *it);
    }
  }
  // The caller's variable a node came from, if it did.
  const std::string* variableOf(const json* node) const {
    auto it = fromCaller_.find(node);
    return it == fromCaller_.end() ? nullptr : &it->second;
  }

  void collect(const json& doc, const std::string& file, int depth = 0, const std::string& prefix = "") {
    Where w{file, "", "", ""};
    if (depth > 16) w.fail("\"extends\" and \"include\" nest too deeply (a file includes itself?)");
    if (!doc.is_object()) w.fail("expected a JSON object at the top, found " + typeOf(doc));
    for (auto& [k, v] : doc.items()) {
      if (k != "extends" && k != "include" && k != "templates" && k != "objects" && k != "vars" && k != "about")
        w.fail("unknown key \"" + k + "\" (expected extends, include, templates, objects, vars, about)");
      (void)v;
    }
    std::vector<Include> includes;
    if (doc.contains("include")) {
      const json& inc = doc["include"];
      if (!inc.is_array()) w.fail("\"include\" must be an array of file names");
      for (auto& f : inc) {
        if (f.is_string()) {
          includes.push_back({f.get<std::string>(), ""});
        } else if (f.is_object() && f.contains("file") && f["file"].is_string() && f.contains("prefix") &&
                   f["prefix"].is_string() && f.size() == 2) {
          includes.push_back({f["file"].get<std::string>(), f["prefix"].get<std::string>()});
        } else {
          w.fail(f, "an \"include\" entry is a file name or {\"file\": name, \"prefix\": text}");
        }
      }
    }
    if (doc.contains("extends")) {
      const json& e = doc["extends"];
      if (!e.is_string()) w.fail("\"extends\" must name a file");
      // A document's includes say more about it than the template it extends: their
      // variables win over the template's (a district's sky over the level's default).
      for (auto& inc : includes)
        if (inc.prefix.empty()) takeVars(inc.file, w);
      include(e.get<std::string>(), "", w, depth, prefix);
    }
    for (auto& inc : includes) include(inc.file, inc.prefix, w, depth, prefix);
    if (doc.contains("templates")) {
      const json& t = doc["templates"];
      if (!t.is_array()) w.fail("\"templates\" must be an array of objects");
      for (auto& o : t) {
        if (!o.is_object() || !o.contains("name") || !o["name"].is_string())
          w.fail("every template needs a \"name\" text");
        // A later definition replaces an earlier one, so a level can override the template's.
        templates_[prefix + o["name"].get<std::string>()] = Source{&o, file, prefix};
      }
    }
    if (doc.contains("objects")) {
      const json& t = doc["objects"];
      if (!t.is_array()) w.fail("\"objects\" must be an array of objects");
      for (auto& o : t) objects_.push_back(Source{&o, file, prefix});
    }
  }

  // Builds the objects, and the templates they reach (only those: a file may bring many
  // templates a scene never uses).
  void buildAll() {
    std::vector<Pending> pending;
    std::vector<Object*> roots;
    for (auto& src : objects_) {
      prefix_ = src.prefix;
      roots.push_back(buildObject(*src.j, src.file, nullptr, false, nullptr, pending));
    }
    prefix_.clear();
    resolve(pending);
    for (auto& [comp, where] : afterLoad_) finish(comp, where);
    for (Object* r : roots) scene_.awaken(*r);
  }

 private:
  const json& fileFor(const std::string& rel, const Where& w) {
    try {
      return loader_.file(rel);
    } catch (const DataError& e) {
      w.fail(std::string("cannot use ") + e.what());
    }
  }

  // An included file may give defaults for variables nobody set.
  void takeVars(const std::string& rel, const Where& w) {
    const json& raw = fileFor(rel, w);
    if (raw.is_object() && raw.contains("vars") && raw["vars"].is_object())
      for (auto& [k, v] : raw["vars"].items())
        if (!vars_.contains(k)) vars_[k] = v;
  }

  // prefix: the include's own namespace, within outer (the including file's).
  void include(const std::string& rel, const std::string& prefix, const Where& w, int depth, const std::string& outer) {
    const json* raw = &fileFor(rel, w);
    // A namespaced file brings templates only: its variables would meet the scene's.
    if (prefix.empty()) takeVars(rel, w);
    docs_.push_back(std::make_unique<json>(substitute(*raw, vars_, rel)));
    record(*raw, *docs_.back());
    collect(*docs_.back(), rel, depth + 1, outer + prefix);
  }

  // at: the node naming the template, when there is one.
  Object* ensureTemplate(const std::string& asked, const Where& w, const json* at = nullptr) {
    // A name given inside a namespaced file means that file's template first.
    const std::string name = !prefix_.empty() && templates_.count(prefix_ + asked) ? prefix_ + asked : asked;
    if (auto it = built_.find(name); it != built_.end()) return it->second;
    auto it = templates_.find(name);
    if (it == templates_.end()) {
      std::string msg = "no template named \"" + name + "\"";
      if (at) w.fail(*at, msg);
      w.fail(msg);
    }
    if (building_.count(name)) w.fail("template \"" + name + "\" uses itself");
    building_.insert(name);
    std::vector<Pending> pending;
    const std::string outer = prefix_;
    prefix_ = it->second.prefix;
    Object* root = buildObject(*it->second.j, it->second.file, nullptr, true, nullptr, pending);
    prefix_ = outer;
    built_[name] = root;
    building_.erase(name);
    resolve(pending);
    return root;
  }

  Object* buildObject(const json& j, const std::string& file, Object* parent, bool asTemplate, Object* treeRoot,
                      std::vector<Pending>& pending) {
    Where w{file, "", "", ""};
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    w.object = parent ? parent->path() + "/" + name : name;
    if (!j.is_object()) w.fail("expected an object, found " + describe(j));
    static const std::set<std::string> keys = {"name",       "tag",        "active",   "position", "rotation", "scale",
                                               "quaternion", "components", "children", "use",      "set"};
    for (auto& [k, v] : j.items()) {
      (void)v;
      if (!keys.count(k)) w.fail("unknown key \"" + k + "\"");
    }
    Object* o;
    if (j.contains("use")) {
      if (!j["use"].is_string()) w.fail(j["use"], "\"use\" must name a template");
      Object* tpl = ensureTemplate(j["use"].get<std::string>(), w, &j["use"]);
      o = scene_.copy(*tpl, parent, asTemplate);
      if (!name.empty()) o->name = name;
    } else {
      if (name.empty()) w.fail("every object needs a \"name\"");
      o = asTemplate ? scene_.createTemplate(name, parent) : scene_.create(name, parent);
    }
    if (!treeRoot) treeRoot = o;
    w.object = o->path();
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) w.fail(j["tag"], "\"tag\" must be a text");
      o->tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) w.fail(j["active"], "\"active\" must be true or false");
      o->setActive(j["active"].get<bool>());
    }
    if (j.contains("position")) o->transform.localPosition = vec3Of(j["position"], w);
    if (j.contains("rotation")) o->transform.localRotation = eulerToQuat(vec3Of(j["rotation"], w));
    if (j.contains("quaternion")) {
      const json& q = j["quaternion"];
      if (!q.is_array() || q.size() != 4) w.fail(q, "\"quaternion\" must be 4 numbers (x, y, z, w)");
      o->transform.localRotation = glm::quat(number(q[3], w, "a number"), number(q[0], w, "a number"),
                                             number(q[1], w, "a number"), number(q[2], w, "a number"));
    }
    if (j.contains("scale")) o->transform.localScale = vec3Of(j["scale"], w);
    if (j.contains("components")) {
      if (!j["components"].is_array()) w.fail("\"components\" must be an array");
      for (auto& cj : j["components"]) addComponent(*o, cj, w, asTemplate, treeRoot, pending);
    }
    if (j.contains("set")) {
      // Field overrides on components of an object copied from a template:
      // "set": {"Type": {...}} or {"child/path#Type": {...}}.
      if (!j["set"].is_object()) w.fail("\"set\" must be an object");
      for (auto& [key, fields] : j["set"].items()) {
        std::string target = key, type = key;
        Object* on = o;
        if (auto hash = key.find('#'); hash != std::string::npos) {
          target = key.substr(0, hash);
          type = key.substr(hash + 1);
          on = childPath(*o, target);
          if (!on) w.fail("\"set\" names no part \"" + target + "\"");
        }
        Component* c = nullptr;
        for (auto& cc : on->components())
          if (cc->typeName() == type) {
            c = cc.get();
            break;
          }
        if (!c) w.fail("\"set\" names component \"" + type + "\", which the object does not have");
        Where cw = w;
        cw.object = on->path();
        cw.component = type;
        setFields(*c, fields, cw, asTemplate, treeRoot, pending, false);
      }
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) w.fail("\"children\" must be an array");
      for (auto& cj : j["children"]) buildObject(cj, file, o, asTemplate, treeRoot, pending);
    }
    return o;
  }

  static Object* childPath(Object& from, const std::string& path) {
    Object* cur = &from;
    size_t pos = 0;
    while (cur && pos < path.size()) {
      size_t next = path.find('/', pos);
      std::string part = path.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
      cur = part == ".." ? cur->parent() : cur->child(part);
      pos = next == std::string::npos ? path.size() : next + 1;
    }
    return cur;
  }

  void addComponent(Object& o, const json& cj, Where w, bool asTemplate, Object* treeRoot,
                    std::vector<Pending>& pending) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      w.fail("every component needs a \"type\" naming its class");
    std::string type = cj["type"].get<std::string>();
    w.component = type;
    const ClassInfo* info = Registry::instance().find(type);
    if (!info) w.fail("unknown class \"" + type + "\"");
    Component* c = o.attach(info->make(), type);
    setFields(*c, cj, w, asTemplate, treeRoot, pending, true);
  }

  void setFields(Component& c, const json& fields, Where w, bool asTemplate, Object* treeRoot,
                 std::vector<Pending>& pending, bool fresh) {
    const ClassInfo* info = Registry::instance().find(c.typeName());
    if (!fields.is_object()) w.fail("expected an object of field values");
    for (auto& [k, v] : fields.items()) {
      if (k == "type") continue;
      if (k == "enabled") {
        if (!v.is_boolean()) w.fail(v, "\"enabled\" must be true or false");
        c.enabled = v.get<bool>();
        continue;
      }
      const FieldInfo* f = info->field(k);
      Where fw = w;
      fw.field = k;
      if (!f) fw.fail("class \"" + info->name + "\" has no field \"" + k + "\"");
      setField(c, *f, v, fw, asTemplate, treeRoot, pending);
    }
    if (fresh) {
      for (auto& f : info->fields) {
        Where fw = w;
        fw.field = f.name;
        if (!f.required) continue;
        if (!fields.contains(f.name)) fw.fail("is required");
        if (fields[f.name].is_null()) fw.fail(fields[f.name], "is required");
      }
      afterLoad_.emplace_back(&c, w);
    }
  }

  // A text that names a mesh, picture, sound or music must name one the game makes. An
  // engine with none of those kinds in its table (a test of the engine alone) checks nothing.
  static void checkName(const FieldInfo& f, const json& v, const Where& w) {
    if (!f.names) return;
    const std::string& name = v.get_ref<const std::string&>();
    if (name.empty()) return;
    const Assets& a = Assets::instance();
    bool known = false, anyKnown = false;
    std::string kinds, some;
    for (AssetKind k : {AssetKind::Mesh, AssetKind::Picture, AssetKind::Sound, AssetKind::Music}) {
      if (!(f.names & static_cast<uint8_t>(k))) continue;
      kinds += (kinds.empty() ? "" : " or ") + std::string(assetKindName(k));
      if (a.names(k).empty()) continue;
      anyKnown = true;
      known = known || a.has(k, name);
      for (const auto& n : a.names(k)) some += (some.empty() ? "" : ", ") + n;
    }
    if (anyKnown && !known) w.fail(v, "no " + kinds + " named \"" + name + "\" (the game has " + some + ")");
  }

  void setField(Component& c, const FieldInfo& f, const json& v, const Where& w, bool asTemplate, Object* treeRoot,
                std::vector<Pending>& pending) {
    auto expect = [&](bool ok) {
      if (!ok) w.fail(v, std::string("expected ") + kindName(f.kind) + ", found " + describe(v));
    };
    auto listCheck = [&]() {
      expect(v.is_array());
      if (v.size() < f.atLeast)
        w.fail(v, "needs at least " + std::to_string(f.atLeast) + " entries, found " + std::to_string(v.size()));
    };
    void* p = f.ptr(c);
    switch (f.kind) {
      case FieldKind::Bool:
        expect(v.is_boolean());
        *static_cast<bool*>(p) = v.get<bool>();
        break;
      case FieldKind::Int: {
        expect(v.is_number_integer());
        auto i = v.get<long long>();
        if (i < INT32_MIN || i > INT32_MAX) w.fail(v, "integer out of range: " + describe(v));
        *static_cast<int*>(p) = static_cast<int>(i);
        break;
      }
      case FieldKind::Float:
        expect(v.is_number());
        *static_cast<float*>(p) = v.get<float>();
        break;
      case FieldKind::String:
        expect(v.is_string());
        checkName(f, v, w);
        *static_cast<std::string*>(p) = v.get<std::string>();
        break;
      case FieldKind::Texture:
        expect(v.is_string());
        checkName(f, v, w);
        static_cast<Texture*>(p)->name = v.get<std::string>();
        break;
      case FieldKind::Vec2: {
        expect(v.is_array() && v.size() == 2);
        *static_cast<glm::vec2*>(p) = {number(v[0], w, "a number"), number(v[1], w, "a number")};
        break;
      }
      case FieldKind::Vec3:
        expect(v.is_array() && v.size() == 3);
        *static_cast<glm::vec3*>(p) = vec3Of(v, w);
        break;
      case FieldKind::Quat: {
        expect(v.is_array() && v.size() == 4);
        *static_cast<glm::quat*>(p) = glm::quat(number(v[3], w, "a number"), number(v[0], w, "a number"),
                                                number(v[1], w, "a number"), number(v[2], w, "a number"));
        break;
      }
      case FieldKind::Color: {
        expect(v.is_array() && (v.size() == 3 || v.size() == 4));
        Color col{number(v[0], w, "a number"), number(v[1], w, "a number"), number(v[2], w, "a number"),
                  v.size() == 4 ? number(v[3], w, "a number") : 1.0f};
        *static_cast<Color*>(p) = col;
        break;
      }
      case FieldKind::Material: {
        expect(v.is_object());
        Material m;
        for (auto& [k, e] : v.items()) {
          if (k == "color") {
            if (!e.is_array() || (e.size() != 3 && e.size() != 4))
              w.fail(e, "a material's \"color\" is an array of 3 or 4 numbers, found " + describe(e));
            m.color = {number(e[0], w, "a number"), number(e[1], w, "a number"), number(e[2], w, "a number"),
                       e.size() == 4 ? number(e[3], w, "a number") : 1.0f};
          } else if (k == "picture") {
            if (!e.is_string()) w.fail(e, "a material's \"picture\" is a picture name, found " + describe(e));
            checkName(f, e, w);
            m.picture.name = e.get<std::string>();
          } else {
            w.fail(v, "unknown key \"" + k + "\" in a material (color, picture)");
          }
        }
        *static_cast<Material*>(p) = m;
        break;
      }
      case FieldKind::FloatList: {
        listCheck();
        auto& out = *static_cast<std::vector<float>*>(p);
        out.clear();
        for (auto& e : v) out.push_back(number(e, w, "a number"));
        break;
      }
      case FieldKind::StringList: {
        listCheck();
        auto& out = *static_cast<std::vector<std::string>*>(p);
        out.clear();
        for (auto& e : v) {
          if (!e.is_string()) w.fail(e, "expected an array of texts, found " + describe(e));
          out.push_back(e.get<std::string>());
        }
        break;
      }
      case FieldKind::TextureList: {
        listCheck();
        auto& out = *static_cast<std::vector<Texture>*>(p);
        out.clear();
        for (auto& e : v) {
          if (!e.is_string()) w.fail(e, "expected an array of picture names, found " + describe(e));
          checkName(f, e, w);
          out.push_back(Texture{e.get<std::string>()});
        }
        break;
      }
      case FieldKind::Prefab: {
        expect(v.is_null() || v.is_string());
        *static_cast<Prefab*>(p) = v.is_null() ? Prefab{} : Prefab{ensureTemplate(v.get<std::string>(), w, &v)};
        break;
      }
      case FieldKind::PrefabList: {
        listCheck();
        auto& out = *static_cast<std::vector<Prefab>*>(p);
        out.clear();
        for (auto& e : v) {
          if (!e.is_null() && !e.is_string()) w.fail(e, "expected an array of template names, found " + describe(e));
          out.push_back(e.is_null() ? Prefab{} : Prefab{ensureTemplate(e.get<std::string>(), w, &e)});
        }
        break;
      }
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef: {
        expect(v.is_null() || v.is_string());
        if (f.kind == FieldKind::ObjectRef)
          *static_cast<Handle<Object>*>(p) = nullptr;
        else
          f.setRef(c, 0, nullptr);
        if (v.is_string())
          pending.push_back({&c, &f, 0, v.get<std::string>(), &c.object(), treeRoot, asTemplate, w, &v});
        break;
      }
      case FieldKind::ObjectRefList:
      case FieldKind::ComponentRefList: {
        listCheck();
        if (f.kind == FieldKind::ObjectRefList)
          static_cast<std::vector<Handle<Object>>*>(p)->assign(v.size(), nullptr);
        else
          f.resizeRefs(c, v.size());
        for (size_t i = 0; i < v.size(); ++i) {
          if (v[i].is_null()) continue;
          if (!v[i].is_string()) w.fail(v[i], "expected an array of object paths, found " + describe(v[i]));
          pending.push_back({&c, &f, i, v[i].get<std::string>(), &c.object(), treeRoot, asTemplate, w, &v[i]});
        }
        break;
      }
    }
  }

  void resolve(std::vector<Pending>& pending) {
    for (auto& p : pending) {
      Component* c = p.component.get();
      if (!c) continue;
      Object* target = nullptr;
      const std::string& path = p.path;
      if (path == ".")
        target = p.self.get();
      else if (path.rfind("./", 0) == 0)
        target = childPath(*p.self.get(), path.substr(2));
      else if (path == "~")
        target = p.root.get();
      else if (path.rfind("~/", 0) == 0)
        target = childPath(*p.root.get(), path.substr(2));
      else if (p.inTemplate)
        p.where.fail(*p.value, "a template refers only to its own parts (\".\", \"./part\", \"~/part\"), not to \"" +
                                   path + "\"");
      else
        target = scene_.findPath(path);
      if (!target) p.where.fail(*p.value, "no object at \"" + path + "\"");
      bool list = p.field->kind == FieldKind::ObjectRefList || p.field->kind == FieldKind::ComponentRefList;
      if (p.field->kind == FieldKind::ObjectRef || p.field->kind == FieldKind::ObjectRefList) {
        void* ptr = p.field->ptr(*c);
        if (list)
          (*static_cast<std::vector<Handle<Object>>*>(ptr))[p.index] = target;
        else
          *static_cast<Handle<Object>*>(ptr) = target;
      } else {
        Component* tc = p.field->findOn(*target);
        if (!tc) p.where.fail(*p.value, "object \"" + target->path() + "\" has no " + p.field->refType);
        p.field->setRef(*c, p.index, tc);
      }
    }
    pending.clear();
  }

  // Per-class work once the fields are set: clip libraries for animations.
  void finish(Handle<Component> h, const Where& w) {
    auto* a = dynamic_cast<Animation*>(h.get());
    if (!a || a->library.empty()) return;
    const json* lib;
    Where lw = w;
    lw.field = "library";
    std::string rel = "animations/" + a->library + ".json";
    try {
      lib = &loader_.file(rel);
    } catch (const DataError& e) {
      lw.fail(std::string("cannot use ") + e.what());
    }
    Where cw{rel, "", "", ""};
    if (!lib->is_object() || !lib->contains("clips") || !(*lib)["clips"].is_object())
      cw.fail("expected {\"clips\": {...}}");
    for (auto& [name, cj] : (*lib)["clips"].items()) {
      Where clw{rel, "", "clip " + name, ""};
      Clip clip;
      clip.name = name;
      if (cj.contains("length")) clip.length = number(cj["length"], clw, "a number");
      if (cj.contains("loop")) {
        if (!cj["loop"].is_boolean()) clw.fail("\"loop\" must be true or false");
        clip.loop = cj["loop"].get<bool>();
      }
      if (cj.contains("tracks")) {
        if (!cj["tracks"].is_array()) clw.fail("\"tracks\" must be an array");
        for (auto& tj : cj["tracks"]) {
          Track t;
          if (tj.contains("part")) {
            if (!tj["part"].is_string()) clw.fail("\"part\" must be a path text");
            t.part = tj["part"].get<std::string>();
          }
          if (!tj.contains("keys") || !tj["keys"].is_array()) clw.fail("every track needs \"keys\"");
          for (auto& kj : tj["keys"]) {
            Keyframe k;
            if (!kj.contains("t")) clw.fail("every key needs \"t\"");
            k.time = number(kj["t"], clw, "a number");
            if (kj.contains("pos")) k.position = vec3Of(kj["pos"], clw), t.hasPosition = true;
            if (kj.contains("rot")) k.euler = vec3Of(kj["rot"], clw), t.hasRotation = true;
            if (kj.contains("scale")) k.scale = vec3Of(kj["scale"], clw), t.hasScale = true;
            t.keys.push_back(k);
          }
          clip.tracks.push_back(std::move(t));
        }
      }
      a->clips[name] = std::move(clip);
    }
    if (!a->defaultClip.empty()) {
      if (!a->hasClip(a->defaultClip)) {
        Where dw = w;
        dw.field = "defaultClip";
        dw.fail("no clip named \"" + a->defaultClip + "\" in " + rel);
      }
      a->play(a->defaultClip);
    }
  }

  // Marks sub and everything in it as the caller's variable name.
  void fromCaller(const json& sub, const std::string& name) {
    fromCaller_.emplace(&sub, name);
    if (sub.is_structured())
      for (auto& e : sub) fromCaller(e, name);
  }

  SceneLoader& loader_;
  Scene& scene_;
  json vars_;
  const VarsOrigin& origin_;
  std::map<const json*, std::string> fromCaller_;
  std::vector<std::unique_ptr<json>> docs_;
  std::map<std::string, Source> templates_;
  std::string prefix_;  // the namespace of what is being built
  std::vector<Source> objects_;
  std::map<std::string, Object*> built_;
  std::set<std::string> building_;
  std::vector<std::pair<Handle<Component>, Where>> afterLoad_;
};

}  // namespace

json substitute(const json& j, const json& vars, const std::string& fileName) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.find("${") == std::string::npos) return j;
    auto lookup = [&](const std::string& name) -> const json& {
      if (!vars.is_object() || !vars.contains(name))
        throw DataError(fileName + ": \"${" + name + "}\" names no variable of this scene");
      return vars[name];
    };
    if (s.size() > 3 && s.rfind("${", 0) == 0 && s.back() == '}' && s.find("${", 2) == std::string::npos)
      return lookup(s.substr(2, s.size() - 3));
    std::string out;
    size_t pos = 0;
    while (pos < s.size()) {
      size_t a = s.find("${", pos);
      if (a == std::string::npos) {
        out += s.substr(pos);
        break;
      }
      size_t b = s.find('}', a);
      if (b == std::string::npos) throw DataError(fileName + ": unclosed \"${\" in " + describe(j));
      out += s.substr(pos, a - pos);
      const json& v = lookup(s.substr(a + 2, b - a - 2));
      out += v.is_string() ? v.get<std::string>() : v.dump();
      pos = b + 1;
    }
    return out;
  }
  if (j.is_array()) {
    json out = json::array();
    for (auto& e : j) out.push_back(substitute(e, vars, fileName));
    return out;
  }
  if (j.is_object()) {
    json out = json::object();
    for (auto& [k, v] : j.items()) out[k] = substitute(v, vars, fileName);
    return out;
  }
  return j;
}

const json& SceneLoader::file(const std::string& relPath) {
  if (auto it = cache_.find(relPath); it != cache_.end()) return it->second;
  if (relPath.find("..") != std::string::npos || (!relPath.empty() && relPath[0] == '/'))
    throw DataError(relPath + ": data files are named relative to the data directory");
  std::string full = dataDir_ + "/" + relPath;
  std::ifstream in(full, std::ios::binary);
  if (!in) throw DataError(full + ": cannot read the file");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    auto [it, _] = cache_.emplace(relPath, json::parse(ss.str()));
    return it->second;
  } catch (const json::parse_error& e) {
    // nlohmann's message carries the line and column.
    std::string msg = e.what();
    if (auto p = msg.find("parse error"); p != std::string::npos) msg = msg.substr(p);
    throw DataError(full + ": bad JSON: " + msg);
  }
}

std::unique_ptr<Scene> SceneLoader::build(const std::string& sceneName, const json& doc, const std::string& fileName,
                                          const json& vars, uint64_t eligibleFrame, const VarsOrigin& origin) {
  auto scene = std::make_unique<Scene>(sceneName);
  scene->setEligibleFrame(eligibleFrame);
  json merged = vars.is_object() ? vars : json::object();
  if (doc.contains("vars")) {
    if (!doc["vars"].is_object()) throw DataError(fileName + ": \"vars\" must be an object");
    // Values given by the caller (the level table) win over the document's defaults.
    for (auto& [k, v] : doc["vars"].items())
      if (!merged.contains(k)) merged[k] = v;
  }
  json top = substitute(doc, merged, fileName);
  Builder b(*this, *scene, merged, origin);
  b.record(doc, top);
  try {
    b.collect(top, fileName);
    b.buildAll();
  } catch (const BadValue& e) {
    // The value was written in the caller's row: say so there, and what it was used for.
    if (const std::string* var = b.variableOf(e.node))
      throw DataError(origin.where + ", variable \"" + *var + "\": " + e.msg +
                      (e.where.parts().empty() ? "" : " (used by " + e.where.parts() + ")"));
    throw;
  }
  return scene;
}

std::unique_ptr<Scene> SceneLoader::buildFile(const std::string& sceneName, const std::string& relPath,
                                              const json& vars, uint64_t eligibleFrame) {
  return build(sceneName, file(relPath), dataDir_ + "/" + relPath, vars, eligibleFrame);
}

}  // namespace eng
