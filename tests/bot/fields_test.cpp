// The autoplayer reads the rules' classes and fields by name: each one it names is registered,
// with the kind it reads it as. A field renamed in a rule's describe() fails here, where in
// play the autoplayer would read it as absent and quietly play worse.

#include <gtest/gtest.h>

#include <string>

#include "bot/fields.hpp"
#include "game/register.hpp"

namespace {

TEST(AutoplayerFields, EveryClassAndFieldItReadsIsRegisteredWithItsKind) {
  game::registerAll();
  const eng::Registry& r = eng::Registry::instance();
  for (const char* name : bot::kClassesRead) EXPECT_NE(r.find(name), nullptr) << "class " << name;
  for (const bot::Field& f : bot::kFieldsRead) {
    SCOPED_TRACE(std::string(f.owner) + "." + f.name);
    const eng::ClassInfo* c = r.find(f.owner);
    ASSERT_NE(c, nullptr) << "no class " << f.owner;
    const eng::FieldInfo* field = c->field(f.name);
    ASSERT_NE(field, nullptr) << "no field " << f.name;
    EXPECT_EQ(field->kind, f.kind) << "registered as " << eng::kindName(field->kind) << ", read as "
                                   << eng::kindName(f.kind);
  }
}

}  // namespace
