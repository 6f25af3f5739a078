#include "game/income/PassiveIncomeBackend.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/income/AfkFarmAbstractSO.h"

namespace gloop {

namespace {

// Strict: decimal digits of a tick count the calendar can hold, and nothing else.
bool ParseTicks(const std::string& text, int64_t* out) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < DateTime::MinTicks ||
      value > DateTime::MaxTicks)
    return false;
  *out = value;
  return true;
}

}  // namespace

void PassiveIncomeBackend::VisitFields(FieldVisitor& v) { v("FarmData", FarmData); }

int64_t PassiveIncomeBackend::Now() const { return engine().Time().Now().Ticks(); }

void PassiveIncomeBackend::Init() {
  AfkFarmAbstractSO* farm = Farm();
  if (!farm) {
    Log::Warning(gameObject().Path() + " PassiveIncomeBackend: no farm data; the farm stays closed");
    return;
  }
  SetValues();
  SetLastFixTimeInTicks();
  CollectedCurrency = engine().Store().GetFloat(farm->CollectedCurrencyPrefKey, 0.0f);
  // Each set-up of the window comes here again; one subscription is enough.
  _farmChanged = farm->OnValueChanged.Subscribe([this] { SetValues(); });
  SetCollectedCurrency();
  IsOpened = true;
}

void PassiveIncomeBackend::SetValues() {
  AfkFarmAbstractSO* farm = Farm();
  if (!farm) return;
  KeyValueStore& store = engine().Store();
  if (store.HasKey(farm->StoreKeyForValueTick)) {
    float stored = store.GetFloat(farm->StoreKeyForValueTick);
    CurrentTicksPerSecond = stored > 0.0f ? stored : farm->GetTicksValue(store.GetInt(farm->StoreKeyForTicks));
  } else {
    CurrentTicksPerSecond = 0.0f;
    store.SetFloat(farm->StoreKeyForValueTick, 0.0f);
  }
  if (store.HasKey(farm->StoreKeyForValueAmount)) {
    CurrentMaxAmount = store.GetFloat(farm->StoreKeyForValueAmount);
  } else {
    CurrentMaxAmount = 0.0f;
    store.SetFloat(farm->StoreKeyForValueAmount, 0.0f);
  }
  LastUpdate = Now();
}

void PassiveIncomeBackend::SetLastFixTimeInTicks() {
  AfkFarmAbstractSO* farm = Farm();
  if (!farm) return;
  KeyValueStore& store = engine().Store();
  if (store.HasKey(farm->Key)) {
    std::string text = store.GetString(farm->Key);
    if (ParseTicks(text, &LastUpdate)) return;
    // Only damaged storage gets here. Paying from an unknown time could give a full farm or a
    // negative amount; from now on the farm accrues normally and the next accrual rewrites the key.
    Log::Warning("Farm time under " + KeyForLog(farm->Key) + " is not a tick count ('" + text.substr(0, 40) +
                 "'); the farm counts from now");
    LastUpdate = Now();
    return;
  }
  LastUpdate = Now();
  store.SetString(farm->Key, std::to_string(LastUpdate));
}

void PassiveIncomeBackend::SetCollectedCurrency() {
  AfkFarmAbstractSO* farm = Farm();
  if (!farm) return;
  int64_t now = Now();
  // A clock set back pays nothing rather than taking from what was gathered; the farm counts on
  // from the new time.
  int64_t seconds = now > LastUpdate ? (now - LastUpdate) / TICK_DIVIDER_TO_GET_SECONDS : 0;
  CollectedCurrency += CurrentTicksPerSecond * float(seconds) / float(SEC_IN_MIN);
  if (CollectedCurrency > CurrentMaxAmount) CollectedCurrency = CurrentMaxAmount;
  if (!std::isfinite(CollectedCurrency) || CollectedCurrency < 0.0f) CollectedCurrency = 0.0f;
  LastUpdate = now;
  KeyValueStore& store = engine().Store();
  store.SetString(farm->Key, std::to_string(LastUpdate));
  store.SetFloat(farm->CollectedCurrencyPrefKey, CollectedCurrency);
  OnChangeStateFarmEvent.Raise();
}

void PassiveIncomeBackend::CollectCurrency() {
  CollectedCurrency = 0.0f;
  if (AfkFarmAbstractSO* farm = Farm()) engine().Store().SetFloat(farm->CollectedCurrencyPrefKey, 0.0f);
}

void PassiveIncomeBackend::Update() {
  if (!IsOpened) return;
  int64_t elapsed = Now() - LastUpdate;
  if (elapsed > TICK_DIVIDER_TO_GET_SECONDS || elapsed < 0) SetCollectedCurrency();
}

}  // namespace gloop
