#include "loader.hpp"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "components.hpp"
#include "ranges.hpp"

namespace eng {

using nlohmann::json;

namespace {

// A text counts as one value per this many bytes, about what a value takes in memory, so that
// long texts weigh as much as the values they could have been.
constexpr size_t kTextBytesPerValue = 16;

// How many values v is made of (texts by their length), without recursion.
size_t valuesIn(const json& v) {
  size_t n = 0;
  std::vector<const json*> stack{&v};
  while (!stack.empty()) {
    const json* j = stack.back();
    stack.pop_back();
    ++n;
    if (j->is_string()) n += j->get_ref<const std::string&>().size() / kTextBytesPerValue;
    if (j->is_structured())
      for (auto& e : *j) stack.push_back(&e);
  }
  return n;
}

// Whether some text of v holds a "${", which substitution would replace.
bool hasPlaceholder(const json& v) {
  std::vector<const json*> stack{&v};
  while (!stack.empty()) {
    const json* j = stack.back();
    stack.pop_back();
    if (j->is_string() && j->get_ref<const std::string&>().find("${") != std::string::npos) return true;
    if (j->is_structured())
      for (auto& e : *j) stack.push_back(&e);
  }
  return false;
}

std::string describe(const json& v) {
  std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
  if (s.size() > 40) {
    size_t cut = 37;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    s = s.substr(0, cut) + "...";
  }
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

// Where in the data something is. The object's path is worked out only for a message: a scene
// of many objects under long names would spend more on paths than on the objects.
struct Where {
  std::string file;
  Handle<Object> at;  // the object, or the parent of one not made yet
  std::string below;  // the name of the object not made yet, under at
  std::string component, field;

  std::string object() const {
    if (!at) return below;
    return below.empty() ? at->path() : at->path() + "/" + below;
  }
  // Object, component and field, without the file.
  std::string parts() const {
    std::string s;
    auto add = [&](const char* what, const std::string& name) {
      if (name.empty()) return;
      s += (s.empty() ? "" : ", ") + std::string(what) + " \"" + name + "\"";
    };
    add("object", object());
    add("component", component);
    add("field", field);
    return s;
  }
  std::string str() const {
    std::string p = parts();
    return p.empty() ? file : file + ": " + p;
  }
  // Texts from the data (names, keys) may hold anything: the message is made one line here.
  [[noreturn]] void fail(const std::string& msg) const { throw DataError(oneLine(str() + ": " + msg)); }
  // A value that cannot be used: the error keeps the value's node, so that a value substituted
  // from a caller's variable can be reported where the variable was written.
  [[noreturn]] void fail(const json& value, const std::string& msg) const;
};

struct BadValue : DataError {
  BadValue(const Where& w, const std::string& m, const json* v)
      : DataError(oneLine(w.str() + ": " + m)), where(w), msg(m), node(v) {}
  Where where;
  std::string msg;
  const json* node;
};

void Where::fail(const json& value, const std::string& msg) const { throw BadValue(*this, msg, &value); }

// The values a number may take: [lo, hi], or with magnitude its size in [lo, hi], either sign.
struct Bounds {
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  bool magnitude = false;
};
Bounds boundsOf(const FieldInfo& f) { return {f.min, f.max, f.magnitude}; }
Bounds boundsOf(const FieldRange& r) { return {r.lo, r.hi, r.magnitude}; }

// "0 to 1", "at least 0.001", "at most 5", "-10 to -0.1 or 0.1 to 10".
std::string rangeText(const Bounds& b) {
  auto text = [](double d) {
    return d == std::floor(d) && std::abs(d) < 1e15 ? std::to_string(static_cast<long long>(d)) : json(d).dump();
  };
  if (b.magnitude) return text(-b.hi) + " to " + text(-b.lo) + " or " + text(b.lo) + " to " + text(b.hi);
  if (std::isinf(b.hi)) return "at least " + text(b.lo);
  if (std::isinf(b.lo)) return "at most " + text(b.hi);
  return text(b.lo) + " to " + text(b.hi);
}

// A number the game can hold: finite and within a float's range (a larger one would become
// infinite), and within its bounds.
float number(const json& v, const Where& w, const char* expected, const Bounds& b = {}) {
  if (!v.is_number()) w.fail(v, std::string("expected ") + expected + ", found " + describe(v));
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
    w.fail(v, "number out of range: " + describe(v));
  const double m = b.magnitude ? std::abs(d) : d;
  if (m < b.lo || m > b.hi) w.fail(v, "expected " + rangeText(b) + ", found " + describe(v));
  return static_cast<float>(d);
}

glm::vec3 vec3Of(const json& v, const Where& w, const Bounds& b = {}) {
  if (!v.is_array() || v.size() != 3) w.fail(v, "expected an array of 3 numbers, found " + describe(v));
  return {number(v[0], w, "a number", b), number(v[1], w, "a number", b), number(v[2], w, "a number", b)};
}

// One of an object's own numeric keys, or a clip's: its row, and where it is reported.
Where keyed(const Where& w, const char* key) {
  Where kw = w;
  kw.field = key;
  return kw;
}

// A whole number within an int, told apart from a larger one (which a cast would wrap).
bool fitsInt(const json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
  const int64_t i = v.get<int64_t>();
  return i >= INT32_MIN && i <= INT32_MAX;
}

// Paths to objects, looked up step by step in maps made in one pass over the objects, instead
// of scans of every object or sibling per reference. Lookups give what Scene::findPath and
// Object::child give: the first child of a name, and the first root under which the whole
// path is found.
class PathIndex {
 public:
  // Every object of the tree under root.
  void addTree(Object& root) {
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      for (auto& h : o->children())
        if (Object* c = h.get()) {
          children_.emplace(Key{o, c->name}, c);
          stack.push_back(c);
        }
    }
  }
  // Every live object, and the scene's paths: the node of a path is the node of its parent
  // path and its last name; it holds the object found under the first root that has it.
  void addScene(const Scene& s) {
    for (auto& o : s.objects())
      if (!o->parent()) addTree(*o);
    nodes_.push_back(nullptr);  // the scene's top
    std::vector<std::pair<Object*, size_t>> stack;
    for (auto& o : s.objects()) {
      if (o->parent()) continue;
      stack.emplace_back(o.get(), 0);
      while (!stack.empty()) {
        auto [obj, parentNode] = stack.back();
        stack.pop_back();
        auto [it, fresh] = paths_.emplace(PathKey{parentNode, obj->name}, nodes_.size());
        if (fresh) nodes_.push_back(obj);
        const size_t node = it->second;
        // Only the first child of a name is on a path.
        for (auto& h : obj->children())
          if (Object* c = h.get(); c && child(*obj, c->name) == c) stack.emplace_back(c, node);
      }
    }
  }
  Object* child(const Object& parent, std::string_view name) const {
    auto it = children_.find(Key{&parent, name});
    return it == children_.end() ? nullptr : it->second;
  }
  // From an object: names of parts and ".." for the parent, as Animation and "set" read them.
  Object* below(Object& from, std::string_view path) const {
    Object* cur = &from;
    size_t pos = 0;
    while (cur && pos < path.size()) {
      size_t next = path.find('/', pos);
      std::string_view part = path.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos);
      cur = part == ".." ? cur->parent() : child(*cur, part);
      pos = next == std::string_view::npos ? path.size() : next + 1;
    }
    return cur;
  }
  // From the scene's top, as Scene::findPath.
  Object* find(std::string_view path) const {
    size_t node = 0, pos = 0;
    while (true) {
      size_t next = path.find('/', pos);
      std::string_view part = path.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos);
      auto it = paths_.find(PathKey{node, part});
      if (it == paths_.end()) return nullptr;
      node = it->second;
      if (next == std::string_view::npos) return nodes_[node];
      pos = next + 1;
    }
  }

