// A programmer's mistake stops the program with a message that says what to do, instead of a
// null dereference.

#include <gtest/gtest.h>

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/scene.hpp"

namespace {

TEST(ProgrammingErrors, AbsentHandleAndDetachedComponentStopWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  eng::registerEngineComponents();
  eng::Handle<eng::Object> gone;
  {
    eng::Scene s;
    gone = s.create("velho");
    EXPECT_EQ(gone->name, "velho");
  }
  EXPECT_DEATH((void)gone->name, "Handle to an absent object");
  EXPECT_DEATH((void)(*gone).name, "Handle to an absent object");
  eng::MeshRenderer loose;
  EXPECT_DEATH((void)loose.object(), "component not attached to an object");
}

// Classes whose set-up is a mistake, each registered only inside the death test's child.
struct Plain : eng::Behaviour {
  int a = 0;
  static void describe(eng::ClassDef<Plain>& d) { d.field("a", &Plain::a); }
};
struct Other : eng::Behaviour {};
struct FieldTwice : eng::Behaviour {
  int a = 0, b = 0;
  static void describe(eng::ClassDef<FieldTwice>& d) { d.field("a", &FieldTwice::a).field("a", &FieldTwice::b); }
};
struct Reserved : eng::Behaviour {
  bool on = false;
  static void describe(eng::ClassDef<Reserved>& d) { d.field("enabled", &Reserved::on); }
};
struct OptionFirst : eng::Behaviour {
  static void describe(eng::ClassDef<OptionFirst>& d) { d.required(); }
};

// A class or a field given two meanings is the program's mistake, not the data's: it stops
// the program at once, saying which, instead of letting the last definition win quietly or
// reaching the player as a bad data file.
TEST(ProgrammingErrors, AClassOrFieldGivenTwoMeaningsStopsWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto& r = eng::Registry::instance();
  r.define<Plain>("ProbeTwice");
  r.define<Plain>("ProbeTwice");  // the same definition again (every session registers the game)
  EXPECT_EQ(r.find("ProbeTwice")->fields.size(), 1u);
  struct Case {
    const char* what;
    void (*mistake)();
    const char* said;
  } cases[] = {
      {"one name for two classes", [] { eng::Registry::instance().define<Other>("ProbeTwice"); },
       "class name \"ProbeTwice\" registered twice, for two classes"},
      {"two names for one class", [] { eng::Registry::instance().define<Plain>("ProbeAgain"); },
       "one class registered under two names, \"ProbeTwice\" and \"ProbeAgain\""},
      {"a field bound twice", [] { eng::Registry::instance().define<FieldTwice>("FieldTwice"); },
       "class \"FieldTwice\": field \"a\" bound twice"},
      {"a field named as the data's own keys", [] { eng::Registry::instance().define<Reserved>("Reserved"); },
       "class \"Reserved\": field name \"enabled\" is reserved in scene data"},
      {"an option before any field", [] { eng::Registry::instance().define<OptionFirst>("OptionFirst"); },
       "class \"OptionFirst\": a field's option comes before any field"},
      {"the engine asked for before there is one", [] { (void)eng::Engine::current(); }, "no engine is running"},
  };
  for (const Case& c : cases) EXPECT_DEATH(c.mistake(), c.said) << c.what;
}

}  // namespace
