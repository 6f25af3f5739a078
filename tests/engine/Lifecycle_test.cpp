/*
 * Checks the order in which the engine drives scenes, objects, components and services. Most tests
 * share a fixture that owns an Engine, add Probe components, advance time with Frame and then
 * compare the hook log or the step counters. Much of the work is deferred: scene loads, Start
 * calls and destruction take effect inside a frame, so a check made before the next Frame sees the
 * earlier state. The last tests cover the lifetime of services and what Awake can find during a
 * load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace gloop {
namespace {

// Shared by all probes, so that the order of calls across different objects can be seen.
std::vector<std::string> g_log;

// Logs the hooks that mark a change of state but only counts the ones that repeat, which keeps the
// log short enough to compare whole.
class Probe : public Component {
  GLOOP_COMPONENT(Probe)
 public:
  explicit Probe(std::string tag) : _tag(std::move(tag)) {}
  void Awake() override { g_log.push_back(_tag + ".Awake"); }
  void OnEnable() override { g_log.push_back(_tag + ".OnEnable"); }
  void OnDisable() override { g_log.push_back(_tag + ".OnDisable"); }
  void Start() override { g_log.push_back(_tag + ".Start"); }
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override { ++updates; }
  void OnDestroy() override { g_log.push_back(_tag + ".OnDestroy"); }
  int fixedSteps = 0;
  int updates = 0;

 private:
  std::string _tag;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Clears the global log, which outlives the fixture and still holds the lines of the test
  // before.
  void SetUp() override { g_log.clear(); }
  Engine engine;
  // Must stay below engine, because members are initialised in the order they are declared.
  Scene& scene = engine.GetScene();
};

TEST_F(LifecycleTest, StartComesAfterEveryAwakeOfTheLoadedScene) {
  engine.RequestSceneLoad([](Scene& s) {
    s.CreateObject("A").AddComponent<Probe>("a");
    GameObject& b = s.CreateObject("B");
    b.AddComponent<Probe>("b");
    s.CreateObject("C", &b).AddComponent<Probe>("c");
    EXPECT_TRUE(g_log.empty()) << "nothing wakes while the scene is built";
  });
  EXPECT_TRUE(scene.Roots().empty()) << "the load is done by a later frame, not by the request";
  // This frame performs the load, running Awake and then OnEnable component by component. Start
  // comes only with the next frame, once every Awake is done.
  engine.Frame(0.02);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
  engine.Frame(0.02);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable",
                                             "a.Start", "b.Start", "c.Start"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndDisablesWithItsParent) {
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = scene.CreateObject("Child", &parent);
  // Switched off before the component is added, so adding it wakes nothing.
  child.SetActive(false);
  Probe* p = child.AddComponent<Probe>("p");
  EXPECT_TRUE(g_log.empty());
  child.SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  // The child's own flag stays set; it is inactive only through its parent, yet its component
  // still gets OnDisable.
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  engine.Frame(0.1);
  EXPECT_EQ(p->updates, 0);
  EXPECT_FALSE(p->HasStarted()) << "Start waits until the component is enabled again";
  parent.SetActive(true);
  engine.Frame(0.1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Start"}));
  EXPECT_EQ(p->updates, 1);
  // One frame of 0.1 s holds five steps of 0.02 s. The equally long frame spent disabled added
  // none.
  EXPECT_EQ(p->fixedSteps, 5);
}

TEST_F(LifecycleTest, DestroyHappensAtFrameEndAndHandlesGoStale) {
  GameObject& a = scene.CreateObject("A");
  GameObject& kid = scene.CreateObject("Kid", &a);
  kid.AddComponent<Probe>("k");
  // Ids are copied now because the references and the component pointer dangle once the objects
  // are gone.
  ObjectId aId = a.Id(), kidId = kid.Id();
  ComponentId probeId = kid.GetComponent<Probe>()->Id();
  engine.Frame(0.02);
  scene.Destroy(a);
  EXPECT_EQ(scene.Resolve(aId), &a) << "still there until the frame ends";
  engine.Frame(0.02);
  EXPECT_EQ(scene.Resolve(aId), nullptr);
  EXPECT_EQ(scene.Resolve(kidId), nullptr);
  EXPECT_EQ(scene.Resolve(probeId), nullptr);
  EXPECT_EQ(g_log.back(), "k.OnDestroy");
  // The new object gets the same index and the old id still resolves to null, so an id has to
  // carry more than its index.
  EXPECT_EQ(scene.CreateObject("Reuse").Id().index, aId.index) << "slot reused";
  EXPECT_EQ(scene.Resolve(aId), nullptr) << "...but the old handle stays stale";
}

// A resting component is passed over by every step until it wakes; destroyed, its slot's next
// component runs, and the hook lists drop their dead entries without losing a live one.
TEST_F(LifecycleTest, ARestingComponentIsSkippedUntilItWakesAndDeadEntriesGoQuietly) {
  Probe* probe = scene.CreateObject("A").AddComponent<Probe>("p");
  engine.Frame(0.02);
  probe->SetResting(true);
  engine.Frame(0.02);
  engine.Frame(0.02);
  EXPECT_EQ(probe->fixedSteps, 1);
  EXPECT_EQ(probe->updates, 1);
  probe->SetResting(false);
  engine.Frame(0.02);
  EXPECT_EQ(probe->fixedSteps, 2);
  EXPECT_EQ(probe->updates, 2);

  probe->SetResting(true);
  // Read before Destroy, after which the probe must not be touched.
  uint32_t slot = probe->Id().index;
  scene.Destroy(*probe);
  engine.Frame(0.02);
  std::vector<Probe*> crowd;
  // The first of the crowd lands in the freed slot and must not inherit the resting state of the
  // probe that was there.
  for (int i = 0; i < 40; ++i) crowd.push_back(scene.CreateObject("Crowd").AddComponent<Probe>("c"));
  engine.Frame(0.02);
  ASSERT_EQ(crowd.front()->Id().index, slot);
  // Destroys 36 of the 40, so dead entries far outnumber live ones in the hook lists.
  for (int i = 4; i < 40; ++i) scene.Destroy(crowd[size_t(i)]->gameObject());
  for (int frame = 0; frame < 3; ++frame) engine.Frame(0.02);
  for (int i = 0; i < 4; ++i) {
    // One frame before the mass destruction and three after it make four.
    EXPECT_EQ(crowd[size_t(i)]->fixedSteps, 4) << i;
    EXPECT_EQ(crowd[size_t(i)]->updates, 4) << i;
  }
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatorAndTimeScale) {
  Probe* p = scene.CreateObject("A").AddComponent<Probe>("p");
  struct Case {
    double frame;
    float scale;
    int frames;
    int steps;
  };
  // Steps are scaled time divided by 0.02: ten frames of 0.01 give 0.1 s and 5 steps, four of 0.05
  // give 10, and a scale of 0.5 halves the 10 steps of the first case to 5.
  for (Case c : {Case{0.02, 1.0f, 10, 10}, Case{0.01, 1.0f, 10, 5}, Case{0.05, 1.0f, 4, 10}, Case{0.02, 0.5f, 10, 5},
                 Case{0.02, 0.0f, 10, 0}}) {
    SCOPED_TRACE(testing::Message() << c.frame << " x" << c.scale);
    engine.Time().SetTimeScale(c.scale);
    engine.Frame(0.0);
    // Read after a frame of zero length, so that only steps from the timed frames are counted.
    int before = p->fixedSteps;
    for (int i = 0; i < c.frames; ++i) engine.Frame(c.frame);
    EXPECT_EQ(p->fixedSteps - before, c.steps);
  }
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjects) {
  GameObject& keep = scene.CreateObject("Keep");
  keep.SetPersistent(true);
  scene.CreateObject("Gone");
  int loaded = 0;
  Connection c = engine.SceneLoaded.Subscribe([&] { ++loaded; });
  engine.RequestSceneLoad([](Scene& s) { s.CreateObject("New"); });
  engine.Frame(0.02);
  EXPECT_NE(scene.Find("Keep"), nullptr);
  EXPECT_EQ(scene.Find("Gone"), nullptr);
  EXPECT_NE(scene.Find("New"), nullptr);
  EXPECT_EQ(loaded, 1);
}

TEST_F(LifecycleTest, FindByPathAndComponentsInChildrenAndParents) {
  GameObject& root = scene.CreateObject("Root");
  GameObject& mid = scene.CreateObject("Mid", &root);
  GameObject& leaf = scene.CreateObject("Leaf", &mid);
  // The deeper object gets its component first, so the search order below can only come from the
  // hierarchy, not from the order of creation.
  leaf.AddComponent<Probe>("first");
  mid.AddComponent<Probe>("second");
  EXPECT_EQ(scene.Find("/Root/Mid/Leaf"), &leaf);
  EXPECT_EQ(scene.Find("Root/Nope"), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), mid.GetComponent<Probe>()) << "depth first, parents first";
  EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 2u);
  // The search upwards starts at the object itself.
  EXPECT_EQ(leaf.GetComponentInParent<Probe>(), leaf.GetComponent<Probe>());
  leaf.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
}

TEST_F(LifecycleTest, WorldTransformFollowsParent) {
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C", &parent);
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  child.transform().SetLocalPosition({0, 0, 1});
  // A yaw of 90 degrees turns the local offset (0, 0, 1) into (1, 0, 0); added to the parent's
  // (10, 0, 0) this gives (11, 0, 0).
  glm::vec3 world = child.transform().Position();
  EXPECT_NEAR(world.x, 11.0f, 1e-5f);
  EXPECT_NEAR(world.z, 0.0f, 1e-5f);
  child.SetParent(nullptr);
  EXPECT_NEAR(child.transform().Position().x, 11.0f, 1e-5f) << "re-parenting keeps the world pose";
  child.transform().LookAt({11, 0, 5});
  EXPECT_NEAR(child.transform().Forward().z, 1.0f, 1e-5f);
  // From (11, 0, 0) the target lies straight along +x, which is a yaw of 90 degrees.
  child.transform().LookAt({20, 0, 0});
  EXPECT_NEAR(child.transform().Forward().x, 1.0f, 1e-5f);
  EXPECT_NEAR(child.transform().EulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace gloop

namespace gloop {
namespace {

TEST(EngineServices, MadeOnFirstUseOncePerRunAndDestroyedNewestFirst) {
  // Static because the local structs below cannot use an automatic variable of the function around
  // them.
  static std::vector<std::string> order;
  struct First {
    explicit First(Engine& e) : engine(&e) { order.push_back("+first"); }
    ~First() { order.push_back("-first"); }
    Engine* engine;
  };
  struct Second {
    Second() { order.push_back("+second"); }
    ~Second() { order.push_back("-second"); }
  };
  // A static keeps its contents when the test is repeated in one process.
  order.clear();
  {
    Engine engine;
    EXPECT_EQ(engine.FindService<First>(), nullptr);
    // First takes the engine in its constructor and Second takes nothing; Service can make both
    // kinds.
    First& a = engine.Service<First>();
    EXPECT_EQ(a.engine, &engine);
    engine.Service<Second>();
    EXPECT_EQ(&engine.Service<First>(), &a);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"+first", "+second", "-second", "-first"}));
  Engine fresh;
  EXPECT_EQ(fresh.FindService<First>(), nullptr) << "a new run starts empty";
}

}  // namespace
}  // namespace gloop

namespace gloop {
namespace {

// Looks up another object during Awake, the earliest hook, and keeps the result for the test to
// read.
class Finder : public Component {
  GLOOP_COMPONENT(Finder)
 public:
  GameObject* found = nullptr;
  void Awake() override { found = scene().FindByName("Later"); }
};

TEST(SceneLoad, EveryAwakeFindsTheObjectsLoadedWithIt) {
  Engine engine;
  Finder* finder = nullptr;
  engine.RequestSceneLoad([&](Scene& s) {
    // Created before "Later", so its Awake has to find an object that follows it in the load.
    finder = s.CreateObject("First").AddComponent<Finder>();
    s.CreateObject("Later");
  });
  engine.Frame(0.02);
  ASSERT_NE(finder, nullptr);
  EXPECT_NE(finder->found, nullptr) << "an object later in the scene is already switched on";
}

}  // namespace
}  // namespace gloop
