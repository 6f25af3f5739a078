/*
 * Starts, resumes and ends coroutines, each kept as an entry under an id. After Start, the two
 * phase calls check the waits in start order and resume those that are over. A routine that
 * returned, threw or was stopped leaves through Finish. Waits are compared with _clock, so the
 * clock has to be advanced before a phase is run.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <string>

#include "engine/DelayedCalls.h"
#include "engine/Log.h"

namespace gloop {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  RoutineId id = _routines.Emplace();
  Entry* e = _routines.Get(id);
  e->owner = owner;
  e->root = h;
  e->wait = MakeOwned<RoutineWait>();
  e->wait->leaf = h;
  // Set before the first resume, because the first co_await writes its wait through these pointers
  // and an awaited child copies them.
  h.promise().wait = e->wait.get();
  h.promise().clock = &_clock;
  _order.push_back(id);
  // A routine that never waits is finished inside this call, so the id returned below no longer
  // resolves.
  Resume(id);
  return id;
}

void RoutineScheduler::Resume(RoutineId id) {
  Entry* e = _routines.Get(id);
  if (!e || e->running) return;
  // When one routine awaits another, the leaf is the child; its end makes the parent the leaf
  // again.
  std::coroutine_handle<> leaf = e->wait->leaf;
  e->wait->kind = WaitKind::None;
  e->running = true;
  leaf.resume();
  e = _routines.Get(id);  // the pool may have grown while the routine ran
  e->running = false;
  if (e->root.done() || e->stopRequested) {
    if (e->root.done() && e->root.promise().error) {
      try {
        std::rethrow_exception(e->root.promise().error);
      } catch (const std::exception& ex) {
        Log::Error(std::string("Routine stopped by an error: ") + ex.what());
      } catch (...) {
        Log::Error("Routine stopped by an unknown error");
      }
    }
    Finish(id);
  }
}

void RoutineScheduler::Finish(RoutineId id) {
  Entry* e = _routines.Get(id);
  if (!e) return;
  Routine::Handle root = e->root;
  // The entry goes before the frame, so a Stop on this id from a destructor in the frame finds
  // nothing.
  _routines.Remove(id);
  _order.erase(std::remove(_order.begin(), _order.end(), id), _order.end());
  root.destroy();  // destroys awaited child routines with it
}

void RoutineScheduler::Stop(RoutineId id) {
  Entry* e = _routines.Get(id);
  if (!e) return;
  if (e->running) {
    e->stopRequested = true;  // destroyed once it suspends: its frame is executing now
    return;
  }
  Finish(id);
}

void RoutineScheduler::StopAll(const Component* owner) {
  // Collected first, because Finish erases from _order.
  std::vector<RoutineId> ids;
  for (RoutineId id : _order)
    if (Entry* e = _routines.Get(id); e && e->owner == owner) ids.push_back(id);
  for (RoutineId id : ids) Stop(id);
}

void RoutineScheduler::Clear() {
  auto ids = _order;
  for (RoutineId id : ids) Finish(id);
  _order.clear();
}

bool RoutineScheduler::IsRunning(RoutineId id) const { return _routines.Get(id) != nullptr; }

// A wait of 1.5 s begun at game time 10 has until = 11.5. Step and frame waits need a strictly
// later count: begun in frame 7, they end in frame 8 at the earliest.
bool RoutineScheduler::Ready(const RoutineWait& w, bool fixedPhase) const {
  switch (w.kind) {
    case WaitKind::NextFixedStep: return fixedPhase && _clock.fixedStep > w.afterStep;
    case WaitKind::GameSeconds: return !fixedPhase && _clock.gameTime + kTimeTolerance >= w.until;
    case WaitKind::RealSeconds: return !fixedPhase && _clock.realTime + kTimeTolerance >= w.until;
    case WaitKind::NextFrame: return !fixedPhase && _clock.frame > w.afterFrame;
    case WaitKind::Until: return !fixedPhase && _clock.frame > w.afterFrame && (!w.condition || w.condition());
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::ResumeFramePhase() {
  auto snapshot = _order;  // routines started now wait for the next pass
  // Looked up again for each id, since a routine resumed earlier in this pass may have stopped
  // this one.
  for (RoutineId id : snapshot)
    if (Entry* e = _routines.Get(id); e && !e->running && Ready(*e->wait, false)) Resume(id);
}

void RoutineScheduler::ResumeFixedPhase() {
  auto snapshot = _order;
  for (RoutineId id : snapshot)
    if (Entry* e = _routines.Get(id); e && !e->running && Ready(*e->wait, true)) Resume(id);
}

}  // namespace gloop