 private:
  struct Key {
    const Object* parent;
    std::string_view name;
    bool operator==(const Key&) const = default;
  };
  struct PathKey {
    size_t parent;
    std::string_view name;
    bool operator==(const PathKey&) const = default;
  };
  struct Hash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.parent) ^ (std::hash<std::string_view>()(k.name) * 0x9e3779b97f4a7c15ULL);
    }
    size_t operator()(const PathKey& k) const {
      return std::hash<size_t>()(k.parent) ^ (std::hash<std::string_view>()(k.name) * 0x9e3779b97f4a7c15ULL);
    }
  };
  std::unordered_map<Key, Object*, Hash> children_;
  std::unordered_map<PathKey, size_t, Hash> paths_;
  std::vector<Object*> nodes_;
};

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

// A template once built: its tree, and what a copy of it costs.
struct Built {
  Object* root;
  size_t objects;  // in the tree
  int height;      // levels of objects in the tree
  size_t values;   // values the tree was made of, copies in it counted whole
};

// What a scene is made of, counted as its files are read, its variables substituted and its
// templates copied: past the bound the scene is refused.
class ValueBudget {
 public:
  // Counts toward the scene's values; past the bound the scene is refused.
  void spend(size_t values, const std::string& file) {
    values_ += values;
    if (values_ > kMaxSceneValues)
      throw DataError(file + ": the scene is made of more than " + std::to_string(kMaxSceneValues) +
                      " values (its files, variables and template copies together)");
  }
  size_t spent() const { return values_; }

 private:
  size_t values_ = 0;
};

// A data file of the loader's; one that cannot be read is reported where it is named.
const json& fileFor(SceneLoader& loader, const std::string& rel, const Where& w) {
  try {
    return loader.file(rel);
  } catch (const DataError& e) {
    w.fail(std::string("cannot use ") + e.what());
  }
}

// The scene's variables: given by the caller, defaulted by the documents, substituted into
// every document that holds a "${...}", with what came from which variable remembered so that
// a bad value is reported where the variable was written.
class Variables {
 public:
  // written: where each of vars was written ("data/levels.json: level 2, ..." or a file), for
  // those the caller knows.
  Variables(json vars, std::map<std::string, std::string> written, ValueBudget& budget)
      : vars_(std::move(vars)), written_(std::move(written)), budget_(budget) {}

