#include "game/income/IncamTimerItem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/resources/InventoryData.h"

namespace gloop {

void IncamTimerItem::VisitFields(FieldVisitor& v) {
  v("IncamTime", IncamTime, AtLeast(0));
  v("farmPerMinute", farmPerMinute, AtLeast(0));
  v("maxCargoFarming", maxCargoFarming, AtLeast(0));
  v("FarmCurrency", FarmCurrency);
  v("CurrencyTemplateIncome", CurrencyTemplateIncome);
  v("CurrencyTemplateAnimate", CurrencyTemplateAnimate);
  v("ParentSpawnCurrency", ParentSpawnCurrency);
  v("ParentSpawnAnimateCurrency", ParentSpawnAnimateCurrency);
  v("CollectButton", CollectButton);
  v("TimerProgressBar", TimerProgressBar);
  v("canClaim", canClaim);
  v("objectState", objectState);
  v("initializeOnStart", initializeOnStart);
}

void IncamTimerItem::Awake() {
  if (Button* collect = CollectButton.Get()) _collectPressed = collect->OnClick.Subscribe([this] { CollectIncome(); });
}

void IncamTimerItem::Start() {
  if (initializeOnStart) Initialize();
}

void IncamTimerItem::OnDestroy() {
  _collectPressed.Reset();
  _currencyHandler.Destroy();
}

std::string IncamTimerItem::LastClaimKey() const { return std::string(kLastClaimedTimePrefix) + gameObject().Name(); }

double IncamTimerItem::Interval() const {
  if (std::isfinite(IncamTime) && IncamTime > 0.0f) return IncamTime;
  return 1.0;  // an interval of zero or less would add without end
}

int32_t IncamTimerItem::Count() const {
  int32_t count = engine().Store().GetInt(kCountKey, 0);
  // Only damage makes it negative; paid out, it would turn into an enormous amount.
  return std::max(count, 0);
}

void IncamTimerItem::SetCount(int32_t value) { engine().Store().SetInt(kCountKey, value); }

std::optional<DateTime> IncamTimerItem::lastClaimTime() const {
  std::string text = engine().Store().GetString(LastClaimKey());
  if (text.empty()) return std::nullopt;
  std::optional<DateTime> time = DateTime::ParseRoundTrip(text);
  if (!time) Log::Warning("Last claim time under " + KeyForLog(LastClaimKey()) + " is not a stored date and time; read as none");
  return time;
}

void IncamTimerItem::SetLastClaimTime(std::optional<DateTime> time) {
  if (time)
    engine().Store().SetString(LastClaimKey(), time->ToRoundTripString());
  else
    engine().Store().DeleteKey(LastClaimKey());
}

void IncamTimerItem::ReInitialize() {
  _currencyHandler.Destroy();
  if (GameObject* parent = ParentSpawnCurrency.Get(scene()))
    for (GameObject* child : parent->Children()) scene().Destroy(*child);
}

void IncamTimerItem::Show() {
  _currencyHandler.UpdateCurrencyValue(FarmCurrency.Value);
  if (Slider* bar = TimerProgressBar.Get()) bar->SetValue(float(FarmCurrency.Value));
}

void IncamTimerItem::CatchUp() {
  std::optional<DateTime> last = lastClaimTime();
  if (!last) return;
  DateTime now = engine().Time().UtcNow();
  if (*last > now) {
    // The clock was set back: the interval starts again from now rather than after the old time.
    SetLastClaimTime(now);
    return;
  }
  double intervals = std::floor((now - *last).TotalSeconds() / Interval());
  if (intervals < 1.0) return;
  int64_t count = Count();
  if (count < maxCargoFarming && farmPerMinute > 0)
    count = int64_t(std::min(double(count) + intervals * farmPerMinute, double(maxCargoFarming)));
  SetCount(int32_t(count));
  // Moved by the intervals paid for, so the next Initialize does not pay them again and the part
  // of an interval already waited still counts.
  SetLastClaimTime(last->AddSeconds(intervals * Interval()));
}

void IncamTimerItem::Initialize() {
  ReInitialize();
  _currencyHandler.Create(engine(), CurrencyTemplateIncome, ParentSpawnCurrency.Get(scene()), FarmCurrency);
  if (Slider* bar = TimerProgressBar.Get()) bar->SetMaxValue(float(maxCargoFarming));
  CatchUp();
  FarmCurrency.Value = uint64_t(Count());
  Show();
  // Set up again: one routine, or the item would add twice per interval.
  StopRoutine(_routine);
  _routine = StartRoutine(StateRoutine());
}

Routine IncamTimerItem::StateRoutine() {
  for (;;) {
    UpdateIncamState();
    co_await WaitForSeconds(1.0);
  }
}

void IncamTimerItem::UpdateIncamState() {
  canClaim = true;
  if (FarmCurrency.Value >= uint64_t(std::max(maxCargoFarming, 0))) return;
  DateTime now = engine().Time().UtcNow();
  if (std::optional<DateTime> last = lastClaimTime()) {
    if (*last > now) {
      // The clock was set back: waiting for the old time could take days; the interval restarts.
      SetLastClaimTime(now);
      canClaim = false;
    } else if ((now - *last).TotalSeconds() >= Interval()) {
      SetLastClaimTime(std::nullopt);
    } else {
      canClaim = false;
    }
  }
  if (!canClaim) return;
  // The cap holds for the amount itself, as the catch-up keeps it: the last addition is cut to fit.
  int64_t count = std::min<int64_t>(int64_t(Count()) + farmPerMinute, std::max(maxCargoFarming, 0));
  SetCount(int32_t(std::max<int64_t>(count, 0)));
  SetLastClaimTime(now);
  FarmCurrency.Value = uint64_t(Count());
  Show();
}

void IncamTimerItem::CollectIncome() {
  SetLastClaimTime(engine().Time().UtcNow());
  canClaim = false;
  Transaction paid{FarmCurrency.Type, uint64_t(Count())};
  GameManager::Registry(engine()).PlayerInventoryData->Add({&paid, 1});
  SpawnFlyingResources(engine(), CurrencyTemplateAnimate, ParentSpawnAnimateCurrency.Get(scene()), paid);
  SetCount(0);
  FarmCurrency.Value = 0;
  Show();
}

}  // namespace gloop
