// A move-only callable of one signature: what events, delayed calls and scene loads store. It keeps
// the standard library's function wrapper out of the headers every component includes.
#pragma once

#include <cstdlib>
#include <type_traits>
#include <utility>

namespace gloop {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  // Checked step by step, so that picking among overloads taking callbacks of other value types
  // (the tweens' getters and setters) never needs those types complete: a callable that cannot take
  // the arguments is turned away before its result is compared with R.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> &&
             requires(std::decay_t<F>& f, Args&&... args) { f(std::forward<Args>(args)...); } &&
             (std::is_void_v<R> || std::is_same_v<R, std::invoke_result_t<std::decay_t<F>&, Args...>> ||
              std::is_convertible_v<std::invoke_result_t<std::decay_t<F>&, Args...>, R>))
  Callback(F&& f) : _impl(new Impl<std::decay_t<F>>(std::forward<F>(f))) {}
  Callback(Callback&& o) noexcept : _impl(std::exchange(o._impl, nullptr)) {}
  Callback& operator=(Callback&& o) noexcept {
    if (this != &o) {
      delete _impl;
      _impl = std::exchange(o._impl, nullptr);
    }
    return *this;
  }
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;
  ~Callback() { delete _impl; }

  explicit operator bool() const { return _impl != nullptr; }
  // Calling an empty callback is a programming fault; stop at once rather than jump through null.
  R operator()(Args... args) const {
    if (!_impl) std::abort();
    return _impl->Call(std::forward<Args>(args)...);
  }

 private:
  struct Base {
    virtual ~Base() = default;
    virtual R Call(Args&&... args) = 0;
  };
  template <class F>
  struct Impl final : Base {
    template <class G>
    explicit Impl(G&& g) : f(std::forward<G>(g)) {}
    R Call(Args&&... args) override {
      if constexpr (std::is_void_v<R>)
        f(std::forward<Args>(args)...);
      else
        return f(std::forward<Args>(args)...);
    }
    F f;
  };
  Base* _impl = nullptr;
};

}  // namespace gloop
