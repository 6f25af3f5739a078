/*
 * Loads small scenes from JSON, lets a WorldGatherer turn them into a WorldBatches and checks the
 * lists it filled. Solid and outlined instances are kept per LookKind, beside lists for shadows,
 * labels, particles and crit stars and one mesh for the tentacles. Gather takes the scene, the
 * aspect ratio of the view and the time in seconds. Movement shows up between successive calls on
 * the same gatherer, so the door test keeps one gatherer throughout while the slime test makes a
 * new one for each case.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/Material.h"
#include "engine/render_model/ParticleSystem.h"
#include "engine/render_model/Renderer.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/resources/ResourcesTypes.h"
#include "game/world/Door.h"
#include "game/world/WorldFixture.h"
#include "render/WorldBatches.h"

namespace gloop {
namespace {

using testing::WorldRun;

// Builds a Look component for the scene JSON. The extra fields are merged last, so a key given
// there wins over one already set, including kind.
Json Look(const char* kind, Json extra = Json::object()) {
  Json fields = {{"kind", kind}};
  fields.update(extra);
  return {{"type", "Look"}, {"fields", fields}};
}

// Objects stand one unit apart in rows of 20 and cycle through three kinds, so 600 of them fill x
// 0 to 19 and z 0 to 29, whose middle is the camera's 9.5 and 14.5. The camera is added on top of
// the count.
Json Crowd(int count) {
  Json objects = Json::array();
  for (int i = 0; i < count; ++i)
    objects.push_back({{"name", "S" + std::to_string(i)}, {"position", {i % 20, 0, i / 20}},
                       {"components", {Look(i % 3 == 0 ? "scientist" : i % 3 == 1 ? "football" : "crate")}}});
  // High over the crowd's middle, looking straight down, so every one of them is in view.
  objects.push_back({{"name", "Eye"}, {"position", {9.5, 60, 14.5}}, {"rotation", {90, 0, 0}}, {"components", {{{"type", "Camera"}}}}});
  return objects;
}

TEST(WorldBatchesTest, ACrowdIsOneBatchPerKindWhateverItsSize) {
  for (int count : {3, 60, 600}) {
    SCOPED_TRACE(count);
    WorldRun run;
    run.Load(Crowd(count));
    WorldGatherer gatherer;
    WorldBatches batches;
    gatherer.Gather(run.engine.GetScene(), 16.0f / 9.0f, 0.0, batches);
    EXPECT_TRUE(batches.camera.found);
    int kinds = 0;
    // Counts the kinds with at least one instance. Even the crowd of 3 holds one of each, so the
    // answer is 3 for all sizes.
    for (auto& list : batches.solid) kinds += list.empty() ? 0 : 1;
    EXPECT_EQ(kinds, 3) << "draws grow with the kinds on screen, not with the crowd";
    // Shadows and outlines are not part of InstanceCount: a crowd of 3 also has three shadows and
    // an outlined crate, yet it has to report 3.
    EXPECT_EQ(batches.InstanceCount(), count);
    EXPECT_EQ(int(batches.shadows.size()), count) << "every person and prop stands on a shadow";
    // An outlined kind is listed twice, once to be filled and once for its outline, so the two
    // lists have to stay equally long.
    EXPECT_EQ(batches.outlined[size_t(LookKind::Crate)].size(), batches.solid[size_t(LookKind::Crate)].size());
  }
}

TEST(WorldBatchesTest, OnlyWhatTheCameraCanSeeIsDrawn) {
  WorldRun run;
  // The camera stands at z = -6 and looks forward and down. The long wall is centred at z = -40
  // but is 100 long, so it reaches from -90 to 10. Testing its centre alone would drop it, and
  // this case makes the view test use the collider's extent.
  run.Load(Json::array({
      {{"name", "Eye"}, {"position", {0, 8, -6}}, {"rotation", {50, 0, 0}}, {"components", {{{"type", "Camera"}}}}},
      {{"name", "InFront"}, {"position", {0, 0, 4}}, {"components", {Look("crate")}}},
      {{"name", "Behind"}, {"position", {0, 0, -20}}, {"components", {Look("desk")}}},
      {{"name", "FarAside"}, {"position", {80, 0, 4}}, {"components", {Look("shelf")}}},
      // Its middle is far behind the camera, but the wall runs on into the view.
      {{"name", "LongWall"}, {"position", {3, 0, -40}},
       {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {1, 4, 100}}}}}, Look("wall")}}},
  }));
  WorldGatherer gatherer;
  WorldBatches batches;
  gatherer.Gather(run.engine.GetScene(), 16.0f / 9.0f, 0.0, batches);
  ASSERT_TRUE(batches.camera.found);
  for (auto [kind, drawn] : {std::pair{LookKind::Crate, 1u}, {LookKind::Desk, 0u}, {LookKind::Shelf, 0u}, {LookKind::Wall, 1u}}) {
    SCOPED_TRACE(int(kind));
    EXPECT_EQ(batches.solid[size_t(kind)].size(), drawn);
    // Outlines follow the same view test as the solids, and kinds whose style has no outline stay
    // empty even when drawn.
    EXPECT_EQ(batches.outlined[size_t(kind)].size(), DefaultLookStyle(kind).outline ? drawn : 0u);
  }
  // The crate and the wall are both drawn but one shadow is expected, so the visible wall adds
  // none.
  EXPECT_EQ(batches.shadows.size(), 1u) << "a shape out of view takes its shadow with it";
}

// The first frame drawn of a moving slime (a screenshot draws only one) must show its eyes where
// it goes, also when that is straight up the screen, away from the camera.
TEST(WorldBatchesTest, ASlimeSeenFirstOnTheMoveFacesWhereItGoes) {
  struct Case {
    glm::vec3 velocity;
    glm::vec2 facing;  // on the ground, x and z
  };
  // The facing is the ground direction of the velocity: 0.3 by 5 gives 0.06 by 1 once divided by
  // 5. The last case has no velocity to follow and expects the resting direction, towards negative
  // z.
  for (Case c : {Case{{0, 0, 4}, {0, 1}}, {{0.3f, 0, 5}, {0.06f, 1}}, {{-4, 0, 0}, {-1, 0}}, {{0, 0, 0}, {0, -1}}}) {
    SCOPED_TRACE(::testing::Message() << c.velocity.x << "," << c.velocity.z);
    WorldRun run;
    run.Load(Json::array({{{"name", "Slime"}, {"components", {{{"type", "Rigidbody"}}, Look("slime")}}}}));
    run.engine.GetScene().Find("Slime")->GetComponent<Rigidbody>()->velocity = c.velocity;
    WorldGatherer gatherer;
    WorldBatches batches;
    // One call on a new gatherer, so a slime that turned gradually from its resting direction
    // would still face the wrong way here.
    gatherer.Gather(run.engine.GetScene(), 1.0f, 0.0, batches);
    ASSERT_EQ(batches.solid[size_t(LookKind::Slime)].size(), 1u);
    // The w of 0 leaves out the position, so this is the model's own forward axis turned into the
    // world. Its length depends on the model's scale, hence the normalize on the next line.
    glm::vec3 eyes = batches.solid[size_t(LookKind::Slime)][0].model * glm::vec4(0, 0, 1, 0);
    glm::vec2 seen = glm::normalize(glm::vec2(eyes.x, eyes.z));
    // A dot product of 0.99 between unit vectors allows about 8 degrees of error.
    EXPECT_GT(glm::dot(seen, glm::normalize(c.facing)), 0.99f) << "eyes on " << seen.x << "," << seen.y
                                                               << (c.velocity == glm::vec3(0) ? " (at rest it looks at the player)" : "");
  }
}

TEST(WorldBatchesTest, WallsTakeTheirBlockersSizeAndHiddenThingsAreNotDrawn) {
  WorldRun run;
  run.Load(Json::array({
      {{"name", "Wall"}, {"position", {3, 0, 5}},
       {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {1, 4, 22}}}}}, Look("wall")}}},
      {{"name", "Gone"}, {"active", false}, {"components", {Look("crate")}}},
      {{"name", "Off"}, {"components", {{{"type", "Look"}, {"enabled", false}, {"fields", {{"kind", "crate"}}}}}}},
  }));
  WorldGatherer gatherer;
  WorldBatches batches;
  gatherer.Gather(run.engine.GetScene(), 1.0f, 0.0, batches);
  // A missing camera is reported but does not stop the gathering: the lists checked below are
  // still filled.
  EXPECT_FALSE(batches.camera.found) << "no camera, no world";
  ASSERT_EQ(batches.solid[size_t(LookKind::Wall)].size(), 1u);
  // Two different switches are covered: one crate sits on an inactive object, the other is a
  // disabled component on an active object.
  EXPECT_TRUE(batches.solid[size_t(LookKind::Crate)].empty());
  // The wall is not rotated, so the diagonal of the matrix holds its scale and column 3 its
  // position. X and z come from the collider's 1 and 22, while the height comes from the look's
  // style instead of the collider's 4.
  const glm::mat4& m = batches.solid[size_t(LookKind::Wall)][0].model;
  EXPECT_FLOAT_EQ(m[0][0], 1.0f);
  EXPECT_FLOAT_EQ(m[2][2], 22.0f) << "the wall is as long as what blocks the slime";
  EXPECT_FLOAT_EQ(m[1][1], DefaultLookStyle(LookKind::Wall).size.y) << "but low, so the room stays in view";
  EXPECT_EQ(glm::vec3(m[3]), glm::vec3(3, 0, 5));
}

TEST(WorldBatchesTest, AnOpenedDoorSlidesAsideOverTime) {
  WorldRun run;
  run.Load(Json::array({{{"name", "Door"},
                         {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {4, 4, 1}}}}}, {{"type", "Door"}, {"fields", {{"lvl", 99}}}}, Look("door")}}}}));
  Door* door = run.engine.GetScene().Find("Door")->GetComponent<Door>();
  ASSERT_NE(door, nullptr);
  WorldGatherer gatherer;
  WorldBatches batches;
  // The door stands at x = 0, so the x of its model matrix is the distance it has slid. Each call
  // refills the batches, so at(0) is the door of this moment and not of the first call.
  auto slideAt = [&](double time) {
    gatherer.Gather(run.engine.GetScene(), 1.0f, time, batches);
    return batches.solid[size_t(LookKind::Door)].at(0).model[3].x;
  };
  // The sliding is measured from the shut position, so the door has to be closed before the first
  // sample is taken.
  ASSERT_TRUE(door->GetIsClosed());
  float shut = slideAt(0.0);
  door->OpenDoor();
  float early = slideAt(0.1);
  float late = slideAt(0.1);
  // Forty small steps carry the time from 0.15 to 2.1 seconds, as successive frames would, which
  // gives the slide time to settle.
  for (int i = 0; i < 40; ++i) late = slideAt(0.1 + 0.05 * (i + 1));
  EXPECT_FLOAT_EQ(shut, 0.0f);
  EXPECT_GT(early, shut) << "it starts moving at once";
  EXPECT_GT(late, early);
  // The door is 4 wide and comes to rest after 95 percent of that, at 3.8.
  EXPECT_NEAR(late, 4.0f * 0.95f, 0.05f) << "and ends beside its opening";
}

TEST(WorldBatchesTest, ACriticalHitIsAStarOverItsPreyAndSignsArePinnedToTheirShapes) {
  WorldRun run;
  RegisterEnemiesTypes(run.engine);
  RegisterResourcesTypes(run.engine);
  // Both emitters share this setup. With playOnAwake and loop off, the particles found later are
  // the ones from the Emit calls below.
  Json particles = {{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}, {"loop", false}, {"startLifetime", 0.8}}}};
  run.Load(Json::array({
      {{"name", "Prey"}, {"position", {2, 0, 4}},
       {"components", {Look("scientist"), {{"type", "AIController"}, {"fields", {{"particleCrit", "./CritStar"}}}}}},
       {"children", {{{"name", "CritStar"}, {"components", {particles}}}, {{"name", "Burst"}, {"components", {particles}}}}}},
      {{"name", "Stall"}, {"position", {-3, 0, 6}}, {"components", {Look("stall", {{"label", "UI/ButtonGreenMarket"}})}}},
      {{"name", "Door"}, {"position", {0, 0, 10}},
       {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {4, 4, 1}}}}}, Look("door", {{"label", "3"}})}}},
  }));
  Scene& scene = run.engine.GetScene();
  GameObject* prey = scene.Find("Prey");
  prey->FindChild("CritStar")->GetComponent<ParticleSystem>()->Emit(1);
  prey->FindChild("Burst")->GetComponent<ParticleSystem>()->Emit(6);
  WorldGatherer gatherer;
  WorldBatches batches;
  gatherer.Gather(scene, 1.0f, 0.0, batches);
  // Both children are the same kind of emitter; what sets CritStar apart is that the
  // AIController's particleCrit refers to it. Its one particle becomes a star, and the six of
  // Burst stay particles.
  ASSERT_EQ(batches.stars.size(), 1u) << "the prey's crit emitter is one star";
  EXPECT_EQ(glm::vec3(batches.stars[0]), glm::vec3(2, 0, 4));
  EXPECT_EQ(batches.particles.size(), 6u) << "any other emitter stays a puff of its colours";

  ASSERT_EQ(batches.labels.size(), 2u);
  // The order of the labels is not fixed here, so each one is recognised by its text.
  for (const WorldLabel& label : batches.labels) {
    SCOPED_TRACE(label.text);
    if (label.text == "3") {
      EXPECT_NEAR(label.at.x, 0.0f, 0.01f);
      // The door stands at y = 0, so its label sits at 62 percent of the height given by the
      // door's style, not by its collider.
      EXPECT_NEAR(label.at.y, 0.62f * DefaultLookStyle(LookKind::Door).size.y, 0.01f) << "the level sits on the door's badge";
      EXPECT_LT(label.at.z, 10.0f) << "on the face towards the camera";
    } else {
      EXPECT_EQ(label.text, "UI/ButtonGreenMarket");
      EXPECT_NEAR(label.at.x, -3.0f, 0.01f);
      EXPECT_GT(label.at.y, 2.0f) << "on the sign over the awning";
    }
  }
}

TEST(WorldBatchesTest, TentaclesShowAsTubesOnlyWhileNotDissolved) {
  WorldRun run;
  run.Load(Json::array({{{"name", "Tentacle"}, {"position", {0, 1, 0}},
                         {"components", {{{"type", "Renderer"}}, Look("tentacle")}},
                         {"children", {{{"name", "Follow"}, {"position", {0, 0, 3}}}}}}}));
  Renderer* renderer = run.engine.GetScene().Find("Tentacle")->GetComponent<Renderer>();
  // The dissolve value is read from the renderer's material, so one has to be set before the loop
  // changes it.
  renderer->SetSharedMaterial(std::make_shared<Material>("Tentacle"));
  WorldGatherer gatherer;
  WorldBatches batches;
  for (auto [dissolve, drawn] : {std::pair{1.0f, false}, {0.4f, true}, {0.0f, true}}) {
    SCOPED_TRACE(dissolve);
    renderer->material()->SetFloat("_Disolve", dissolve);
    gatherer.Gather(run.engine.GetScene(), 1.0f, 0.0, batches);
    EXPECT_EQ(!batches.tentacles.indices.empty(), drawn);
    // The mesh of a fully dissolved tentacle is empty, and front() below may not be called on an
    // empty vector.
    if (!drawn) continue;
    EXPECT_EQ(batches.tentacles.vertices.front().extra.w, dissolve) << "the shader dissolves by this";
    // The Follow child lies 3 ahead of a tentacle at z = 0, so the farthest vertex has to come out
    // near z = 3.
    float tipZ = 0.0f;
    for (const MeshVertex& v : batches.tentacles.vertices) tipZ = std::max(tipZ, v.position.z);
    EXPECT_NEAR(tipZ, 3.0f, 0.2f) << "the tube reaches the follow point";
  }
}

}  // namespace
}  // namespace gloop
