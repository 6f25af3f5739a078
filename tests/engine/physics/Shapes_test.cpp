#include "engine/physics/Shapes.h"
#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

namespace gloop::shapes {
namespace {

using physics_test::Lcg;

// The quick overlap answer must be the contact test's answer, for shapes well inside, straddling
// the faces of, touching and clear of turned boxes.
TEST(ShapesTest, IntersectsAgreesWithCollide) {
  Lcg rng{7};
  int overlapping = 0;
  for (int i = 0; i < 4000; ++i) {
    ColliderDef boxDef;
    boxDef.shape = ShapeType::Box;
    boxDef.halfExtents = {rng.Range(0.5f, 4), rng.Range(0.5f, 2), rng.Range(0.5f, 4)};
    glm::quat turn = glm::angleAxis(rng.Range(0, 6.28f), glm::normalize(glm::vec3(rng.Range(-1, 1), 1, rng.Range(-1, 1))));
    WorldShape box = Place(boxDef, {0, 0, 0}, i % 2 ? turn : glm::identity<glm::quat>(), glm::vec3(1.0f));

    ColliderDef roundDef;
    roundDef.shape = i % 3 == 0 ? ShapeType::Sphere : ShapeType::Capsule;
    roundDef.radius = i % 11 == 0 ? 0.0f : rng.Range(0.1f, 1);
    roundDef.height = rng.Range(0.5f, 4);
    glm::vec3 at{rng.Range(-4, 4), rng.Range(-2, 2), rng.Range(-4, 4)};
    glm::quat tilt = glm::angleAxis(rng.Range(0, 6.28f), glm::vec3(1, 0, 0));
    WorldShape round = Place(roundDef, at, tilt, glm::vec3(1.0f));

    SCOPED_TRACE("pair " + std::to_string(i));
    bool expected = Collide(round, box).has_value();
    ASSERT_EQ(Intersects(round, box), expected);
    ASSERT_EQ(Intersects(box, round), expected);
    overlapping += expected;
  }
  // Both answers occur often enough for the agreement to mean something.
  EXPECT_GT(overlapping, 800);
  EXPECT_LT(overlapping, 3200);
}

}  // namespace
}  // namespace gloop::shapes
