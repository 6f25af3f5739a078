// Fluent handles for setting up a tween or a sequence right where it is created.
#pragma once

#include "engine/Callback.h"
#include "engine/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <cstdint>

namespace gloop {

class TweenManager;

// Every call forwards to the TweenManager by id, so a ref to a finished tween is harmless: the
// calls do nothing. Keep the TweenId, not the ref, to hold on to a tween.
template <class Self>
class TweenOptions {
 public:
  TweenOptions() = default;
  TweenOptions(TweenManager* manager, TweenId id) : _manager(manager), _id(id) {}

  TweenId Id() const { return _id; }
  operator TweenId() const { return _id; }
  bool IsActive() const;

  Self& SetEase(Ease ease);
  Self& SetDelay(float seconds);
  Self& SetLoops(int count, LoopType type = LoopType::Restart);
  Self& SetRelative(bool relative = true);
  Self& SetIgnoreTimeScale(bool ignore = true);
  Self& SetOwner(uint64_t key);
  Self& SetOwner(const void* key);
  Self& OnStart(Callback<void()> fn);
  Self& OnUpdate(Callback<void()> fn);
  Self& OnComplete(Callback<void()> fn);
  void Kill(bool complete = false);

 protected:
  Self& Me() { return static_cast<Self&>(*this); }
  TweenManager* _manager = nullptr;
  TweenId _id;
};

class TweenRef : public TweenOptions<TweenRef> {
 public:
  using TweenOptions::TweenOptions;
};

class SequenceRef : public TweenOptions<SequenceRef> {
 public:
  using TweenOptions::TweenOptions;

  SequenceRef& Append(TweenId tween);
  SequenceRef& Join(TweenId tween);
  SequenceRef& Insert(float at, TweenId tween);
  SequenceRef& AppendInterval(float seconds);
  SequenceRef& PrependInterval(float seconds);
  SequenceRef& AppendCallback(Callback<void()> fn);
  SequenceRef& InsertCallback(float at, Callback<void()> fn);
};

extern template class TweenOptions<TweenRef>;
extern template class TweenOptions<SequenceRef>;

}  // namespace gloop
