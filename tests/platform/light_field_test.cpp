// A light's kind is set from scene data under its own name, since "type" names the class.

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/loader.hpp"
#include "support/run.hpp"

TEST(LightData, KindIsReadFromLightTypeBesideTheClassName) {
  eng::registerEngineComponents();
  eng::Engine e;
  auto dir = testing_support::tempDir("light");
  testing_support::writeFile(dir / "scene.json", R"({"objects": [
    {"name": "sun", "components": [{"type": "Light"}]},
    {"name": "lamp", "components": [{"type": "Light", "lightType": "point", "range": 4, "intensity": 2}]}]})");
  eng::SceneLoader l(dir.string());
  auto s = l.buildFile("test", "scene.json", nlohmann::json::object(), 0);
  EXPECT_EQ(s->findPath("sun")->get<eng::Light>()->type, "directional");
  auto* lamp = s->findPath("lamp")->get<eng::Light>();
  EXPECT_EQ(lamp->type, "point");
  EXPECT_FLOAT_EQ(lamp->range, 4);
  EXPECT_FLOAT_EQ(lamp->intensity, 2);
}
