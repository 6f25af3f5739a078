// The timed income item: adds a fixed amount of one resource every interval, up to a cap, and
// pays it all out on its collect button.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "game/core/Transaction.h"
#include "game/income/IncomeAmountDisplay.h"
#include "game/world/ObjectState.h"

namespace gloop {

class Button;
class Slider;

class IncamTimerItem : public Component, public IAsyncStates {
  GLOOP_COMPONENT(IncamTimerItem)
 public:
  // One key for every such item: designers place one item per game.
  static constexpr std::string_view kCountKey = "passs";
  static constexpr std::string_view kLastClaimedTimePrefix = "lastClaimedTime";

  // Pays for the whole intervals since the last addition (up to the cap, once), shows the amount
  // and starts adding once a second.
  void Initialize();
  // Pays Count out, also 0, and starts a new interval.
  void CollectIncome();
  // Removes the amount display made before.
  void ReInitialize();
  // One step of the routine: adds farmPerMinute when an interval has passed and the cap allows.
  void UpdateIncamState();

  // The gathered amount, in the store.
  int32_t Count() const;
  void SetCount(int32_t value);
  // When the last addition or collection happened (UTC); none before the first.
  std::optional<DateTime> lastClaimTime() const;
  void SetLastClaimTime(std::optional<DateTime> time);

  // A room may list the item among the objects that follow its state; it only remembers the state.
  void SetState(ObjectState state) override { objectState = state; }
  ObjectState GetState() const override { return objectState; }

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  // With initializeOnStart the item sets itself up when the scene starts; otherwise a control or
  // event the designers bind calls Initialize.
  void Start() override;
  void OnDestroy() override;

  float IncamTime = 1.0f;  // seconds between two additions
  int32_t farmPerMinute = 0;
  int32_t maxCargoFarming = 0;
  Transaction FarmCurrency;
  bool canClaim = false;
  bool initializeOnStart = false;
  ObjectState objectState = ObjectState::Loaded;

 private:
  std::string LastClaimKey() const;
  double Interval() const;
  // Whole intervals since the last addition, added as the running item would have added them.
  void CatchUp();
  void Show();
  Routine StateRoutine();

  TemplateRef CurrencyTemplateIncome, CurrencyTemplateAnimate;
  ObjectRef ParentSpawnCurrency, ParentSpawnAnimateCurrency;
  Ref<Button> CollectButton;
  Ref<Slider> TimerProgressBar;

  IncomeAmountDisplay _currencyHandler;
  RoutineId _routine;
  Connection _collectPressed;
};

}  // namespace gloop