  // A whole document substituted, then recorded once it is where it stays (record keeps
  // pointers into it).
  json substituteDocument(const json& raw, const std::string& fileName) {
    substituted_ = false;
    return substitute(raw, fileName);
  }
  // Remembers the nodes of a substituted document that came from variables written somewhere
  // known: raw is the document as written, sub the same after substitution.
  void record(const json& raw, const json& sub) {
    // Most files substitute nothing (a district's hundreds of kilobytes): nothing to walk.
    if (written_.empty() || !substituted_) return;
    if (raw.is_string()) {
      const std::string& s = raw.get_ref<const std::string&>();
      for (size_t a = s.find("${"); a != std::string::npos; a = s.find("${", a + 2)) {
        size_t b = s.find('}', a);
        if (b == std::string::npos) break;
        std::string name = s.substr(a + 2, b - a - 2);
        if (written_.count(name)) {
          fromVariable(sub, name);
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
  // The variable a node came from, if it came from one written somewhere known.
  const std::string* variableOf(const json* node) const {
    auto it = fromVariable_.find(node);
    return it == fromVariable_.end() ? nullptr : &it->second;
  }
  // Where a variable was written.
  const std::string& writtenAt(const std::string& name) const { return written_.at(name); }

  // An included file may give defaults for variables nobody set; file: where it says so.
  void takeDefaults(const json& raw, const std::string& file) {
    if (raw.is_object() && raw.contains("vars") && raw["vars"].is_object())
      for (auto& [k, v] : raw["vars"].items())
        if (!vars_.contains(k)) {
          vars_[k] = v;
          written_[k] = file;
        }
  }

 private:
  // Substitutes "${name}" in every text of j: a text that is exactly one "${name}" becomes the
  // value itself (of any type), otherwise the value is pasted as text. What substitution makes
  // counts toward the scene's values, so that a large variable pasted many times is refused.
  json substitute(const json& j, const std::string& fileName) {
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s.find("${") == std::string::npos) {
        budget_.spend(1 + s.size() / kTextBytesPerValue, fileName);
        return j;
      }
      substituted_ = true;
      auto lookup = [&](const std::string& name) -> const json& {
        if (!vars_.is_object() || !vars_.contains(name))
          throw DataError(fileName + ": \"${" + name + "}\" names no variable of this scene");
        return vars_[name];
      };
      if (s.size() > 3 && s.rfind("${", 0) == 0 && s.back() == '}' && s.find("${", 2) == std::string::npos) {
        const json& v = lookup(s.substr(2, s.size() - 3));
        budget_.spend(valuesIn(v), fileName);
        return v;
      }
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
        std::string pasted =
            v.is_string() ? v.get<std::string>() : v.dump(-1, ' ', false, json::error_handler_t::replace);
        budget_.spend(1 + pasted.size() / kTextBytesPerValue, fileName);
        out += pasted;
        pos = b + 1;
      }
      return out;
    }
    budget_.spend(1, fileName);
    if (j.is_array()) {
      json out = json::array();
      for (auto& e : j) out.push_back(substitute(e, fileName));
      return out;
    }
    if (j.is_object()) {
      json out = json::object();
      for (auto& [k, v] : j.items()) out[k] = substitute(v, fileName);
      return out;
    }
    return j;
  }

  // Marks sub and everything in it as the variable name's.
  void fromVariable(const json& sub, const std::string& name) {
    fromVariable_.emplace(&sub, name);
    if (sub.is_structured())
      for (auto& e : sub) fromVariable(e, name);
  }

  json vars_;
  std::map<std::string, std::string> written_;  // where each variable was written, where known
  ValueBudget& budget_;
  std::map<const json*, std::string> fromVariable_;
  bool substituted_ = false;  // the last document substituted held a "${"
};

// The documents a scene is made of (its own, what it extends, what it includes, each file
// inside the one before at most once), gathered into the templates by name and the objects to
// build, each with its file and its namespace. Nothing is built yet.
class Sources {
 public:
  // top: the document's own name under the data directory, if any.
  Sources(SceneLoader& loader, Variables& vars, ValueBudget& budget, const std::string& top)
      : loader_(loader), vars_(vars), budget_(budget) {
    if (!top.empty()) open_.push_back(top);
  }

  void collect(const json& doc, const std::string& file, int depth = 0, const std::string& prefix = "") {
    Where w{file};
    if (depth > 16) w.fail("\"extends\" and \"include\" nest too deeply (a file includes itself?)");
    if (!doc.is_object()) w.fail("expected a JSON object at the top, found " + typeOf(doc));
    for (auto& [k, v] : doc.items()) {
      if (k != "extends" && k != "include" && k != "templates" && k != "objects" && k != "vars" && k != "about")
        w.fail("unknown key \"" + k + "\" (expected extends, include, templates, objects, vars, about)");
      (void)v;
    }
    if (doc.contains("vars") && !doc["vars"].is_object()) w.fail(doc["vars"], "\"vars\" must be an object");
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

  const std::map<std::string, Source>& templates() const { return templates_; }
  const std::vector<Source>& objects() const { return objects_; }

 private:
  // An included file may give defaults for variables nobody set.
  void takeVars(const std::string& rel, const Where& w) { vars_.takeDefaults(fileFor(loader_, rel, w), fullName(rel)); }

  // A data file's name as errors give it: under the data directory.
  std::string fullName(const std::string& rel) const { return loader_.dataDir() + "/" + rel; }

  // prefix: the include's own namespace, within outer (the including file's).
  void include(const std::string& rel, const std::string& prefix, const Where& w, int depth, const std::string& outer) {
    // A file inside itself would include itself for ever: the file that closes the loop is
    // at fault, and the loop is named.
    if (std::find(open_.begin(), open_.end(), rel) != open_.end()) {
      std::string loop;
      for (auto it = std::find(open_.begin(), open_.end(), rel); it != open_.end(); ++it) loop += *it + " -> ";
      w.fail("includes itself: " + loop + rel);
    }
    const json* raw = &fileFor(loader_, rel, w);
    // A namespaced file brings templates only: its variables would meet the scene's.
    if (prefix.empty()) takeVars(rel, w);
    const std::string file = fullName(rel);
    if (const SceneLoader::Shape& shape = loader_.shapeOf(rel); !shape.placeholders) {
      // Substitution would make an exact copy (the districts' files, included whole by the
      // showcase): use the file as read, for the same count of values.
      budget_.spend(shape.values, file);
      open_.push_back(rel);
      collect(*raw, file, depth + 1, outer + prefix);
      open_.pop_back();
      return;
    }
    docs_.push_back(std::make_unique<json>(vars_.substituteDocument(*raw, file)));
    vars_.record(*raw, *docs_.back());
    open_.push_back(rel);
    collect(*docs_.back(), file, depth + 1, outer + prefix);
    open_.pop_back();
  }

  SceneLoader& loader_;
  Variables& vars_;
  ValueBudget& budget_;
  std::vector<std::string> open_;  // the files being collected, each inside the one before
  std::vector<std::unique_ptr<json>> docs_;
  std::map<std::string, Source> templates_;
  std::vector<Source> objects_;
};

// The animations' clip libraries, each read and checked once per scene.
class ClipLibraries {
 public:
  explicit ClipLibraries(SceneLoader& loader) : loader_(loader) {}

