/*
 * Exercises the path an amount of damage or healing takes through an EntityHealth. Init gathers
 * the modifiers attached to the same object, a hit or heal passes through them one after another,
 * and the final amount changes Health and is announced through EntityHealthEventSystem. The small
 * components below feed that chain with easy arithmetic or a failure, and Recorded turns the
 * events into strings so that order and values compare together. Components are attached before
 * Init, because that is when the chain is built, and listeners subscribe after it, because Init
 * may be what creates the event component.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/health/EntityHealth.h"
#include "game/health/EntityHealthEventSystem.h"
#include "game/health/EntityHealthModifier_OnDieForLoot.h"
#include "game/health/IAIResourcesController.h"

namespace gloop {
namespace {

// Stands in for the slime's armour: scales damage by (1 - armour / 100).
class TestArmor : public Component, public IEntityHealthModifier {
  GLOOP_COMPONENT(TestArmor)
 public:
  explicit TestArmor(float armor = 30.0f) : armor(armor) {}
  // Keeps the health visible at wiring time. The -1 default shows whether Init ran at all.
  void Init(EntityHealth& parrent) override { healthSeenAtInit = parrent.getHealth(); }
  // With armor 30 a hit of 10 becomes 10 * (1 - 0.3) = 7; at 50 it becomes 5.
  float ProcessDamage(float inDamage, GameObject*) override { return inDamage * (1.0f - armor / 100.0f); }
  float ProcessHeal(float healAmount) override { return healAmount; }
  float armor;
  float healthSeenAtInit = -1.0f;
};

// Adds a constant to damage and heals alike. It can also log its turn or throw on demand, which
// makes order and failure visible from outside.
class Flat : public Component, public IEntityHealthModifier {
  GLOOP_COMPONENT(Flat)
 public:
  explicit Flat(float add, std::vector<std::string>* order = nullptr, std::string name = {})
      : add(add), order(order), name(std::move(name)) {}
  void Init(EntityHealth&) override { ++inits; }
  float ProcessDamage(float inDamage, GameObject*) override {
    // Logged before the failure check, so a turn that throws still leaves its name in the list.
    if (order) order->push_back(name);
    if (fail) throw std::runtime_error("modifier broke");
    return inDamage + add;
  }
  float ProcessHeal(float healAmount) override {
    if (fail) throw std::runtime_error("modifier broke");
    return healAmount + add;
  }
  float add;
  // Borrowed and may be null; the vector has to outlive the component.
  std::vector<std::string>* order;
  std::string name;
  int inits = 0;
  bool fail = false;
};

// Remembers which health wired it, so a test can compare the pointer with the component it called
// Init on.
class Loot : public Component, public IAIResourcesController {
  GLOOP_COMPONENT(Loot)
 public:
  void Init(EntityHealth& parrent) override { parent = &parrent; }
  EntityHealth* parent = nullptr;
};

// The handlers capture this, and one also holds the health by reference, so a Recorded must stay
// in place and the health must exist whenever an event is raised.
struct Recorded {
  std::vector<std::string> events;
  std::vector<Connection> connections;
  void Listen(EntityHealth& health) {
    EntityHealthEventSystem* e = health.EventSystem();
    connections.push_back(e->OnDamaged.Subscribe([this, &health](float d, GameObject*) {
      // Health is read inside the handler, so the text shows its value at the moment of the event:
      // 15 off 10 gives "damaged 15 at -5" even though a lethal hit ends at 0. The casts drop any
      // fraction.
      events.push_back("damaged " + std::to_string(int(d)) + " at " + std::to_string(int(health.getHealth())));
    }));
    connections.push_back(e->OnHealed.Subscribe([this](float h) { events.push_back("healed " + std::to_string(int(h))); }));
    connections.push_back(e->OnDead.Subscribe([this](bool p) { events.push_back(p ? "dead by player" : "dead"); }));
  }
};

class EntityHealthTest : public ::testing::Test {
 protected:
  // Init has already run on the returned component, so its event system exists and Recorded can
  // listen straight away.
  EntityHealth& MakeCreature(float maxHealth = 100.0f) {
    GameObject& o = scene.CreateObject("Creature");
    auto* h = o.AddComponent<EntityHealth>();
    h->Init(maxHealth);
    return *h;
  }
  Engine engine;
  // Bound from engine, which must stay declared above it, since members are initialised in
  // declaration order.
  Scene& scene = engine.GetScene();
};

TEST_F(EntityHealthTest, InitAddsTheEventComponentOnlyWhenMissingAndPutsItInTheChain) {
  GameObject& bare = scene.CreateObject("Bare");
  auto* h = bare.AddComponent<EntityHealth>();
  h->Init(50.0f);
  ASSERT_NE(h->EventSystem(), nullptr);
  EXPECT_EQ(bare.GetComponents<EntityHealthEventSystem>().size(), 1u);
  EXPECT_EQ(h->EventSystem()->Parent(), h);
  EXPECT_EQ(h->ModifierCount(), 1u) << "the added event component is a link of the chain";
  EXPECT_EQ(h->getHealth(), 50.0f);
  EXPECT_EQ(h->getMaxHealth(), 50.0f);

  GameObject& wired = scene.CreateObject("Wired");
  auto* own = wired.AddComponent<EntityHealthEventSystem>();
  auto* h2 = wired.AddComponent<EntityHealth>();
  h2->Init(10.0f);
  // The repeated call must find the event component attached by hand and add no second one.
  h2->Init(10.0f);
  EXPECT_EQ(h2->EventSystem(), own);
  EXPECT_EQ(wired.GetComponents<EntityHealthEventSystem>().size(), 1u);
}

TEST_F(EntityHealthTest, InitWiresResourcesAndModifiersWhoSeeTheOldHealth) {
  GameObject& o = scene.CreateObject("Guard");
  auto* h = o.AddComponent<EntityHealth>();
  // Written directly, with no chain and no event. It differs from the 100 passed to Init, so the
  // armour's reading tells the old value from the new.
  h->Health = 7.0f;
  auto* armor = o.AddComponent<TestArmor>();
  auto* loot = o.AddComponent<Loot>();
  h->Init(100.0f);
  EXPECT_EQ(armor->healthSeenAtInit, 7.0f) << "values are set after every modifier's Init";
  EXPECT_EQ(loot->parent, h);
  EXPECT_EQ(h->ResourcesController(), loot);
  // The armour and the event component that Init adds make two; the loot controller is wired but
  // is no link of the chain.
  EXPECT_EQ(h->ModifierCount(), 2u);
}

TEST_F(EntityHealthTest, ModifiersRunInAttachmentOrderOnThePreviousOutput) {
  std::vector<std::string> order;
  GameObject& o = scene.CreateObject("Slime");
  // Attached ahead of the EntityHealth itself, which shows that the chain covers modifiers on both
  // sides of it.
  o.AddComponent<Flat>(10.0f, &order, "first");
  auto* h = o.AddComponent<EntityHealth>();
  o.AddComponent<TestArmor>(50.0f);
  o.AddComponent<Flat>(1.0f, &order, "last");
  h->Init(100.0f);
  Recorded r;
  r.Listen(*h);
  // With the armour first the result would be 10 * 0.5 + 10 + 1 = 16, so 11 proves the order.
  h->processDamageToHealth(10.0f, nullptr);  // (10 + 10) * 0.5 + 1
  EXPECT_EQ(h->getHealth(), 89.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(r.events, (std::vector<std::string>{"damaged 11 at 89"}));
}

TEST_F(EntityHealthTest, ArmourThirtyTurnsALethalTenIntoSeven) {
  GameObject& o = scene.CreateObject("Slime");
  o.AddComponent<TestArmor>(30.0f);
  auto* h = o.AddComponent<EntityHealth>();
  h->Init(100.0f);
  float reported = 0.0f;
  // Listeners get the amount left after the modifiers, 7, and not the 10 that was sent.
  Connection c = h->EventSystem()->OnDamaged.Subscribe([&](float d, GameObject*) { reported = d; });
  h->processDamageToHealth(10.0f, nullptr);
  EXPECT_FLOAT_EQ(h->getHealth(), 93.0f);
  EXPECT_FLOAT_EQ(reported, 7.0f);
}

TEST_F(EntityHealthTest, LethalAndNonLethalDamage) {
  GameObject& player = scene.CreateObject("Slime");
  // The tag marks this sender as the player; a kill by the untagged guard is expected to read
  // plain "dead".
  player.SetTag("Player");
  GameObject& guard = scene.CreateObject("Guard");
  struct Case {
    const char* name;
    bool lethal;
    float health;
    std::vector<float> hits;
    GameObject* sender;
    float healthAfter;
    std::vector<std::string> events;
  };
  // The lethal path subtracts, raises the damage event, then clamps to 0 and raises death. A hit
  // on something already at 0 skips the damage event but raises death again. The non-lethal path
  // keeps a negative result, raises no death, and ignores hits once health is 0 or less.
  const std::vector<Case> cases = {
      {"lethal overkill clamps to 0 after the damage event", true, 10, {15}, &guard, 0, {"damaged 15 at -5", "dead"}},
      {"lethal by the slime", true, 10, {10}, &player, 0, {"damaged 10 at 0", "dead by player"}},
      {"lethal without a sender", true, 10, {10}, nullptr, 0, {"damaged 10 at 0", "dead"}},
      {"lethal on the dead raises death again, no damage", true, 10, {10, 5}, nullptr, 0,
       {"damaged 10 at 0", "dead", "dead"}},
      {"lethal that leaves health", true, 10, {4}, nullptr, 6, {"damaged 4 at 6"}},
      {"non-lethal goes below 0 and never kills", false, 10, {15}, &player, -5, {"damaged 15 at -5"}},
      {"non-lethal on the drained does nothing", false, 10, {15, 3}, &player, -5, {"damaged 15 at -5"}},
      {"non-lethal to exactly 0", false, 10, {10, 1}, nullptr, 0, {"damaged 10 at 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntityHealth& h = MakeCreature(100.0f);
    // Set past the chain, so a case starts at its own health while the maximum stays 100.
    h.Health = c.health;
    Recorded r;
    r.Listen(h);
    for (float hit : c.hits) {
      if (c.lethal)
        h.processDamageToHealth(hit, c.sender);
      else
        h.decreaseHealth(hit, c.sender);
    }
    EXPECT_EQ(h.getHealth(), c.healthAfter);
    EXPECT_EQ(r.events, c.events);
  }
}

TEST_F(EntityHealthTest, HealsAreCappedAndRegenerationReportsZero) {
  struct Case {
    const char* name;
    float maxHealth, health, heal;
    float healthAfter;
    std::string event;
  };
  // The event carries new health minus old, with the new value capped at the maximum. For 90 + 50
  // under 100 that is 100 - 90 = 10; for 80 + 5 under 50 it is 50 - 80 = -30, so a heal can report
  // a loss.
  const std::vector<Case> cases = {
      {"heal over the cap applies the rest", 100, 90, 50, 100, "healed 10"},
      {"heal at full health applies 0", 100, 100, 50, 100, "healed 0"},
      {"heal that fits", 100, 20, 30, 50, "healed 30"},
      {"heal of the dead brings it back", 100, 0, 25, 25, "healed 25"},
      {"health above a lowered maximum comes down", 50, 80, 5, 50, "healed -30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntityHealth& h = MakeCreature(100.0f);
    h.SetMaxHealth(c.maxHealth);
    h.Health = c.health;
    Recorded r;
    r.Listen(h);
    h.processIncreaseToHealth(c.heal);
    EXPECT_EQ(h.getHealth(), c.healthAfter);
    EXPECT_EQ(r.events, (std::vector<std::string>{c.event}));
  }

  EntityHealth& h = MakeCreature(1000.0f);
  h.Health = 1.0f;
  Recorded r;
  r.Listen(h);
  // One call fills 1 up to 1000, yet the event says 0, so listeners cannot rely on its amount to
  // follow health.
  h.RegenerateHealth();
  EXPECT_EQ(h.getHealth(), 1000.0f);
  EXPECT_EQ(r.events, (std::vector<std::string>{"healed 0"}));
}

TEST_F(EntityHealthTest, SetMaxHealthBelowHealthLeavesHealthUntilTheNextHeal) {
  EntityHealth& h = MakeCreature(100.0f);
  h.SetMaxHealth(60.0f);
  EXPECT_EQ(h.getHealth(), 100.0f);
  // A heal of nothing still applies the cap: min(100 + 0, 60) = 60.
  h.processIncreaseToHealth(0.0f);
  EXPECT_EQ(h.getHealth(), 60.0f);
}

TEST_F(EntityHealthTest, AFailingModifierChangesNeitherHealthNorEvents) {
  GameObject& o = scene.CreateObject("Guard");
  auto* h = o.AddComponent<EntityHealth>();
  auto* broken = o.AddComponent<Flat>(0.0f);
  h->Init(100.0f);
  Recorded r;
  r.Listen(*h);
  broken->fail = true;
  // All three entry points run the chain before they write Health or raise an event, so an
  // exception from a modifier leaves both as they were.
  EXPECT_THROW(h->processDamageToHealth(10.0f, nullptr), std::runtime_error);
  EXPECT_THROW(h->decreaseHealth(10.0f, nullptr), std::runtime_error);
  EXPECT_THROW(h->processIncreaseToHealth(10.0f), std::runtime_error);
  EXPECT_EQ(h->getHealth(), 100.0f);
  EXPECT_TRUE(r.events.empty());
}

TEST_F(EntityHealthTest, ARemovedModifierDropsOutOfTheChain) {
  GameObject& o = scene.CreateObject("Guard");
  auto* h = o.AddComponent<EntityHealth>();
  auto* bonus = o.AddComponent<Flat>(5.0f);
  h->Init(100.0f);
  scene.Destroy(*bonus);
  // Destruction takes effect at the end of a frame. Were the bonus still linked, the hit would be
  // 15 and health 85.
  engine.Frame(0.02);
  h->processDamageToHealth(10.0f, nullptr);
  EXPECT_EQ(h->getHealth(), 90.0f);
}

TEST_F(EntityHealthTest, OnDieForLootRemovesTheCreatureAtFrameEndAfterOtherListeners) {
  GameObject& o = scene.CreateObject("Lab rat");
  auto* h = o.AddComponent<EntityHealth>();
  o.AddComponent<EntityHealthModifier_OnDieForLoot>();
  h->Init(10.0f);
  EXPECT_EQ(h->ModifierCount(), 2u);
  h->Init(10.0f);  // a second Init re-wires without a second subscription
  // Counted before Recorded subscribes, so the one subscriber is the loot modifier.
  EXPECT_EQ(h->EventSystem()->OnDead.SubscriberCount(), 1u);
  // The id is kept because the reference cannot be used once the object is gone.
  ObjectId id = o.Id();
  Recorded r;
  r.Listen(*h);
  // Takes 10 down to -40 without a death event, so the loot modifier has nothing to react to.
  h->decreaseHealth(50.0f, nullptr);
  engine.Frame(0.02);
  ASSERT_NE(scene.Resolve(id), nullptr) << "non-lethal damage never removes it";
  // Raises death directly, without a hit. The handler only schedules the removal, which is why the
  // id still resolves until the next frame ends.
  h->EventSystem()->triggerOnDeath(true);
  EXPECT_NE(scene.Resolve(id), nullptr) << "listeners of the same death still see the object";
  engine.Frame(0.02);
  EXPECT_EQ(scene.Resolve(id), nullptr);
  EXPECT_EQ(r.events.back(), "dead by player");
}

}  // namespace
}  // namespace gloop
