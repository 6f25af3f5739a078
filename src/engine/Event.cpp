#include "engine/Event.h"

#include <vector>

namespace gloop::detail {

struct EventCore {
  std::vector<EventSlot*> slots;
  uint64_t nextId = 0;
  uint32_t refs = 1;  // the event's own
  bool open = true;
};

namespace {

void RetainSlot(EventSlot* slot) { ++slot->refs; }
void ReleaseSlot(EventSlot* slot) {
  if (--slot->refs == 0) delete slot;
}

// Drops the references a raise took on its snapshot, also when a subscriber throws.
struct Snapshot {
  std::vector<EventSlot*> slots;
  ~Snapshot() {
    for (EventSlot* slot : slots) ReleaseSlot(slot);
  }
};

}  // namespace

EventCore* OpenEventCore() { return new EventCore(); }

void CloseEventCore(EventCore* core) {
  // Closed first, so a subscriber whose destruction resets a connection to this event finds it gone.
  // Subscribers a raise in progress still walks keep their own references and are called as before.
  core->open = false;
  std::vector<EventSlot*> slots = std::move(core->slots);
  core->slots.clear();
  for (EventSlot* slot : slots) ReleaseSlot(slot);
  ReleaseEventCore(core);
}

void RetainEventCore(EventCore* core) { ++core->refs; }

void ReleaseEventCore(EventCore* core) {
  if (--core->refs == 0) delete core;
}

bool EventCoreOpen(const EventCore* core) { return core->open; }

uint64_t AddEventSlot(EventCore* core, EventSlot* slot) {
  slot->id = ++core->nextId;
  RetainSlot(slot);
  core->slots.push_back(slot);
  return slot->id;
}

void DisconnectEventSlot(EventCore* core, uint64_t id) {
  auto& slots = core->slots;
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i]->id == id) {
      EventSlot* slot = slots[i];
      slot->alive = false;
      slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
      ReleaseSlot(slot);
      return;
    }
}

void ClearEventSlots(EventCore* core) {
  std::vector<EventSlot*> slots = std::move(core->slots);
  core->slots.clear();
  for (EventSlot* slot : slots) slot->alive = false;
  for (EventSlot* slot : slots) ReleaseSlot(slot);
}

size_t EventSlotCount(const EventCore* core) { return core->slots.size(); }

void RaiseEvent(const EventCore* core, void (*call)(EventSlot& slot, void* context), void* context) {
  Snapshot snapshot{core->slots};
  for (EventSlot* slot : snapshot.slots) RetainSlot(slot);
  for (EventSlot* slot : snapshot.slots)
    if (slot->alive) call(*slot, context);
}

}  // namespace gloop::detail
