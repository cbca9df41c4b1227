// The showcase reads each district's view file (data/showcase/), not the whole
// district: the views it builds from them must be the ones the whole districts give, object
// for object and field for field. A view file that left out a template the view reaches would
// fail the build; one whose name went past the district to a shared template of the same name
// would build a different view, which only this comparison sees.

#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/register.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/loader.hpp"
#include "platform/core/registry.hpp"
#include "support/run.hpp"

namespace {

using nlohmann::json;

// One line per object of the tree, in order: its path, activity, transform, and every
// component with its plain fields.
void describe(const eng::Object& o, const std::string& path, std::ostringstream& out) {
  const auto& t = o.localTransform();
  out << path << (o.activeSelf() ? "" : " (off)") << " " << o.tag << " " << glm::to_string(t.localPosition)
      << glm::to_string(t.localRotation) << glm::to_string(t.localScale);
  for (const auto& c : o.components()) {
    out << " [" << c->typeName();
    const eng::ClassInfo* info = eng::Registry::instance().classOf(*c);
    if (info)
      for (const auto& f : info->fields) {
        void* p = f.ptr(*c);
        out << " " << f.name << "=";
        switch (f.kind) {
          case eng::FieldKind::Bool:
            out << *static_cast<bool*>(p);
            break;
          case eng::FieldKind::Int:
            out << *static_cast<int*>(p);
            break;
          case eng::FieldKind::Float:
            out << *static_cast<float*>(p);
            break;
          case eng::FieldKind::String:
            out << *static_cast<std::string*>(p);
            break;
          case eng::FieldKind::Vec3:
            out << glm::to_string(*static_cast<glm::vec3*>(p));
            break;
          case eng::FieldKind::Color: {
            const auto& col = *static_cast<eng::Color*>(p);
            out << col.r << "," << col.g << "," << col.b << "," << col.a;
            break;
          }
          case eng::FieldKind::Texture:
            out << static_cast<eng::Texture*>(p)->name;
            break;
          default:
            out << "?";
        }
      }
    out << "]";
  }
  out << "\n";
  for (const auto& k : o.children())
    if (const eng::Object* child = k.get()) describe(*child, path + "/" + child->name, out);
}

std::string describe(const eng::Scene& s) {
  std::ostringstream out;
  for (const auto& o : s.objects())
    if (!o->parent()) describe(*o, o->name, out);
  for (const auto& o : s.templates())
    if (!o->parent()) describe(*o, "template " + o->name, out);
  return out.str();
}

TEST(ShowcaseViews, AreTheViewsTheWholeDistrictsGive) {
  game::registerAll();
  eng::Engine engine;
  const std::string data = LANERUN_DATA_DIR;
  const json views = json::parse(testing_support::readFile(data + "/scenes/final7.json"));
  json whole = views;
  int districts = 0;
  for (auto& inc : whole["include"])
    if (inc.is_object()) {
      const std::string file = inc["file"].get<std::string>();
      const std::string page = file.substr(file.rfind('/') + 1);
      ASSERT_EQ(file, "showcase/" + page) << "the showcase includes a district's view file";
      inc["file"] = "districts/" + page;
      ++districts;
    }
  EXPECT_EQ(districts, 12);
  eng::SceneLoader loader(data);
  const std::string fromViews = describe(*loader.build("final7", views, "final7.json", json::object(), 0));
  const std::string fromWhole = describe(*loader.build("final7", whole, "final7.json", json::object(), 0));
  ASSERT_GT(fromWhole.size(), 10000u);
  EXPECT_TRUE(fromViews == fromWhole) << "the views differ from the whole districts' (" << fromViews.size() << " and "
                                      << fromWhole.size() << " characters described)";
}

}  // namespace