  struct Library {
    std::shared_ptr<const ClipLibrary> clips;
    size_t values;
  };

  // A clip library, read and checked once per scene however many objects use it; user: the
  // field that names it, where a file that cannot be read is reported.
  const Library& library(const std::string& rel, const Where& user) {
    if (auto it = libraries_.find(rel); it != libraries_.end()) return it->second;
    const json& j = fileFor(loader_, rel, user);
    const std::string file = loader_.dataDir() + "/" + rel;
    Where lw{file};
    auto only = [](const json& o, std::initializer_list<const char*> allowed, const Where& at, const char* what) {
      for (auto& [k, v] : o.items()) {
        (void)v;
        bool known = false;
        for (const char* a : allowed) known = known || k == a;
        if (known) continue;
        std::string list;
        for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        at.fail("unknown key \"" + k + "\" in " + what + " (" + list + ")");
      }
    };
    if (!j.is_object() || !j.contains("clips") || !j["clips"].is_object()) lw.fail("expected {\"clips\": {...}}");
    only(j, {"clips", "about"}, lw, "a clip library");
    auto clips = std::make_shared<ClipLibrary>();
    const size_t values = valuesIn(j["clips"]);
    for (auto& [name, cj] : j["clips"].items()) {
      Where cw{file, nullptr, "", "clip " + name};
      if (!cj.is_object()) cw.fail(cj, "a clip is an object {\"length\", \"loop\", \"tracks\"}, found " + describe(cj));
      only(cj, {"length", "loop", "tracks"}, cw, "a clip");
      Clip clip;
      clip.name = name;
      if (cj.contains("length"))
        clip.length = number(cj["length"], keyed(cw, "length"), "a number", boundsOf(fieldRange(kClip, "length")));
      if (cj.contains("loop")) {
        if (!cj["loop"].is_boolean()) cw.fail("\"loop\" must be true or false");
        clip.loop = cj["loop"].get<bool>();
      }
      if (cj.contains("tracks")) {
        if (!cj["tracks"].is_array()) cw.fail("\"tracks\" must be an array");
        for (auto& tj : cj["tracks"]) {
          if (!tj.is_object()) cw.fail(tj, "a track is an object {\"part\", \"keys\"}, found " + describe(tj));
          only(tj, {"part", "keys"}, cw, "a track");
          Track t;
          if (tj.contains("part")) {
            if (!tj["part"].is_string()) cw.fail("\"part\" must be a path text");
            t.part = tj["part"].get<std::string>();
          }
          if (!tj.contains("keys") || !tj["keys"].is_array()) cw.fail("every track needs \"keys\"");
          for (auto& kj : tj["keys"]) {
            if (!kj.is_object()) cw.fail(kj, "a key is an object {\"t\", \"pos\", \"rot\", \"scale\"}");
            only(kj, {"t", "pos", "rot", "scale"}, cw, "a key");
            Keyframe k;
            if (!kj.contains("t")) cw.fail("every key needs \"t\"");
            auto key = [&](const char* name) {
              return vec3Of(kj[name], keyed(cw, name), boundsOf(fieldRange(kClipKey, name)));
            };
            k.time = number(kj["t"], keyed(cw, "t"), "a number", boundsOf(fieldRange(kClipKey, "t")));
            if (kj.contains("pos")) k.position = key("pos"), t.hasPosition = true;
            if (kj.contains("rot")) k.euler = key("rot"), t.hasRotation = true;
            if (kj.contains("scale")) k.scale = key("scale"), t.hasScale = true;
            t.keys.push_back(k);
          }
          clip.tracks.push_back(std::move(t));
        }
      }
      (*clips)[name] = std::move(clip);
    }
    return libraries_.emplace(rel, Library{std::move(clips), values}).first->second;
  }

