#include "platform/headless/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <set>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/ads/AdvertOverlay.h"
#include "game/ads/rewards/TimedRewardContainer.h"
#include "game/ads/rewards/TimedRewardController.h"
#include "game/ads/rewards/UIAdTreasure.h"
#include "game/core/CurrencyType.h"
#include "game/core/GameManager.h"
#include "game/core/GameRegistry.h"
#include "game/enemies/AIController.h"
#include "game/enemies/EnemySO.h"
#include "game/enemies/EntityHealModefire_ZoneEntityModifier.h"
#include "game/health/EntityHealth.h"
#include "game/income/IncamTimerItem.h"
#include "game/player/SlimePlayerController.h"
#include "game/player/Vendor.h"
#include "game/player/tentacles/PlayerTentacleController.h"
#include "game/player/tentacles/SlimeTentacleIK.h"
#include "game/progression/ContentFiller.h"
#include "game/progression/PlayerEvolution.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/PropertyChild.h"
#include "game/quests/QuestMissionInitializer.h"
#include "game/quests/Questgiver.h"
#include "game/quests/TutorialGuide.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"
#include "game/spawning/AISpawnerInRoom.h"
#include "game/ui/ExchangerContentFiller.h"
#include "game/ui/ShopExchanger.h"
#include "game/widgets/WindowUIHandler.h"
#include "game/world/Door.h"
#include "game/world/PaidDoor.h"
#include "game/world/Room.h"
#include "game/world/RoomsController.h"
#include "game/world/UpTheDoor.h"

