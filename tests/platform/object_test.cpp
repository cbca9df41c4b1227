// Looking up an object's components: the first live one of a class (or a base class), on an
// object of a few components as on one of many, whose answers are kept until its components
// change.

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "support/probe.hpp"

namespace {

TEST(Components, TheFirstLiveComponentIsFoundHoweverManyTheObjectHas) {
  testing_support::registerProbe();
  for (int meshes : {2, 40}) {
    SCOPED_TRACE(std::to_string(meshes) + " meshes");
    eng::Engine e;
    eng::Object* o = e.scene().create("o");
    for (int i = 0; i < meshes; ++i) o->add<eng::MeshRenderer>();
    const uint32_t meshKind = o->components()[0]->kind();
    EXPECT_EQ(o->get<eng::Camera>(), nullptr);
    EXPECT_EQ(o->get<eng::Graphic>(), nullptr);
    EXPECT_EQ(o->get<eng::MeshRenderer>(), o->components()[0].get());

    // Attached: found at once, by its class and by a base class.
    auto* text = o->add<eng::Text>();
    EXPECT_EQ(o->get<eng::Text>(), text);
    EXPECT_EQ(o->get<eng::Graphic>(), text);
    auto* image = o->add<eng::Image>();
    EXPECT_EQ(o->get<eng::Graphic>(), text) << "the first of a base class";

    // Being destroyed: passed over from the moment it is asked to go, then gone.
    e.scene().destroy(text);
    EXPECT_EQ(o->get<eng::Text>(), nullptr);
    EXPECT_EQ(o->get<eng::Graphic>(), image);
    e.scene().destroy(o->components()[0].get());
    EXPECT_EQ(o->getKind(meshKind), o->components()[1].get());
    e.scene().flushDestroys();
    EXPECT_EQ(o->get<eng::Graphic>(), image);
    EXPECT_EQ(o->get<eng::MeshRenderer>(), o->components()[0].get());
    EXPECT_EQ(o->components().size(), static_cast<size_t>(meshes));  // meshes - 1, and the image

    // A copy answers for itself.
    eng::Object* copy = e.scene().instantiate(*o, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->get<eng::Graphic>(), copy->components().back().get());
    EXPECT_EQ(copy->get<eng::Text>(), nullptr);
    EXPECT_EQ(copy->getKind(meshKind), copy->components()[0].get());
  }
}

}  // namespace