 private:
  SceneLoader& loader_;
  std::map<std::string, Library> libraries_;
};

bool isPartOf(const Object& o, const Object& whole) {
  for (const Object* p = &o; p; p = p->parent())
    if (p == &whole) return true;
  return false;
}

// Points every reference read while a tree (or the scene) was built at what its path names,
// now that every object it may name exists: index finds paths in that tree (or scene).
void resolveReferences(std::vector<Pending>& pending, const PathIndex& index) {
  // The component of a class on an object, found once however many references name it.
  struct OnKey {
    Object* target;
    const FieldInfo* field;
    bool operator==(const OnKey&) const = default;
  };
  struct OnHash {
    size_t operator()(const OnKey& k) const {
      return std::hash<const void*>()(k.target) ^ (std::hash<const void*>()(k.field) * 31);
    }
  };
  std::unordered_map<OnKey, Component*, OnHash> found;
  for (auto& p : pending) {
    Component* c = p.component.get();
    if (!c) continue;
    Object* target = nullptr;
    const std::string& path = p.path;
    if (path == ".")
      target = p.self.get();
    else if (path.rfind("./", 0) == 0)
      target = index.below(*p.self.get(), std::string_view(path).substr(2));
    else if (path == "~")
      target = p.root.get();
    else if (path.rfind("~/", 0) == 0)
      target = index.below(*p.root.get(), std::string_view(path).substr(2));
    else if (p.inTemplate)
      p.where.fail(*p.value,
                   "a template refers only to its own parts (\".\", \"./part\", \"~/part\"), not to \"" + path + "\"");
    else
      target = index.find(path);
    if (!target) p.where.fail(*p.value, "no object at \"" + path + "\"");
    if (p.field->ownPart && !isPartOf(*target, *p.self.get()))
      p.where.fail(*p.value,
                   "expected the object itself or one of its parts (\".\", \"./part\"), found \"" + path + "\"");
    bool list = p.field->kind == FieldKind::ObjectRefList || p.field->kind == FieldKind::ComponentRefList;
    if (p.field->kind == FieldKind::ObjectRef || p.field->kind == FieldKind::ObjectRefList) {
      void* ptr = p.field->ptr(*c);
      if (list)
        (*static_cast<std::vector<Handle<Object>>*>(ptr))[p.index] = target;
      else
        *static_cast<Handle<Object>*>(ptr) = target;
    } else {
      auto [it, fresh] = found.try_emplace(OnKey{target, p.field}, nullptr);
      if (fresh) it->second = p.field->findOn(*target);
      if (!it->second) p.where.fail(*p.value, "object \"" + target->path() + "\" has no " + p.field->refType);
      p.field->setRef(*c, p.index, it->second);
    }
  }
  pending.clear();
}

// The scene's objects built from the sources, with the templates they reach (only those: a
// file may bring many templates a scene never uses): fields read and checked, references
// resolved once a tree is whole, components finished (clips given) before any copy is made.
class TreeBuilder {
 public:
  TreeBuilder(Scene& scene, const Sources& sources, ValueBudget& budget, ClipLibraries& clips)
      : scene_(scene), sources_(sources), budget_(budget), clips_(clips) {}

  // Builds the objects, and the templates they reach (only those: a file may bring many
  // templates a scene never uses).
  void buildAll() {
    std::vector<Pending> pending;
    std::vector<Object*> roots;
    for (auto& src : sources_.objects()) {
      prefix_ = src.prefix;
      roots.push_back(buildObject(*src.j, src.file, nullptr, false, nullptr, 1, pending));
    }
    prefix_.clear();
    PathIndex index;
    if (!pending.empty()) index.addScene(scene_);
    resolveReferences(pending, index);
    finishAll(0);
    for (Object* r : roots) scene_.awaken(*r);
  }

 private:
  // at: the node naming the template, when there is one.
  const Built& ensureTemplate(const std::string& asked, const Where& w, const json* at = nullptr) {
    // A name given inside a namespaced file means that file's template first.
    const std::string name = !prefix_.empty() && sources_.templates().count(prefix_ + asked) ? prefix_ + asked : asked;
    if (auto it = built_.find(name); it != built_.end()) return it->second;
    auto it = sources_.templates().find(name);
    if (it == sources_.templates().end()) {
      std::string msg = "no template named \"" + name + "\"";
      if (at) w.fail(*at, msg);
      w.fail(msg);
    }
    if (building_.count(name)) w.fail("template \"" + name + "\" uses itself");
    if (static_cast<int>(building_.size()) >= kMaxTemplateDepth)
      w.fail("templates use templates more than " + std::to_string(kMaxTemplateDepth) + " deep (at \"" + name + "\")");
    building_.insert(name);
    const size_t valuesBefore = budget_.spent(), innerBefore = innerValues_, finishBefore = afterLoad_.size();
    std::vector<Pending> pending;
    const std::string outer = prefix_;
    prefix_ = it->second.prefix;
    Object* root = buildObject(*it->second.j, it->second.file, nullptr, true, nullptr, 1, pending);
    prefix_ = outer;
    PathIndex index;
    if (!pending.empty()) index.addTree(*root);
    resolveReferences(pending, index);
    // Finished before any copy is made, so that copies carry what finishing gives (clips).
    finishAll(finishBefore);
    building_.erase(name);
    // What the templates first built inside this one cost is theirs, not this one's.
    Built b{root, 0, 0, budget_.spent() - valuesBefore - (innerValues_ - innerBefore)};
    innerValues_ += b.values;
    measure(b);
    return built_.emplace(name, b).first->second;
  }

