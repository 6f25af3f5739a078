/*
 * Checks the station that empties the slime's cargo and the marker that greets a slime standing
 * nearby. For the station, a test fills the cargo, puts the slime inside the trigger sphere and
 * then reads the results: the inventory, the icons under the vendor object, the haptic pulses and
 * the logged events. The icon template carries a recording component, so each icon can be asked
 * what it was started with. The cargo has to be filled while the slime is outside, since it is the
 * arrival that unloads it. The marker is tested at several starting distances, each in a fresh
 * run.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Image.h"
#include "game/allies/AlliesFixture.h"
#include "game/allies/GetProductsToStation.h"
#include "game/allies/IStationResourceIcon.h"
#include "game/allies/StationIsPlayerNear.h"
#include "game/persistence/SavedKeys.h"
#include "game/settings/SettingsState.h"
#include "game/world/RadiusSpriteController.h"
#include "services/EventLog.h"
#include "services/Haptics.h"
#include "services/OutsideServices.h"

namespace gloop::testing {
namespace {

// Stands in for the HUD's flying icon: records how it was started.
class RecordingIcon : public Component, public IStationResourceIcon {
  GLOOP_COMPONENT(RecordingIcon)
 public:
  void SetExplosionRadius(float value) override { radius = value; }
  // Keeps the last resource and counts the starts, so a second start on the same icon would show
  // up as 2.
  void StartAnimation(const Transaction& value) override { resource = value; ++starts; }
  float radius = 0.0f;
  Transaction resource{};
  int starts = 0;
};

struct StationRun : AlliesRun {
  explicit StationRun(KeyValueStore* store = nullptr) : AlliesRun(store) {
    // The icon template names this type, so it has to be registered before an icon is
    // instantiated.
    engine.ComponentTypes().Register<RecordingIcon>();
    engine.Templates().Add("UI/ResourceIcon", Json::parse(R"({"name": "Icon", "components": [
        {"type": "RecordingIcon"}], "children": [{"name": "Picture", "components": [{"type": "Image"}]}]})"));
    // One asset for each currency the tests carry, under the path that the icon's Image is later
    // compared with.
    for (const char* name : {"Brain", "Crystal"})
      engine.Assets().Add(std::string("Sprite Currency/") + name, std::make_unique<PlayerProperty>());
    // With no couriers about, nothing but the station can take from the cargo and change the
    // expected amounts.
    Property("CourierMinionAmount").PropertyValue = 0.0f;
  }
  // Haptic pulses played and "first_send_currencies" events logged so far.
  size_t Pulses() { return engine.Service<OutsideServices>().GetHaptics().PlayedCount(); }
  int FirstHandOvers() {
    int n = 0;
    // Each logged line is parsed as a JSON object, and the comparison adds 0 or 1 to the count.
    for (const std::string& line : engine.Service<OutsideServices>().Events().RecentLines())
      n += Json::parse(line)["name"] == "first_send_currencies";
    return n;
  }

  // The slime starts at `slime`; the station's trigger sphere of radius 3 sits at (20, 0, 0).
  void LoadStation(glm::vec3 slime) {
    Json station = {{"name", "Station"},
                    {"position", {20, 0, 0}},
                    {"components",
                     {{{"type", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", 3.0}}}},
                      {{"type", "GetProductsToStation"},
                       {"fields", {{"TemplateForAnimationResources", "UI/ResourceIcon"}, {"LinkOnUIVendorToBase", "Canvas/Vendor"}}}}}}};
    // The station is linked to Canvas/Vendor, and the icons become its children, which is where
    // the tests count them.
    Json canvas = {{"name", "Canvas"}, {"children", {{{"name", "Vendor"}}}}};
    LoadBase(0, slime, Json::object(), {station, canvas});
    Inventory().LoadSprite();
  }
  // Puts the body straight at the target instead of walking it, then runs two frames so that
  // physics can notice the new overlap and the station can react. For a second visit the slime has
  // to be moved out of the sphere first.
  void WalkSlimeTo(glm::vec3 to) {
    Get<SlimePlayerController>("Slime").Body()->transform().SetPosition(to);
    Frames(2);
  }
};

TEST(GetProductsToStation, UnloadingTwoResourcesSendsTwentyIconsAndPulsesAndTheFirstHandOverOnce) {
  MemoryKeyValueStore store;
  StationRun run(&store);
  run.LoadStation({0, 0, 0});
  run.Frames(1);
  ASSERT_TRUE(run.PlayerCargo().AddValueToCargo(
      std::vector<Transaction>{{CurrencyType::Crystal, 7}, {CurrencyType::Brain, 12}}, 4, 0, 0, 0));
  // Copied before the visit, because unloading empties the list and its order is needed to match
  // the icons.
  std::vector<Transaction> carried = run.PlayerCargo().ListCurrencies();
  ASSERT_EQ(carried.size(), 2u);
  run.WalkSlimeTo({20, 0, 0});

  EXPECT_EQ(run.PlayerCargo().Capacity(), 0);
  EXPECT_TRUE(run.PlayerCargo().ListCurrencies().empty());
  EXPECT_EQ(run.Inventory().GetValue(CurrencyType::Brain), 12u);
  EXPECT_EQ(run.Inventory().GetValue(CurrencyType::Crystal), 7u);
  // Ten pulses for each kind of resource, whatever its amount: 7 crystals and 12 brains give 2 x
  // 10 = 20, one for each icon.
  EXPECT_EQ(run.Pulses(), 20u);
  const auto& icons = run.Object("Canvas/Vendor").Children();
  ASSERT_EQ(icons.size(), 20u);
  for (size_t n = 0; n < icons.size(); ++n) {
    SCOPED_TRACE(n);
    // Ten of each resource in the cargo's listing order.
    const Transaction& resource = carried[n / 10];
    auto* icon = icons[n]->GetComponent<RecordingIcon>();
    EXPECT_EQ(icon->starts, 1);
    EXPECT_FLOAT_EQ(icon->radius, 300.0f);
    EXPECT_EQ(icon->resource, resource);
    // The picture sits on a child of the icon, and its sprite path is built from the currency's
    // name, such as "Sprite Currency/Brain".
    EXPECT_EQ(icons[n]->Find("Picture")->GetComponent<Image>()->Sprite(),
              "Sprite Currency/" + std::string(CurrencyName(resource.Type)));
  }
  EXPECT_EQ(run.FirstHandOvers(), 1);
  // The flag goes to the key-value store, so it can outlive the run that set it.
  EXPECT_EQ(store.GetInt(SavedKeys::OnFirstTimeHandedCurrency), 1);

  // A later visit pulses and flies again but never repeats the first hand-over.
  run.WalkSlimeTo({0, 0, 0});
  ASSERT_TRUE(run.PlayerCargo().AddValueToCargo(std::vector<Transaction>{{CurrencyType::Brain, 1}}, 1, 0, 0, 0));
  run.WalkSlimeTo({20, 0, 0});
  // A single brain still gives ten pulses, so the total is 20 + 10.
  EXPECT_EQ(run.Pulses(), 30u);
  EXPECT_EQ(run.FirstHandOvers(), 1);
}

TEST(GetProductsToStation, WithVibrationOffTheIconsFlyWithoutPulses) {
  StationRun run;
  run.LoadStation({0, 0, 0});
  run.Frames(1);
  // Switched off after the scene has started, so a value remembered from loading would fail this
  // test.
  run.engine.Service<SettingsState>()._vibrationEnable = false;
  ASSERT_TRUE(run.PlayerCargo().AddValueToCargo(
      std::vector<Transaction>{{CurrencyType::Crystal, 7}, {CurrencyType::Brain, 12}}, 4, 0, 0, 0));
  run.WalkSlimeTo({20, 0, 0});
  EXPECT_EQ(run.Object("Canvas/Vendor").Children().size(), 20u);
  EXPECT_EQ(run.Pulses(), 0u);
  EXPECT_EQ(run.FirstHandOvers(), 1) << "the analytics event does not depend on vibration";
}

TEST(GetProductsToStation, AnEmptyCargoOrAnotherVisitorUnloadsNothing) {
  StationRun run;
  // The crate has a body and a collider of its own, so it can touch the trigger just as the slime
  // does.
  run.engine.Templates().Add("Crate", Json::parse(R"({"name": "Crate", "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"radius": 0.5}}]})"));
  run.LoadStation({0, 0, 0});
  run.Frames(1);
  run.WalkSlimeTo({20, 0, 0});
  EXPECT_EQ(run.Pulses(), 0u) << "nothing carried, nothing to show";
  // An empty visit must not use up the first hand-over.
  EXPECT_EQ(run.FirstHandOvers(), 0);
  // The slime leaves before the cargo is filled, so that only the crate is in the sphere during
  // the last check.
  run.WalkSlimeTo({0, 0, 0});
  ASSERT_TRUE(run.PlayerCargo().AddValueToCargo(std::vector<Transaction>{{CurrencyType::Brain, 3}}, 1, 0, 0, 0));
  GameObject* crate = run.engine.Instantiate(TemplateRef{"Crate"});
  crate->transform().SetPosition({20, 0, 0});
  run.Frames(2);
  EXPECT_EQ(run.PlayerCargo().Capacity(), 1) << "only the slime unloads";
}

TEST(StationIsPlayerNear, SizesItsRingAndGreetsASlimeThatStartsNearby) {
  struct Case {
    float distance;
    bool near;
  };
  // The limit is exclusive: 14.9 units counts as near and 15.0 does not.
  for (Case c : {Case{0.0f, true}, Case{14.9f, true}, Case{15.0f, false}, Case{40.0f, false}}) {
    SCOPED_TRACE(c.distance);
    AlliesRun run;
    run.Property("CourierMinionAmount").PropertyValue = 0.0f;
    Json marker = {{"name", "Marker"},
                   {"position", {50, 0, 0}},
                   {"components",
                    {{{"type", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", 4.0}}}},
                     {{"type", "RadiusSpriteController"}},
                     {{"type", "StationIsPlayerNear"},
                      {"fields", {{"radiusSpriteController", "Marker"}, {"stationCollider", "Marker"}}}}}},
                   {"children", {{{"name", "Sign"}, {"components", {{{"type", "Animator"}}}}}}}};
    run.LoadBase(0, {50.0f + c.distance, 0, 0}, Json::object(), {marker});
    // Hidden before the first frame, so the ring can only be visible below if the marker's own
    // start showed it.
    run.Get<RadiusSpriteController>("Marker").SetVisible(false);
    run.Frames(1);
    auto& ring = run.Get<RadiusSpriteController>("Marker");
    EXPECT_TRUE(ring.Visible());
    // The ring is scaled from its base radius to the collider's radius of 4. With a base radius of
    // 2 the scale would be 2.
    EXPECT_FLOAT_EQ(ring.TargetScale().x, 4.0f / ring._baseRadius);
    EXPECT_EQ(run.Get<StationIsPlayerNear>("Marker").IsNear(), c.near);
    EXPECT_EQ(run.Get<Animator>("Marker/Sign").GetBool("IsAppear"), c.near);
    // Checked once: walking up later changes nothing.
    run.Get<SlimePlayerController>("Slime").Body()->transform().SetPosition({50, 0, 0});
    run.Frames(2);
    // In the 15 and 40 unit cases the slime now stands right on the marker, and the sign still
    // stays away.
    EXPECT_EQ(run.Get<Animator>("Marker/Sign").GetBool("IsAppear"), c.near);
  }
}

}  // namespace
}  // namespace gloop::testing
