/*
 * Passes each fluent call on a tween or sequence handle to the TweenManager together with the
 * stored id, then returns the handle so calls chain. A handle without a manager skips the
 * forwarding and still returns itself, so a chain on a default-built ref runs through with no
 * effect. No tween setting is kept in the handle. The shared options sit in a template over the
 * derived handle type, and sequences add their own calls on top.
 */
#include "engine/tween/TweenRef.h"

#include "engine/tween/TweenManager.h"

#include <utility>

namespace gloop {

template <class Self>
bool TweenOptions<Self>::IsActive() const {
  // Without a manager the id is not looked at, so a default-built ref reads as inactive.
  return _manager && _manager->IsActive(_id);
}
template <class Self>
Self& TweenOptions<Self>::SetEase(Ease ease) {
  if (_manager) _manager->SetEase(_id, ease);
  // Me() gives back the derived type, so a SequenceRef can go on to Append after a shared option
  // such as this one.
  return Me();
}
template <class Self>
Self& TweenOptions<Self>::SetDelay(float seconds) {
  if (_manager) _manager->SetDelay(_id, seconds);
  return Me();
}
template <class Self>
Self& TweenOptions<Self>::SetLoops(int count, LoopType type) {
  if (_manager) _manager->SetLoops(_id, count, type);
  return Me();
}
template <class Self>
Self& TweenOptions<Self>::SetRelative(bool relative) {
  if (_manager) _manager->SetRelative(_id, relative);
  return Me();
}
template <class Self>
Self& TweenOptions<Self>::SetIgnoreTimeScale(bool ignore) {
  if (_manager) _manager->SetIgnoreTimeScale(_id, ignore);
  return Me();
}
template <class Self>
Self& TweenOptions<Self>::SetOwner(uint64_t key) {
  if (_manager) _manager->SetOwner(_id, key);
  return Me();
}
template <class Self>
Self& TweenOptions<Self>::SetOwner(const void* key) {
  if (_manager) _manager->SetOwner(_id, key);
  return Me();
}
template <class Self>
Self& TweenOptions<Self>::OnStart(Callback<void()> fn) {
  // The callback is moved on to the manager; with no manager it is simply destroyed when the call
  // returns.
  if (_manager) _manager->OnStart(_id, std::move(fn));
  return Me();
}
template <class Self>
Self& TweenOptions<Self>::OnUpdate(Callback<void()> fn) {
  if (_manager) _manager->OnUpdate(_id, std::move(fn));
  return Me();
}
template <class Self>
Self& TweenOptions<Self>::OnComplete(Callback<void()> fn) {
  if (_manager) _manager->OnComplete(_id, std::move(fn));
  return Me();
}
template <class Self>
void TweenOptions<Self>::Kill(bool complete) {
  if (_manager) _manager->Kill(_id, complete);
}

// The option bodies are visible only in this source, and the header's extern template lines rely
// on these two instantiations. A further handle type needs its own line here, or its calls will
// not link.
template class TweenOptions<TweenRef>;
template class TweenOptions<SequenceRef>;

SequenceRef& SequenceRef::Append(TweenId tween) {
  // The child is named by id, so a TweenRef can be passed straight in through its conversion to
  // TweenId.
  if (_manager) _manager->Append(_id, tween);
  return *this;
}
SequenceRef& SequenceRef::Join(TweenId tween) {
  if (_manager) _manager->Join(_id, tween);
  return *this;
}
SequenceRef& SequenceRef::Insert(float at, TweenId tween) {
  if (_manager) _manager->Insert(_id, at, tween);
  return *this;
}
SequenceRef& SequenceRef::AppendInterval(float seconds) {
  if (_manager) _manager->AppendInterval(_id, seconds);
  return *this;
}
SequenceRef& SequenceRef::PrependInterval(float seconds) {
  if (_manager) _manager->PrependInterval(_id, seconds);
  return *this;
}
SequenceRef& SequenceRef::AppendCallback(Callback<void()> fn) {
  if (_manager) _manager->AppendCallback(_id, std::move(fn));
  return *this;
}
SequenceRef& SequenceRef::InsertCallback(float at, Callback<void()> fn) {
  if (_manager) _manager->InsertCallback(_id, at, std::move(fn));
  return *this;
}

}  // namespace gloop