  static void measure(Built& b) {
    std::vector<std::pair<Object*, int>> stack{{b.root, 1}};
    while (!stack.empty()) {
      auto [o, level] = stack.back();
      stack.pop_back();
      ++b.objects;
      b.height = std::max(b.height, level);
      for (auto& h : o->children())
        if (Object* c = h.get()) stack.emplace_back(c, level + 1);
    }
  }

  // depth: the level the object goes at (1 for a root).
  Object* buildObject(const json& j, const std::string& file, Object* parent, bool asTemplate, Object* treeRoot,
                      int depth, std::vector<Pending>& pending) {
    Where w{file, parent,
            j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : ""};
    if (!j.is_object()) w.fail("expected an object, found " + describe(j));
    static const std::set<std::string> keys = {"name",       "tag",        "active",   "position", "rotation", "scale",
                                               "quaternion", "components", "children", "use",      "set"};
    for (auto& [k, v] : j.items()) {
      if (!keys.count(k)) w.fail("unknown key \"" + k + "\"");
      if (k != "children") budget_.spend(valuesIn(v), file);
    }
    Object* o;
    if (j.contains("use")) {
      if (!j["use"].is_string()) w.fail(j["use"], "\"use\" must name a template");
      const Built& tpl = ensureTemplate(j["use"].get<std::string>(), w, &j["use"]);
      if (depth - 1 + tpl.height > kMaxObjectDepth)
        w.fail("objects nest more than " + std::to_string(kMaxObjectDepth) + " deep (with template \"" +
               j["use"].get<std::string>() + "\")");
      makeRoomFor(tpl.objects, w);
      budget_.spend(tpl.values, file);
      o = scene_.copy(*tpl.root, parent, asTemplate);
      if (!w.below.empty()) o->name = w.below;
    } else {
      if (j.contains("name") && !j["name"].is_string())
        w.fail(j["name"], "\"name\" must be a text, found " + describe(j["name"]));
      if (w.below.empty()) w.fail("every object needs a \"name\"");
      if (depth > kMaxObjectDepth) w.fail("objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
      makeRoomFor(1, w);
      o = asTemplate ? scene_.createTemplate(w.below, parent) : scene_.create(w.below, parent);
    }
    if (!treeRoot) treeRoot = o;
    w.at = o;
    w.below.clear();
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) w.fail(j["tag"], "\"tag\" must be a text");
      o->tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) w.fail(j["active"], "\"active\" must be true or false");
      o->setActive(j["active"].get<bool>());
    }
    static const Bounds position = boundsOf(fieldRange(kObjectKeys, "position")),
                        rotation = boundsOf(fieldRange(kObjectKeys, "rotation")),
                        scale = boundsOf(fieldRange(kObjectKeys, "scale"));
    if (j.contains("position")) o->setLocalPosition(vec3Of(j["position"], keyed(w, "position"), position));
    if (j.contains("rotation")) o->setLocalRotation(eulerToQuat(vec3Of(j["rotation"], keyed(w, "rotation"), rotation)));
    if (j.contains("scale")) o->setLocalScale(vec3Of(j["scale"], keyed(w, "scale"), scale));
    if (j.contains("quaternion")) {
      const json& q = j["quaternion"];
      const Where qw = keyed(w, "quaternion");
      if (!q.is_array() || q.size() != 4) qw.fail(q, "\"quaternion\" must be 4 numbers (x, y, z, w)");
      const Bounds b = boundsOf(fieldRange(kObjectKeys, "quaternion"));
      const glm::quat r(number(q[3], qw, "a number", b), number(q[0], qw, "a number", b),
                        number(q[1], qw, "a number", b), number(q[2], qw, "a number", b));
      // Of another length it would scale what it turns, and of none it turns nothing into NaN.
      if (std::abs(glm::length(r) - 1.0f) > 1e-3f)
        qw.fail(q, "a rotation's 4 numbers have length 1, found " + describe(q));
      o->setLocalRotation(r);
    }
    if (j.contains("components")) {
      const json& list = j["components"];
      if (!list.is_array()) w.fail("\"components\" must be an array");
      if (o->components().size() + list.size() > kMaxComponentsPerObject)
        w.fail("more than " + std::to_string(kMaxComponentsPerObject) + " components on one object (" +
               std::to_string(o->components().size() + list.size()) + ")");
      for (auto& cj : list) addComponent(*o, cj, w, asTemplate, treeRoot, pending);
    }
    if (j.contains("set")) setOverrides(*o, j["set"], w, asTemplate, treeRoot, pending);
    if (j.contains("children")) {
      if (!j["children"].is_array()) w.fail("\"children\" must be an array");
      for (auto& cj : j["children"]) buildObject(cj, file, o, asTemplate, treeRoot, depth + 1, pending);
    }
    return o;
  }

  void makeRoomFor(size_t objects, const Where& w) {
    if (scene_.objects().size() + scene_.templates().size() + objects > kMaxSceneObjects)
      w.fail("the scene has more than " + std::to_string(kMaxSceneObjects) + " objects (template parts included)");
  }

