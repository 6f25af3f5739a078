// A player that plays by itself in headless runs: it looks at the scene as a player looks at the
// screen (rooms, doors, creatures, the cargo, the station, vendors, buttons) and answers only through
// the joystick and button presses, the same input a script gives. It never sets game state.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Random.h"

namespace gloop {

class AIController;
class Engine;
class GameObject;
class Input;
class PaidDoor;
class Room;
class WindowUIHandler;

class AutoPlayer {
 public:
  using Press = std::function<bool(const std::string&)>;

  explicit AutoPlayer(uint64_t seed);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Looks at the world and sets this frame's input; button presses go through `press` by path.
  void Think(Engine& engine, Input& input, const Press& press);

  // One line of where the run stands: time, level, experience, kills, inventory, room.
  std::string ProgressLine(Engine& engine) const;
  // What the run reached and when, for the closing summary and the state dump.
  nlohmann::json Report(Engine& engine) const;
  std::string Summary(Engine& engine) const;

  // What the bot is doing, for the progress line: "hunting", "going home", "shopping"...
  const std::string& Activity() const { return _activity; }

 private:
  struct RoomBox {
    Room* room = nullptr;
    int32_t id = 0;
    glm::vec2 center{0.0f}, half{0.0f};
    bool Contains(glm::vec2 p, float margin = 0.0f) const;
  };
  // A way from one room to another: a door of some kind, or an open gap between adjacent rooms.
  struct Passage {
    int a = -1, b = -1;  // indices into _rooms
    glm::vec2 point{0.0f};
    std::function<bool()> open;
    // Seconds until an open door shuts again; endless for every door but a paid one.
    std::function<double()> closesIn;
    std::string name;
  };
  struct Spot {
    glm::vec3 position{0.0f};
    std::string name;
    // A quest board stops being worth the walk once every quest on it was taken.
    std::function<bool()> worthVisit = [] { return true; };
  };

  void See(Engine& engine);
  void Observe(Engine& engine);
  void PressWhatHelps(Engine& engine, const Press& press);
  // A round of the HUD's windows: each one opened by its button, bought, claimed and collected in,
  // then closed. True while the round runs (the slime stands still meanwhile).
  bool VisitWindows(Engine& engine, const Press& press);
  void StartWindowRound(Engine& engine);
  // Whether a button is worth its press: an exchange card or offer under `object` only when it gives
  // a resource some price lacks without spending what the cheapest price in the given resource
  // needs, the timed income only when it holds something; any other button always.
  bool ExchangeHelps(Engine& engine, GameObject& object) const;
  // The timed reward on offer: tap its panel, then the reward window's advert button. True while
  // it is busy with that, so nothing else is pressed meanwhile.
  bool WatchOfferedAdvert(Engine& engine, const Press& press);
  bool AdvertPlaying(Engine& engine) const;
  // A paid door the inventory pays for now, between a room the slime walks to and one it cannot.
  int PaidDoorWorthPaying(Engine& engine) const;
  glm::vec2 Decide(Engine& engine);
  glm::vec2 SteerTo(Engine& engine, glm::vec3 goal);
  glm::vec2 Unstick(Engine& engine, glm::vec2 wanted);
  AIController* ChoosePrey(Engine& engine);
  bool CargoFull(Engine& engine) const;
  bool CargoPaysForSomethingNew(Engine& engine);
  int RoomAt(glm::vec2 p) const;
  // Room indices from `from` to `to` through open passages, with the passage taken before each.
  bool Route(int from, int to, std::vector<int>* passages) const;
  // `minOpenSeconds`: only through doors that stay open at least that long.
  std::vector<bool> Reachable(int from, double minOpenSeconds = 0.0) const;
  double Now(Engine& engine) const;

  Random _random;
  bool _seen = false;
  std::vector<RoomBox> _rooms;
  std::vector<Passage> _passages;
  std::vector<Spot> _vendors;  // walked through after each delivery, so their windows open
  std::vector<std::pair<Ref<PaidDoor>, int>> _paidDoors;  // with the passage each one closes
  int _baseRoom = -1;
  glm::vec3 _station{0.0f};
  bool _hasStation = false;

  int _room = -1;          // the room the slime stands in, by its floor
  std::vector<double> _roomSeenAt;  // when the slime last stood in each room
  std::string _activity = "starting";
  size_t _tourNext = 0;    // next vendor of the shopping walk
  double _tourWaitUntil = -1.0;
  bool _shopping = false;
  ComponentId _preyId;
  double _preySince = 0.0;
  std::map<ComponentId, double> _ignoredPrey;  // creature -> until when it is left alone
  std::map<std::string, int> _kindMisses;       // kind -> creatures of it that got away since the last eaten
  std::map<std::string, double> _kindRestUntil; // kind -> until when none of it is chased
  bool _goingHome = false;
  // The window round: the windows in HUD order, the one being visited and what it is doing there.
  enum class WindowStep { Open, Inside, Close };
  std::vector<Ref<WindowUIHandler>> _windows;
  size_t _windowNext = 0;
  bool _inWindows = false;
  WindowStep _windowStep = WindowStep::Open;
  double _windowStepSince = 0.0, _nextWindowPress = 0.0, _nextWindowRound = 0.0;
  int _windowPasses = 0;
  bool _windowOpenPressed = false;  // the open (or, closing, the close) button was pressed
  std::vector<uint64_t> _windowFingerprint;
  // What the player owns, to tell a press that bought something from one that did nothing.
  std::vector<uint64_t> Holdings(Engine& engine) const;
  std::vector<bool> _paidDoorWasOpen;
  double _nextPress = 0.0, _nextButtonLook = 0.0, _nextPriceLook = 0.0;
  bool _retreating = false;
  std::vector<AIController*> _creatures;  // the creatures up this look, refreshed every look

  // Stuck watch: where the slime was when it last made headway, and a sidestep while it lasts.
  glm::vec3 _lastProgressPos{0.0f};
  double _lastProgressTime = 0.0;
  glm::vec2 _sidestep{0.0f};
  double _sidestepUntil = -1.0;

  // What the run reached, in simulated seconds; negative while not reached.
  Connection _onKill;
  uint64_t _kills = 0;
  // _firstRoomEntered: the first time the slime stood in a room with creatures up in it.
  double _firstKill = -1.0, _firstUpgrade = -1.0, _firstRoomEntered = -1.0;
  int32_t _lastLevel = 0;
  double _firstCrit = -1.0;
  uint64_t _crits = 0;
  std::set<ComponentId> _starred;  // creatures whose crit star shone at the last look
  int _upgradesBought = 0;
  int _lastUpgradeSum = -1;
  std::vector<double> _roomOpenedAt;   // times a new room became reachable
  std::vector<double> _purchaseAt;     // times something was bought
  std::vector<bool> _everReachable;
  std::map<std::string, int> _presses;  // button names pressed with success
  int _deaths = 0;
  int _doorsPaid = 0;
  bool _wasDead = false;
};

}  // namespace gloop