namespace gloop {

namespace {

// How often the bot looks again; between looks it holds the stick where it was, as a thumb does.
constexpr double kThinkInterval = 0.1;
// A player glances over the buttons and the price tags less often than at the stick.
constexpr double kButtonInterval = 0.5;
constexpr double kPriceInterval = 1.0;
// Below this share of its health the slime backs off home until it has healed to the second one.
constexpr float kRetreatHealth = 0.35f, kHealedHealth = 0.75f;
// Seconds the bot chases one creature before it tries another, and how long it leaves that one alone.
constexpr double kPreyPatience = 12.0;
constexpr double kPreyIgnoreSeconds = 40.0;
constexpr int kKindMissesBeforeRest = 3;
// Buttons the bot presses whenever one is shown and can be pressed: they buy, claim, collect, take
// a quest, watch an offered advert or bring the slime back. An exchange only when it gives what a
// price lacks; settings and the like it leaves alone.
constexpr const char* kActionButtons[] = {"Buy",    "Claim", "Collect", "Accept", "Take",    "Get",
                                          "Watch",  "Respawn", "Upgrade", "Evolve", "Reward"};

// Inside a window: the pause between two looks over its buttons, how many looks at most, and how
// long a window may take to open or close before the bot moves on.
constexpr double kWindowLookInterval = 0.25;
constexpr int kWindowMaxLooks = 16;
constexpr double kWindowPatience = 2.0;
// A full round of every window now and then, as the quests and farms change without a price tag
// lighting up; between those, only the windows with something to press inside are opened.
constexpr double kFullRoundInterval = 180.0;
// A room the slime stood in this recently is not walked to again just to look for prey.
constexpr double kRoomLookAgain = 30.0;
// The bot leaves a room behind a paid door while the door still has this many seconds to go.
constexpr double kPaidDoorMargin = 75.0;

glm::vec2 Flat(glm::vec3 p) { return {p.x, p.z}; }

constexpr double kAlwaysOpen = std::numeric_limits<double>::infinity();

template <typename T>
T* InParents(GameObject* object) {
  for (; object; object = object->Parent())
    if (T* found = object->GetComponent<T>()) return found;
  return nullptr;
}

bool Usable(Button* button) { return button && button->IsActiveAndEnabled() && button->IsInteractable(); }

bool IsActionButton(const std::string& name) {
  for (const char* word : kActionButtons)
    if (name.find(word) != std::string::npos) return true;
  return false;
}

// The slime as the registry knows it: found by its handle, not by walking the scene.
SlimePlayerController* FindSlime(Engine& engine) {
  return dynamic_cast<SlimePlayerController*>(GameManager::Registry(engine).SlimePlayerController.Get());
}

// Levels bought over every upgrade line and the black market, and evolution stages; the level
// curve grows with experience, not with money.
int UpgradeLevelSum(Engine& engine) {
  PlayerExperience* xp = GameManager::Registry(engine).ExperienceSystem.get();
  const PropertyChild* levelCurve = xp ? xp->LevelData : nullptr;
  int sum = 0;
  for (PropertyChild* line : engine.Assets().LoadAll<PropertyChild>(""))
    if (line != levelCurve) sum += line->GetLevel();
  for (PlayerEvolution* evolution : engine.Assets().LoadAll<PlayerEvolution>("")) sum += evolution->Level;
  return sum;
}

std::string PlayTime(double seconds) {
  auto total = static_cast<long long>(seconds + 0.005);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

}  // namespace

bool AutoPlayer::RoomBox::Contains(glm::vec2 p, float margin) const {
  return std::abs(p.x - center.x) <= half.x + margin && std::abs(p.y - center.y) <= half.y + margin;
}

AutoPlayer::AutoPlayer(uint64_t seed) : _random(seed, 0xb07) {}
AutoPlayer::~AutoPlayer() = default;

double AutoPlayer::Now(Engine& engine) const { return engine.Time().UnscaledTime(); }

// The map as a player learns it on the first look: room floors, the ways between them, the
// station and the vendors.
void AutoPlayer::See(Engine& engine) {
  Scene& scene = engine.GetScene();
  auto* controller = scene.FindComponent<RoomsController>(true);
  if (!controller) return;
  _rooms.clear();
  _passages.clear();
  _vendors.clear();
  for (Room* room : controller->GetRooms()) {
    RoomBox box;
    box.room = room;
    box.id = room->Id;
    box.center = Flat(room->transform().Position());
    if (auto* floor = room->gameObject().GetComponent<BoxCollider>()) box.half = glm::vec2(floor->size.x, floor->size.z) * 0.5f;
    _rooms.push_back(box);
  }
  // The two rooms whose floors meet at a point on their common wall.
  auto roomsAt = [&](glm::vec2 p, int* a, int* b) {
    std::vector<std::pair<float, int>> near;
    for (size_t i = 0; i < _rooms.size(); ++i)
      if (_rooms[i].Contains(p, 1.0f)) near.push_back({glm::distance(p, _rooms[i].center), int(i)});
    if (near.size() < 2) return false;
    std::sort(near.begin(), near.end());
    *a = near[0].second;
    *b = near[1].second;
    return true;
  };
  auto add = [&](glm::vec2 p, std::function<bool()> open, std::string name,
                 std::function<double()> closesIn = [] { return kAlwaysOpen; }) {
    Passage passage;
    if (!roomsAt(p, &passage.a, &passage.b)) return false;
    passage.point = p;
    passage.open = std::move(open);
    passage.closesIn = std::move(closesIn);
    passage.name = std::move(name);
    _passages.push_back(std::move(passage));
    return true;
  };
  for (Door* door : scene.FindComponents<Door>(true)) {
    Ref<Door> ref = RefTo(door);
    add(Flat(door->transform().Position()), [ref] { Door* d = ref.Get(); return d && !d->GetIsClosed(); },
        door->gameObject().Name());
  }
  _paidDoors.clear();
  for (PaidDoor* door : scene.FindComponents<PaidDoor>(true)) {
    Ref<PaidDoor> ref = RefTo(door);
    // A paid door shuts when its time is up: the bot reads the timer on its panel.
    if (add(Flat(door->transform().Position()), [ref] { PaidDoor* d = ref.Get(); return d && !d->GetIsClosed(); },
            door->gameObject().Name(), [ref] {
              PaidDoor* d = ref.Get();
              return d && !d->GetIsClosed() ? double(d->GetRemainingTime()) : 0.0;
            }))
      _paidDoors.push_back({ref, int(_passages.size()) - 1});
  }
  // Sliding doors open before the slime by themselves.
  for (UpTheDoor* door : scene.FindComponents<UpTheDoor>(true))
    add(Flat(door->transform().Position()), [] { return true; }, door->gameObject().Name());
  // Adjacent rooms with no door between them share an open gap in the middle of their common wall.
  for (size_t i = 0; i < _rooms.size(); ++i)
    for (Room* next : _rooms[i].room->GetAdjacentRooms()) {
      auto j = size_t(std::find_if(_rooms.begin(), _rooms.end(), [&](const RoomBox& r) { return r.room == next; }) -
                      _rooms.begin());
      if (j >= _rooms.size() || j <= i) continue;
      bool joined = std::any_of(_passages.begin(), _passages.end(), [&](const Passage& p) {
        return (p.a == int(i) && p.b == int(j)) || (p.a == int(j) && p.b == int(i));
      });
      if (!joined) add((_rooms[i].center + _rooms[j].center) * 0.5f, [] { return true; }, "gap");
    }
  if (auto* station = scene.FindByName("Station", true)) {
    _station = station->transform().Position();
    _hasStation = true;
    for (size_t i = 0; i < _rooms.size(); ++i)
      if (_rooms[i].Contains(Flat(_station))) _baseRoom = int(i);
  }
  // Only a stall that shows something when the slime stands in it is worth the walk.
  for (Vendor* vendor : scene.FindComponents<Vendor>(true))
    if (vendor->uiElement.Get(scene)) _vendors.push_back({vendor->transform().Position(), vendor->gameObject().Name()});
  for (Questgiver* giver : scene.FindComponents<Questgiver>(true)) {
    Ref<Questgiver> ref = RefTo(giver);
    _vendors.push_back({giver->transform().Position(), giver->gameObject().Name(), [ref, &engine] {
                          Questgiver* board = ref.Get();
                          GameObject* panel = board ? board->UIPanel.Get(engine.GetScene()) : nullptr;
                          return panel && !panel->GetComponentsInChildren<QuestMissionInitializer>(true).empty();
                        }});
  }
  _everReachable.assign(_rooms.size(), false);
  _onKill = EntityHealModefire_ZoneEntityModifier::EnemyGlobalDie(engine).Subscribe([this, &engine](std::string kind) {
    ++_kills;
    if (_firstKill < 0) _firstKill = Now(engine);
    _kindMisses.erase(kind);
  });
  _seen = true;
}

int AutoPlayer::PaidDoorWorthPaying(Engine& engine) const {
  GameRegistry& registry = GameManager::Registry(engine);
  int32_t level = registry.ExperienceSystem ? registry.ExperienceSystem->Level() : 0;
  if (_room < 0) return -1;
  std::vector<bool> here = Reachable(_room);
  for (const auto& [ref, k] : _paidDoors) {
    PaidDoor* door = ref.Get();
    if (!door || !door->GetIsClosed() || level < door->_lvl) continue;
    const Passage& p = _passages[size_t(k)];
    if (here[size_t(p.a)] == here[size_t(p.b)]) continue;
    bool pays = std::all_of(door->cost.begin(), door->cost.end(), [&](const Transaction& t) {
      return registry.PlayerInventoryData->GetValue(t.Type) >= t.Value;
    });
    if (pays) return k;
  }
  return -1;
}

int AutoPlayer::RoomAt(glm::vec2 p) const {
  if (_room >= 0 && _room < int(_rooms.size()) && _rooms[size_t(_room)].Contains(p)) return _room;
  for (size_t i = 0; i < _rooms.size(); ++i)
    if (_rooms[i].Contains(p)) return int(i);
  return _room;
}

std::vector<bool> AutoPlayer::Reachable(int from, double minOpenSeconds) const {
  std::vector<bool> seen(_rooms.size(), false);
  if (from < 0) return seen;
  std::deque<int> open{from};
  seen[size_t(from)] = true;
  while (!open.empty()) {
    int r = open.front();
    open.pop_front();
    for (const Passage& p : _passages) {
      if (p.a != r && p.b != r) continue;
      int other = p.a == r ? p.b : p.a;
      if (seen[size_t(other)] || !p.open()) continue;
      if (minOpenSeconds > 0.0 && p.closesIn() < minOpenSeconds) continue;
      seen[size_t(other)] = true;
      open.push_back(other);
    }
  }
  return seen;
}

bool AutoPlayer::Route(int from, int to, std::vector<int>* passages) const {
  passages->clear();
  if (from < 0 || to < 0) return false;
  if (from == to) return true;
  std::vector<int> via(_rooms.size(), -1);
  std::vector<bool> seen(_rooms.size(), false);
  std::deque<int> open{from};
  seen[size_t(from)] = true;
  while (!open.empty()) {
    int r = open.front();
    open.pop_front();
    for (size_t k = 0; k < _passages.size(); ++k) {
      const Passage& p = _passages[k];
      if (p.a != r && p.b != r) continue;
      int other = p.a == r ? p.b : p.a;
      if (seen[size_t(other)] || !p.open()) continue;
      seen[size_t(other)] = true;
      via[size_t(other)] = int(k);
      open.push_back(other);
    }
  }
  if (!seen[size_t(to)]) return false;
  for (int r = to; r != from;) {
    int k = via[size_t(r)];
    passages->insert(passages->begin(), k);
    r = _passages[size_t(k)].a == r ? _passages[size_t(k)].b : _passages[size_t(k)].a;
  }
  return true;
}

// Worth a trip home: what the cargo carries would pay for an upgrade card that the inventory alone
// cannot pay for yet, as the cards' prices show.
bool AutoPlayer::CargoPaysForSomethingNew(Engine& engine) {
  GameRegistry& registry = GameManager::Registry(engine);
  if (registry.PlayerCargo->Capacity() == 0) return false;
  double now = Now(engine);
  if (now + 1e-9 < _nextPriceLook) return false;
  _nextPriceLook = now + kPriceInterval;
  for (ContentFiller* card : engine.GetScene().FindComponents<ContentFiller>(true)) {
    PropertyChild* line = card->Line();
    if (!line || line->IsAtMaximum() || line->NextLevelCost.CostByValues.empty()) continue;
    bool withCargo = true, withoutCargo = true;
    for (const Transaction& price : line->NextLevelCost.CostByValues) {
      uint64_t owned = registry.PlayerInventoryData->GetValue(price.Type);
      withoutCargo = withoutCargo && owned >= price.Value;
      withCargo = withCargo && owned + registry.PlayerCargo->GetValue(price.Type) >= price.Value;
    }
    if (withCargo && !withoutCargo) return true;
  }
  return false;
}

bool AutoPlayer::CargoFull(Engine& engine) const {
  SlimePlayerController* slime = FindSlime(engine);
  if (!slime) return false;
  float maxLoad = slime->GetCargoValue();
  int32_t load = GameManager::Registry(engine).PlayerCargo->Capacity();
  // Full once the lightest creature in sight no longer fits.
  int32_t lightest = std::numeric_limits<int32_t>::max();
  for (AIController* ai : _creatures)
    if (ai->IsInitialized()) lightest = std::min(lightest, ai->GetWeight());
  if (lightest == std::numeric_limits<int32_t>::max()) lightest = 1;
  return float(load + lightest) > maxLoad;
}

// The nearest creature that is up, fits the cargo and stands in a room the slime can walk to;
// creatures in rooms of a higher level count as nearer, as they pay more.
AIController* AutoPlayer::ChoosePrey(Engine& engine) {
  SlimePlayerController* slime = FindSlime(engine);
  glm::vec2 here = Flat(slime->Position());
  float maxLoad = slime->GetCargoValue();
  int32_t load = GameManager::Registry(engine).PlayerCargo->Capacity();
  // Rooms behind a paid door count only while the door stays open long enough to come back.
  std::vector<bool> reachable = Reachable(_baseRoom >= 0 ? _baseRoom : _room, kPaidDoorMargin);
  AIController* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (AIController* ai : _creatures) {
    if (!ai->IsInitialized() || ai->GetIsTargeted()) continue;
    if (auto ignored = _ignoredPrey.find(ai->Id()); ignored != _ignoredPrey.end() && ignored->second > Now(engine)) continue;
    if (ai->EnemyData)
      if (auto rest = _kindRestUntil.find(ai->EnemyData->Key); rest != _kindRestUntil.end() && rest->second > Now(engine)) continue;
    EntityHealth* health = ai->Health();
    if (!health || health->getHealth() <= 0.0f) continue;
    if (ai->CurrentStateKind() == EntityStateEnum::Fall) continue;
    // The tentacles search the zones' pools only: a room spawner's flyers are never theirs to take,
    // and a slime that chased them would circle the hangar for good.
    if (ai->gameObject().GetComponentInParent<AISpawnerInRoom>()) continue;
    if (float(load + ai->GetWeight()) > maxLoad) continue;
    glm::vec2 p = Flat(ai->transform().Position());
    int room = -1;
    for (size_t i = 0; i < _rooms.size(); ++i)
      if (_rooms[i].Contains(p)) room = int(i);
    if (room < 0 || !reachable[size_t(room)]) continue;
    float score = glm::distance(here, p) - 6.0f * float(_rooms[size_t(room)].room->GetRoomLvl());
    if (score < bestScore) bestScore = score, best = ai;
  }
  return best;
}

// Full stick toward the next corner of the way to `goal`: through the rooms' doors first, then over
// the floor plan around what stands in the way.
glm::vec2 AutoPlayer::SteerTo(Engine& engine, glm::vec3 goal) {
  SlimePlayerController* slime = FindSlime(engine);
  glm::vec3 here = slime->Position();
  glm::vec3 target = goal;
  int goalRoom = -1;
  for (size_t i = 0; i < _rooms.size(); ++i)
    if (_rooms[i].Contains(Flat(goal))) goalRoom = int(i);
  std::vector<int> passages;
  if (goalRoom >= 0 && _room >= 0 && goalRoom != _room && Route(_room, goalRoom, &passages) && !passages.empty()) {
    const Passage& p = _passages[size_t(passages.front())];
    int next = p.a == _room ? p.b : p.a;
    // In line with the door, a little inside this room, then straight through into the next.
    glm::vec2 inward = _rooms[size_t(_room)].center - p.point, outward = _rooms[size_t(next)].center - p.point;
    auto axis = [](glm::vec2 d) {
      return std::abs(d.x) > std::abs(d.y) ? glm::vec2(d.x > 0 ? 1.0f : -1.0f, 0.0f) : glm::vec2(0.0f, d.y > 0 ? 1.0f : -1.0f);
    };
    glm::vec2 approach = p.point + axis(inward) * 2.0f, beyond = p.point + axis(outward) * 2.5f;
    glm::vec2 flat = Flat(here);
    // Lined up with the door when the slime is within reach of the line through it.
    glm::vec2 across = axis(inward);
    glm::vec2 side(across.y, -across.x);
    bool lined = std::abs(glm::dot(flat - p.point, side)) < 0.8f && glm::dot(flat - p.point, across) < 2.6f;
    glm::vec2 t = lined ? beyond : approach;
    target = glm::vec3(t.x, here.y, t.y);
  }
  glm::vec2 direction = Flat(target) - Flat(here);
  std::vector<glm::vec3> corners = engine.Navigation().World().Query().FindPath(here, target);
  for (const glm::vec3& corner : corners) {
    glm::vec2 d = Flat(corner) - Flat(here);
    if (glm::length(d) > 0.3f) {
      direction = d;
      break;
    }
  }
  if (glm::length(direction) < 0.2f) return glm::vec2(0.0f);
  return glm::normalize(direction);
}

// A slime pressed against a wall or a crowd for a while steps aside at random, then tries again.
glm::vec2 AutoPlayer::Unstick(Engine& engine, glm::vec2 wanted) {
  double now = Now(engine);
  glm::vec3 here = FindSlime(engine)->Position();
  if (now < _sidestepUntil) return _sidestep;
  if (glm::length(wanted) < 0.1f || glm::distance(here, _lastProgressPos) > 1.0f) {
    _lastProgressPos = here;
    _lastProgressTime = now;
    return wanted;
  }
  if (now - _lastProgressTime > 2.5) {
    float angle = _random.Range(0.0f, 6.2831853f);
    _sidestep = glm::vec2(std::cos(angle), std::sin(angle));
    _sidestepUntil = now + 0.8;
    _lastProgressTime = now;
    return _sidestep;
  }
  return wanted;
}

// Keeps the run's record: levels, upgrades, rooms that became reachable, deaths.
void AutoPlayer::Observe(Engine& engine) {
  double now = Now(engine);
  SlimePlayerController* slime = FindSlime(engine);
  _room = RoomAt(Flat(slime->Position()));
  _roomSeenAt.resize(_rooms.size(), -kRoomLookAgain - 1.0);
  if (_room >= 0) _roomSeenAt[size_t(_room)] = now;
  _creatures.clear();
  for (AIController* ai : engine.GetScene().FindComponents<AIController>())
    if (ai->IsInitialized() && ai->Health() && ai->Health()->getHealth() > 0.0f) _creatures.push_back(ai);
  // The first time the slime stands in a room with creatures up in it.
  if (_firstRoomEntered < 0 && _room >= 0)
    for (AIController* ai : _creatures)
      if (_rooms[size_t(_room)].Contains(Flat(ai->transform().Position()))) {
        _firstRoomEntered = now;
        break;
      }
  // The crit star over a creature in the slime's grip: counted once each time it lights up.
  std::set<ComponentId> starred;
  for (AIController* ai : _creatures)
    if (ParticleSystem* star = ai->particleCrit.Get(); star && star->IsPlaying()) {
      starred.insert(ai->Id());
      if (!_starred.count(ai->Id())) {
        ++_crits;
        if (_firstCrit < 0) _firstCrit = now;
      }
    }
  _starred = std::move(starred);
  if (PlayerExperience* xp = GameManager::Registry(engine).ExperienceSystem.get()) _lastLevel = xp->Level();
  int sum = UpgradeLevelSum(engine);
  if (_lastUpgradeSum >= 0 && sum > _lastUpgradeSum) {
    _upgradesBought += sum - _lastUpgradeSum;
    if (_firstUpgrade < 0) _firstUpgrade = now;
    _purchaseAt.push_back(now);
  }
  _lastUpgradeSum = sum;
  _paidDoorWasOpen.resize(_paidDoors.size(), false);
  for (size_t i = 0; i < _paidDoors.size(); ++i) {
    PaidDoor* door = _paidDoors[i].first.Get();
    bool open = door && !door->GetIsClosed();
    if (open && !_paidDoorWasOpen[i]) {
      _purchaseAt.push_back(now);
      ++_doorsPaid;
    }
    _paidDoorWasOpen[i] = open;
  }
  std::vector<bool> reachable = Reachable(_room);
  for (size_t i = 0; i < reachable.size(); ++i)
    if (reachable[i] && !_everReachable[i]) {
      _everReachable[i] = true;
      _roomOpenedAt.push_back(now);
    }
  EntityHealth* health = slime->GetEntityHealth();
  bool dead = health && health->getHealth() <= 0.0f;
  if (dead && !_wasDead) ++_deaths;
  _wasDead = dead;
}

// Every action button on screen that can be pressed: the player taps what lights up.
void AutoPlayer::PressWhatHelps(Engine& engine, const Press& press) {
  double now = Now(engine);
  if (now + 1e-9 < _nextButtonLook) return;
  _nextButtonLook = now + kButtonInterval;
  Scene& scene = engine.GetScene();
  if (WatchOfferedAdvert(engine, press)) return;
  // A press in the world may open a window (a quest offer), which the window round would find
  // empty: while it is open, only what lies inside it is pressed.
  std::vector<WindowUIHandler*> windows = scene.FindComponents<WindowUIHandler>();
  bool windowOpen = std::any_of(windows.begin(), windows.end(), [](WindowUIHandler* w) { return w->IsOpen(); });
  for (Button* button : scene.FindComponents<Button>()) {
    if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
    GameObject& object = button->gameObject();
    const std::string& name = object.Name();
    // Otherwise what lies inside a window is pressed on the window round.
    WindowUIHandler* window = InParents<WindowUIHandler>(&object);
    if (!IsActionButton(name) || (window ? !window->IsOpen() : windowOpen)) continue;
    if (!ExchangeHelps(engine, object)) continue;
    if (!press(object.Path())) continue;
    // The drip's collect button shares its name with the farms'; the record tells them apart.
    ++_presses[InParents<IncamTimerItem>(&object) ? "test-tube drip" : name];
  }
  // The tutorial's hint over a button: the player taps the hand where it bobs.
  for (TutorialGuide* guide : scene.FindComponents<TutorialGuide>()) {
    GameObject* hint = guide->clickImage.Get(scene);
    Button* tap = guide->gameObject().GetComponent<Button>();
    if (hint && hint->ActiveInHierarchy() && Usable(tap) && press(guide->gameObject().Path())) ++_presses["tutorial hint"];
  }
}

bool AutoPlayer::AdvertPlaying(Engine& engine) const {
  auto* overlay = engine.GetScene().FindComponent<AdvertOverlay>(true);
  GameObject* cover = overlay ? overlay->panel.Get(engine.GetScene()) : nullptr;
  return cover && cover->ActiveInHierarchy();
}

// The timed reward's panel lights up in the HUD for a few seconds: the player taps it, and in the
// reward window that opens taps the advert button, then sits the house advert out to its end.
bool AutoPlayer::WatchOfferedAdvert(Engine& engine, const Press& press) {
  Scene& scene = engine.GetScene();
  auto* offer = scene.FindComponent<TimedRewardController>();
  TimedRewardContainer* container = offer ? offer->container.Get() : nullptr;
  if (!offer || !container || !offer->state) return false;
  UIAdTreasure* treasure = offer->adTreasureUI.Get();
  Button* watch = treasure ? treasure->adButton.Get() : nullptr;
  if (Usable(watch)) {
    if (press(watch->gameObject().Path())) ++_presses["advert"];
    return true;
  }
  GameObject* panel = container->panel.Get(scene);
  Button* tap = panel ? panel->GetComponent<Button>() : nullptr;
  WindowUIHandler* window = container->WindowRewardHandler.Get();
  if (window && window->IsOpen()) return true;  // still opening
  if (Usable(tap) && press(panel->Path())) return true;
  return false;
}

bool AutoPlayer::ExchangeHelps(Engine& engine, GameObject& object) const {
  // The timed income pays what it holds, also nothing, and starts its interval again: it is
  // collected once it shows something.
  if (auto* timed = InParents<IncamTimerItem>(&object)) return timed->Count() > 0;
  // The reward window's advert button pays the reward on offer; with none shown there is nothing to
  // watch for, and the offer is taken up by its own panel.
  if (InParents<UIAdTreasure>(&object)) return false;
  std::vector<Transaction> from, to;
  if (auto* card = InParents<ExchangerContentFiller>(&object)) {
    from = card->_fromCurrency;
    to = card->_toCurrency;
  } else if (auto* offer = InParents<ShopExchanger>(&object)) {
    from = offer->FromCurrency;
    to = offer->ToCurrency;
  } else {
    return true;  // not an exchange
  }
  InventoryData& inventory = *GameManager::Registry(engine).PlayerInventoryData;
  // What the price tags of the lines not yet at their top ask for, against what the inventory holds.
  std::map<CurrencyType, uint64_t> lacking, cheapest;
  PlayerExperience* xp = GameManager::Registry(engine).ExperienceSystem.get();
  for (PropertyChild* line : engine.Assets().LoadAll<PropertyChild>("")) {
    if ((xp && line == xp->LevelData) || line->IsAtMaximum()) continue;
    for (const Transaction& price : line->NextLevelCost.CostByValues) {
      uint64_t owned = inventory.GetValue(price.Type);
      if (owned < price.Value) lacking[price.Type] += price.Value - owned;
      auto [it, fresh] = cheapest.insert({price.Type, price.Value});
      if (!fresh) it->second = std::min(it->second, price.Value);
    }
  }
  bool gainsWhatLacks = std::any_of(to.begin(), to.end(), [&](const Transaction& t) { return lacking.count(t.Type) > 0; });
  if (!gainsWhatLacks) return false;
  for (const Transaction& t : from) {
    uint64_t owned = inventory.GetValue(t.Type);
    if (lacking.count(t.Type) || owned < t.Value) return false;
    auto keep = cheapest.find(t.Type);
    if (keep != cheapest.end() && owned - t.Value < keep->second) return false;
  }
  return true;
}

void AutoPlayer::StartWindowRound(Engine& engine) {
  double now = Now(engine);
  bool full = now >= _nextWindowRound;
  if (full) _nextWindowRound = now + kFullRoundInterval;
  _windows.clear();
  for (WindowUIHandler* window : engine.GetScene().FindComponents<WindowUIHandler>(true)) {
    // Between full rounds only a window whose price tags or claims light up (its buttons keep
    // their state while it is closed) is worth opening.
    bool worth = full;
    for (Button* button : window->gameObject().GetComponentsInChildren<Button>(true))
      if (button->Interactable() && IsActionButton(button->gameObject().Name()) && ExchangeHelps(engine, button->gameObject()))
        worth = true;
    if (worth) _windows.push_back(RefTo(window));
  }
  _windowNext = 0;
  _windowStep = WindowStep::Open;
  _windowStepSince = now;
  _windowPasses = 0;
  _inWindows = !_windows.empty();
}

bool AutoPlayer::VisitWindows(Engine& engine, const Press& press) {
  if (!_inWindows) return false;
  double now = Now(engine);
  auto next = [&] {
    ++_windowNext;
    _windowOpenPressed = false;
    _windowStep = WindowStep::Open;
    _windowStepSince = now;
    _windowPasses = 0;
  };
  while (_windowNext < _windows.size()) {
    WindowUIHandler* window = _windows[_windowNext].Get();
    if (!window) {
      next();
      continue;
    }
    Button* open = window->OpenWindowButton.Get();
    Button* close = window->CloseWindowButton.Get();
    switch (_windowStep) {
      case WindowStep::Open:
        if (window->IsOpen()) {
          // Settled once its close button takes taps.
          if (!Usable(close) && now - _windowStepSince < kWindowPatience) return true;
          _windowStep = WindowStep::Inside;
          _windowStepSince = now;
          _nextWindowPress = now;
          _windowFingerprint.clear();
          return true;
        }
        if (now - _windowStepSince > kWindowPatience) {
          next();
          continue;
        }
        if (Usable(open) && !_windowOpenPressed) {
          _windowOpenPressed = press(open->gameObject().Path());
          if (!_windowOpenPressed) {
            next();
            continue;
          }
        } else if (!_windowOpenPressed) {
          next();  // its button is hidden (the tutorial keeps some back) or off
          continue;
        }
        return true;
      case WindowStep::Inside: {
        if (now + 1e-9 < _nextWindowPress) return true;
        _nextWindowPress = now + kWindowLookInterval;
        int pressed = 0;
        for (Button* button : window->gameObject().GetComponentsInChildren<Button>()) {
          if (button == close || !Usable(button)) continue;
          GameObject& object = button->gameObject();
          if (!IsActionButton(object.Name()) || !ExchangeHelps(engine, object)) continue;
          if (press(object.Path())) {
            ++pressed;
            ++_presses[object.Name()];
          }
        }
        // A look that changed nothing it owns ends the visit, as does a look with nothing to press.
        std::vector<uint64_t> fingerprint = Holdings(engine);
        bool changed = fingerprint != _windowFingerprint;
        _windowFingerprint = std::move(fingerprint);
        if (pressed == 0 || (!changed && _windowPasses > 0) || ++_windowPasses >= kWindowMaxLooks) {
          _windowStep = WindowStep::Close;
          _windowStepSince = now;
          _windowOpenPressed = false;
        }
        return true;
      }
      case WindowStep::Close:
        if (!window->IsOpen() || now - _windowStepSince > kWindowPatience) {
          next();
          continue;
        }
        if (Usable(close) && !_windowOpenPressed) _windowOpenPressed = press(close->gameObject().Path());
        return true;
    }
  }
  _inWindows = false;
  _windowOpenPressed = false;
  return false;
}

std::vector<uint64_t> AutoPlayer::Holdings(Engine& engine) const {
  std::vector<uint64_t> owned;
  InventoryData& inventory = *GameManager::Registry(engine).PlayerInventoryData;
  for (CurrencyType t : AllCurrencyTypes()) owned.push_back(inventory.GetValue(t));
  owned.push_back(uint64_t(UpgradeLevelSum(engine)));
  return owned;
}

glm::vec2 AutoPlayer::Decide(Engine& engine) {
  SlimePlayerController* slime = FindSlime(engine);
  double now = Now(engine);
  if (_wasDead) {
    _activity = "dead";
    return glm::vec2(0.0f);
  }
  if (EntityHealth* health = slime->GetEntityHealth(); health && health->getMaxHealth() > 0.0f) {
    float share = health->getHealth() / health->getMaxHealth();
    if (share < kRetreatHealth) _retreating = true;
    if (share >= kHealedHealth) _retreating = false;
  }
  if (_retreating && _hasStation) {
    _activity = "retreating";
    return SteerTo(engine, _station);
  }
  int32_t load = GameManager::Registry(engine).PlayerCargo->Capacity();
  if (!_goingHome && !_shopping && (CargoFull(engine) || CargoPaysForSomethingNew(engine))) _goingHome = true;
  if (_goingHome && _hasStation) {
    _activity = "going home";
    if (load == 0) {
      _goingHome = false;
      _shopping = true;
      _tourNext = 0;
      _tourWaitUntil = -1.0;
      StartWindowRound(engine);
      return glm::vec2(0.0f);
    } else {
      return SteerTo(engine, _station);
    }
  }
  if (_shopping) {
    _activity = "shopping";
    if (_tourNext >= _vendors.size()) {
      _shopping = false;
    } else {
      const Spot& spot = _vendors[_tourNext];
      // Boards out in rooms that are still shut, or with nothing left on them, are passed by.
      int spotRoom = RoomAt(Flat(spot.position));
      if (!spot.worthVisit() || (spotRoom >= 0 && _room >= 0 && !Reachable(_room)[size_t(spotRoom)])) {
        ++_tourNext;
        return glm::vec2(0.0f);
      }
      if (glm::distance(Flat(slime->Position()), Flat(spot.position)) > 1.0f) return SteerTo(engine, spot.position);
      if (_tourWaitUntil < 0) _tourWaitUntil = now + 1.5;
      if (now < _tourWaitUntil) return glm::vec2(0.0f);
      ++_tourNext;
      _tourWaitUntil = -1.0;
      return glm::vec2(0.0f);
    }
  }
  // Out of a room behind a paid door before the door shuts on the slime.
  if (_baseRoom >= 0 && _room >= 0 && !Reachable(_baseRoom, kPaidDoorMargin)[size_t(_room)] && Reachable(_baseRoom)[size_t(_room)]) {
    _activity = "leaving before the door shuts";
    return SteerTo(engine, _station);
  }
  if (int k = PaidDoorWorthPaying(engine); k >= 0) {
    const Passage& p = _passages[size_t(k)];
    // Into its panel's reach from this side, where the pay button shows.
    std::vector<bool> here = Reachable(_room);
    int side = here[size_t(p.a)] ? p.a : p.b;
    glm::vec2 in = _rooms[size_t(side)].center - p.point;
    glm::vec2 at = p.point + (glm::length(in) > 0.0f ? glm::normalize(in) : glm::vec2(0.0f)) * 1.5f;
    _activity = "paying a door";
    if (glm::distance(Flat(slime->Position()), at) < 0.7f) return glm::vec2(0.0f);
    return SteerTo(engine, glm::vec3(at.x, 0.0f, at.y));
  }
  // Keep the creature a tentacle holds within reach.
  if (auto* tentacles = dynamic_cast<PlayerTentacleController*>(slime->GetTentacleController()))
    for (SlimeTentacleIK* tentacle : tentacles->Tentacles())
      if (AIController* held = tentacle->Target()) {
        _activity = "eating";
        return SteerTo(engine, held->transform().Position());
      }
  if (AIController* prey = ChoosePrey(engine)) {
    _activity = "hunting";
    // A creature that no tentacle takes for a while (it hides against a wall, out of sight) is left
    // alone for a time.
    ComponentId id = prey->Id();
    if (id != _preyId) {
      _preyId = id;
      _preySince = now;
    } else if (now - _preySince > kPreyPatience) {
      _ignoredPrey[id] = now + kPreyIgnoreSeconds;
      _preyId = ComponentId();
      // A kind that gets away again and again (out of reach in the air, too strong yet) is left
      // alone for longer each time, until one of them is eaten.
      if (prey->EnemyData) {
        int misses = ++_kindMisses[prey->EnemyData->Key];
        if (misses >= kKindMissesBeforeRest)
          _kindRestUntil[prey->EnemyData->Key] = now + kPreyIgnoreSeconds * double(1 << std::min(misses - kKindMissesBeforeRest, 4));
      }
    }
    glm::vec3 at = prey->transform().Position();
    // Close enough: stand and let the tentacles reach; right on top of it they cannot see it.
    float reach = slime->PlayerData.GetCatchRadius();
    if (glm::distance(Flat(at), Flat(slime->Position())) < 0.5f * reach) return glm::vec2(0.0f);
    return SteerTo(engine, at);
  }
  _preyId = ComponentId();
  // Nothing fits or nothing is up: deliver what there is, else wait at the station for the rooms to refill.
  if (load > 0) {
    _goingHome = true;
    _activity = "going home";
    return SteerTo(engine, _station);
  }
  // Rooms away from the slime lie dark until it comes near, so with nothing in sight it goes to look
  // into the room it has not stood in for the longest, the deepest first.
  std::vector<bool> reachable = Reachable(_baseRoom >= 0 ? _baseRoom : _room, kPaidDoorMargin);
  int look = -1;
  for (size_t i = 0; i < _rooms.size(); ++i) {
    if (!reachable[i] || int(i) == _room) continue;
    auto older = [&](size_t a, size_t b) {
      if (_roomSeenAt[a] != _roomSeenAt[b]) return _roomSeenAt[a] < _roomSeenAt[b];
      return _rooms[a].room->GetRoomLvl() > _rooms[b].room->GetRoomLvl();
    };
    if (look < 0 || older(i, size_t(look))) look = int(i);
  }
  if (look >= 0 && now - _roomSeenAt[size_t(look)] > kRoomLookAgain) {
    _activity = "looking around";
    const RoomBox& box = _rooms[size_t(look)];
    return SteerTo(engine, glm::vec3(box.center.x, slime->Position().y, box.center.y));
  }
  _activity = "waiting";
  return _hasStation ? SteerTo(engine, _station) : glm::vec2(0.0f);
}

void AutoPlayer::Think(Engine& engine, Input& input, const Press& press) {
  SlimePlayerController* slime = FindSlime(engine);
  if (!slime) return;
  if (!_seen) See(engine);
  if (!_seen) return;
  double now = Now(engine);
  if (now + 1e-9 < _nextPress) return;
  _nextPress = now + kThinkInterval;
  Observe(engine);
  // A house advert covers the screen until it ends: the thumb rests.
  if (AdvertPlaying(engine)) {
    _activity = "watching an advert";
    input.SetJoystick(glm::vec2(0.0f));
    return;
  }
  // Standing still in front of a window, as a thumb cannot steer and tap at once.
  if (VisitWindows(engine, press)) {
    _activity = "in the windows";
    input.SetJoystick(glm::vec2(0.0f));
    return;
  }
  PressWhatHelps(engine, press);
  input.SetJoystick(Unstick(engine, Decide(engine)));
}

std::string AutoPlayer::ProgressLine(Engine& engine) const {
  GameRegistry& registry = GameManager::Registry(engine);
  std::string line = "autoplay " + PlayTime(Now(engine));
  if (PlayerExperience* xp = registry.ExperienceSystem.get())
    line += " level " + std::to_string(xp->Level()) + " xp " + std::to_string(xp->CurrentExperience()) + "/" +
            std::to_string(xp->ExperienceToLvlUp());
  line += " kills " + std::to_string(_kills) + " inventory";
  bool any = false;
  for (CurrencyType t : AllCurrencyTypes())
    if (uint64_t v = registry.PlayerInventoryData->GetValue(t)) {
      line += " " + std::string(CurrencyName(t)) + "=" + std::to_string(v);
      any = true;
    }
  if (!any) line += " none";
  line += " cargo " + std::to_string(registry.PlayerCargo->Capacity());
  line += " rooms " + std::to_string(std::count(_everReachable.begin(), _everReachable.end(), true)) + "/" +
          std::to_string(_rooms.size());
  line += " upgrades " + std::to_string(_upgradesBought);
  if (_room >= 0) line += " room " + _rooms[size_t(_room)].room->gameObject().Name() + "#" + std::to_string(_rooms[size_t(_room)].id);
  line += " (" + _activity + ")";
  return line;
}

nlohmann::json AutoPlayer::Report(Engine& engine) const {
  nlohmann::json r = nlohmann::json::object();
  auto when = [](double t) { return t < 0 ? nlohmann::json(nullptr) : nlohmann::json(std::round(t * 100) / 100); };
  r["kills"] = _kills;
  r["deaths"] = _deaths;
  r["level"] = _lastLevel;
  r["upgradesBought"] = _upgradesBought;
  r["firstKill"] = when(_firstKill);
  r["firstRoomEntered"] = when(_firstRoomEntered);
  r["firstUpgrade"] = when(_firstUpgrade);
  r["firstCrit"] = when(_firstCrit);
  r["crits"] = _crits;
  int reachable = int(std::count(_everReachable.begin(), _everReachable.end(), true));
  r["roomsReachable"] = reachable;
  r["roomsTotal"] = _rooms.size();
  nlohmann::json opened = nlohmann::json::array();
  for (double t : _roomOpenedAt) opened.push_back(when(t));
  r["roomsOpenedAt"] = opened;
  // The longest stretch without a purchase, from the start to the end of the run.
  double last = 0.0, longest = 0.0;
  for (double t : _purchaseAt) longest = std::max(longest, t - last), last = t;
  longest = std::max(longest, Now(engine) - last);
  r["longestWithoutPurchase"] = when(longest);
  r["presses"] = _presses;
  r["doorsPaid"] = _doorsPaid;
  return r;
}

std::string AutoPlayer::Summary(Engine& engine) const {
  nlohmann::json r = Report(engine);
  return "autoplay summary: " + r.dump();
}

}  // namespace gloop
