#include "game/ads/SideEventsManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace gloop {

int SideEventsManager::PickByWeight(const std::vector<int32_t>& weights, float u) {
  if (weights.empty()) return -1;
  // Summed in 64 bits: designers' weights cannot overflow the total; negatives count as 0 so a typo
  // cannot make the walk stop early.
  int64_t total = 0;
  for (int32_t w : weights) total += w > 0 ? w : 0;
  double t = double(total) * double(u);
  size_t index = 0;
  double sum = weights[0] > 0 ? weights[0] : 0;
  while (sum < t) {
    if (index + 1 >= weights.size()) break;
    ++index;
    sum += weights[index] > 0 ? weights[index] : 0;
  }
  return int(index);
}

int SideEventsManager::GetRandomValue() {
  std::vector<int32_t> weights;
  weights.reserve(_events.size());
  for (const EventStruct& e : _events) weights.push_back(e.Weight);
  return PickByWeight(weights, engine().GetRandom().Value());
}

void SideEventsManager::Start() { StartRoutine(Draw()); }

Routine SideEventsManager::Draw() {
  // A period of 0 would draw every frame forever; the shortest wait keeps the loop going.
  if (!(TimeToFallEvents > 0.0f)) Log::Warning(gameObject().Path() + " SideEventsManager.TimeToFallEvents is not positive; drawing once a second");
  for (;;) {
    co_await WaitForSeconds(TimeToFallEvents > 0.0f ? TimeToFallEvents : 1.0f);
    int picked = GetRandomValue();
    if (picked < 0) continue;
    ObjectId target = _events[size_t(picked)].Event.id;
    for (EventStruct& e : _events) {
      if (e.Event.id != target) continue;
      if (GameObject* object = e.Event.Get(scene()); object && !object->ActiveSelf()) object->SetActive(true);
    }
  }
}

}  // namespace gloop