  // Field overrides on components of an object copied from a template:
  // "set": {"Type": {...}} or {"child/path#Type": {...}}.
  void setOverrides(Object& o, const json& set, const Where& w, bool asTemplate, Object* treeRoot,
                    std::vector<Pending>& pending) {
    if (!set.is_object()) w.fail("\"set\" must be an object");
    PathIndex parts;
    bool indexed = false;
    // The first component of each class on each object named, found once.
    std::unordered_map<Object*, std::unordered_map<std::string_view, Component*>> byType;
    for (auto& [key, fields] : set.items()) {
      std::string target = key, type = key;
      Object* on = &o;
      if (auto hash = key.find('#'); hash != std::string::npos) {
        target = key.substr(0, hash);
        type = key.substr(hash + 1);
        if (!indexed) parts.addTree(o), indexed = true;
        on = parts.below(o, target);
        if (!on) w.fail("\"set\" names no part \"" + target + "\"");
      }
      auto [types, fresh] = byType.try_emplace(on);
      if (fresh)
        for (auto& cc : on->components()) types->second.emplace(cc->typeName(), cc.get());
      auto found = types->second.find(type);
      if (found == types->second.end())
        w.fail("\"set\" names component \"" + type + "\", which the object does not have");
      Where cw = w;
      cw.at = on;
      cw.component = type;
      setFields(*found->second, fields, cw, asTemplate, treeRoot, pending, false);
    }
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
      // Also where "set" changes a copy's field: a required reference left null would stop
      // the game at its first use.
      if (f->required && v.is_null()) fw.fail(v, "is required");
      setField(c, *f, v, fw, asTemplate, treeRoot, pending);
    }
    if (fresh) {
      for (auto& f : info->fields) {
        Where fw = w;
        fw.field = f.name;
        if (f.required && !fields.contains(f.name)) fw.fail("is required");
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
        if (!fitsInt(v)) w.fail(v, "integer out of range: " + describe(v));
        const auto i = static_cast<int>(v.get<int64_t>());
        if (i < f.min || i > f.max) w.fail(v, "expected " + rangeText(boundsOf(f)) + ", found " + describe(v));
        *static_cast<int*>(p) = i;
        break;
      }
      case FieldKind::Float:
        *static_cast<float*>(p) = number(v, w, kindName(f.kind), boundsOf(f));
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
        const Bounds b = boundsOf(f);
        *static_cast<glm::vec2*>(p) = {number(v[0], w, "a number", b), number(v[1], w, "a number", b)};
        break;
      }
      case FieldKind::Vec3:
        expect(v.is_array() && v.size() == 3);
        *static_cast<glm::vec3*>(p) = vec3Of(v, w, boundsOf(f));
        break;
      case FieldKind::Quat: {
        expect(v.is_array() && v.size() == 4);
        const Bounds b = boundsOf(f);
        *static_cast<glm::quat*>(p) = glm::quat(number(v[3], w, "a number", b), number(v[0], w, "a number", b),
                                                number(v[1], w, "a number", b), number(v[2], w, "a number", b));
        break;
      }
      case FieldKind::Color: {
        expect(v.is_array() && (v.size() == 3 || v.size() == 4));
        const Bounds b = boundsOf(f);
        Color col{number(v[0], w, "a number", b), number(v[1], w, "a number", b), number(v[2], w, "a number", b),
                  v.size() == 4 ? number(v[3], w, "a number", b) : 1.0f};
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
        for (auto& e : v) out.push_back(number(e, w, "a number", boundsOf(f)));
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
        *static_cast<Prefab*>(p) = v.is_null() ? Prefab{} : prefab(v, w);
        break;
      }
      case FieldKind::PrefabList: {
        listCheck();
        auto& out = *static_cast<std::vector<Prefab>*>(p);
        out.clear();
        for (auto& e : v) {
          if (!e.is_null() && !e.is_string()) w.fail(e, "expected an array of template names, found " + describe(e));
          out.push_back(e.is_null() ? Prefab{} : prefab(e, w));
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

  // The template a Prefab field names, which the scene's rules may copy while it runs.
  Prefab prefab(const json& name, const Where& w) {
    Object* root = ensureTemplate(name.get<std::string>(), w, &name).root;
    scene_.expectCopies(*root);
    return Prefab{root};
  }

  // Finishes the components added since entry `from` of the list, and drops them from it.
  void finishAll(size_t from) {
    for (size_t i = from; i < afterLoad_.size(); ++i) finish(afterLoad_[i].first, afterLoad_[i].second);
    afterLoad_.resize(from);
  }

  // Per-class work once the fields are set: clip libraries for animations.
  void finish(Handle<Component> h, const Where& w) {
    auto* a = dynamic_cast<Animation*>(h.get());
    if (!a || a->library.empty()) return;
    Where lw = w;
    lw.field = "library";
    const std::string rel = "animations/" + a->library + ".json";
    const ClipLibraries::Library& lib = clips_.library(rel, lw);
    // Every part a track poses is a part of the animated object, found as the animation finds
    // it every frame.
    for (auto& [name, clip] : *lib.clips)
      for (const Track& t : clip.tracks)
        if (!a->hasPart(t.part))
          lw.fail("clip \"" + name + "\" of " + rel + " poses \"" + t.part + "\", which object \"" +
                  a->object().path() + "\" does not have");
    budget_.spend(lib.values, w.file);
    a->setClips(lib.clips);
    if (!a->defaultClip.empty()) {
      if (!a->hasClip(a->defaultClip)) {
        Where dw = w;
        dw.field = "defaultClip";
        dw.fail("no clip named \"" + a->defaultClip + "\" in " + rel);
      }
      a->play(a->defaultClip);
    }
  }

  Scene& scene_;
  const Sources& sources_;
  ValueBudget& budget_;
  ClipLibraries& clips_;
  std::string prefix_;  // the namespace of what is being built
  std::map<std::string, Built> built_;
  std::set<std::string> building_;
  std::vector<std::pair<Handle<Component>, Where>> afterLoad_;
  size_t innerValues_ = 0;  // what the templates built so far cost, each counted once
};

}  // namespace

const json& SceneLoader::file(const std::string& relPath) {
  used_.insert(relPath);
  if (auto it = cache_.find(relPath); it != cache_.end()) return it->second;
  if (relPath.find("..") != std::string::npos || (!relPath.empty() && relPath[0] == '/'))
    throw DataError(relPath + ": data files are named relative to the data directory");
  std::string full = dataDir_ + "/" + relPath;
  std::string text = readFileText(full, kMaxDataFileBytes, "the file");
  return cache_.emplace(relPath, parseJson(text, full)).first->second;
}

std::unique_ptr<Scene> SceneLoader::build(const std::string& sceneName, const json& doc, const std::string& fileName,
                                          const json& vars, uint64_t eligibleFrame, const VarsOrigin& origin) {
  return build(sceneName, doc, fileName, "", vars, eligibleFrame, origin);
}

std::unique_ptr<Scene> SceneLoader::build(const std::string& sceneName, const json& doc, const std::string& fileName,
                                          const std::string& relPath, const json& vars, uint64_t eligibleFrame,
                                          const VarsOrigin& origin) {
  // Last of all, whether the build worked or not: the parsed files no scene has asked for
  // since the previous build go (the showcase reads every district; the next scene none).
  struct Release {
    SceneLoader& loader;
    ~Release() { loader.releaseUnused(true); }
  } release{*this};
  // A different scene: the previous one's files are let go before this one is built, not
  // after, so that the two scenes' files are never held at once (the showcase's districts and
  // then a level's). A scene built again (a restart) reads the same files: they stay.
  if (sceneName != lastScene_) releaseUnused(false);
  lastScene_ = sceneName;
  auto scene = std::make_unique<Scene>(sceneName);
  scene->setEligibleFrame(eligibleFrame);
  json merged = vars.is_object() ? vars : json::object();
  std::map<std::string, std::string> written;
  for (const std::string& name : origin.names) written[name] = origin.where;
  if (doc.contains("vars")) {
    if (!doc["vars"].is_object()) throw DataError(fileName + ": \"vars\" must be an object");
    // Values given by the caller (the level table) win over the document's defaults.
    for (auto& [k, v] : doc["vars"].items())
      if (!merged.contains(k)) {
        merged[k] = v;
        written[k] = fileName;
      }
  }
  ValueBudget budget;
  Variables variables(merged, std::move(written), budget);
  Sources sources(*this, variables, budget, relPath);
  ClipLibraries clips(*this);
  json top;  // outlives the build: the phases keep pointers into it
  try {
    top = variables.substituteDocument(doc, fileName);
    variables.record(doc, top);
    sources.collect(top, fileName);
    TreeBuilder(*scene, sources, budget, clips).buildAll();
  } catch (const BadValue& e) {
    // The value was written elsewhere (the caller's row, a district's variables): say so
    // there, and what it was used for. Where another data file wrote it, either file may be
    // the one to change, so both are named; the caller's own document is the game's.
    if (const std::string* var = variables.variableOf(e.node))
      if (const std::string& at = variables.writtenAt(*var); at != e.where.file) {
        const bool byCaller = origin.names.count(*var) && at == origin.where;
        const std::string use = byCaller ? e.where.parts() : e.where.str();
        throw DataError(
            oneLine(at + ", variable \"" + *var + "\": " + e.msg + (use.empty() ? "" : " (used by " + use + ")")));
      }
    throw;
  } catch (const DataError&) {
    throw;
  } catch (const std::exception& e) {
    // Whatever went wrong is still this file's: say so in its one line.
    throw DataError(fileName + ": cannot build the scene: " + e.what());
  }
  return scene;
}

const SceneLoader::Shape& SceneLoader::shapeOf(const std::string& relPath) {
  if (auto it = shapes_.find(relPath); it != shapes_.end()) return it->second;
  const json& j = file(relPath);
  return shapes_.emplace(relPath, Shape{valuesIn(j), hasPlaceholder(j)}).first->second;
}

void SceneLoader::releaseUnused(bool buildEnded) {
  for (auto it = cache_.begin(); it != cache_.end();) it = used_.count(it->first) ? std::next(it) : cache_.erase(it);
  for (auto it = shapes_.begin(); it != shapes_.end();)
    it = cache_.count(it->first) ? std::next(it) : shapes_.erase(it);
  if (buildEnded) used_.clear();
}

std::unique_ptr<Scene> SceneLoader::buildFile(const std::string& sceneName, const std::string& relPath,
                                              const json& vars, uint64_t eligibleFrame) {
  return build(sceneName, file(relPath), dataDir_ + "/" + relPath, relPath, vars, eligibleFrame, {});
}

}  // namespace eng
