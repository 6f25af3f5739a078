// A move-only owning pointer: what a scene object holds its components and a scene its objects by.
// It keeps the standard library's memory header (which drags in the stream classes) out of the headers
// every component includes.
#pragma once

#include <type_traits>
#include <utility>

namespace gloop {

template <class T>
class Owned {
 public:
  Owned() = default;
  Owned(std::nullptr_t) {}
  // Takes ownership of an object made with new.
  explicit Owned(T* adopt) : _ptr(adopt) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Owned(Owned<U>&& o) noexcept : _ptr(o.release()) {}
  Owned(Owned&& o) noexcept : _ptr(std::exchange(o._ptr, nullptr)) {}
  Owned& operator=(Owned&& o) noexcept {
    if (this != &o) Reset(o.release());
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { delete _ptr; }

  T* get() const { return _ptr; }
  T* operator->() const { return _ptr; }
  T& operator*() const { return *_ptr; }
  explicit operator bool() const { return _ptr != nullptr; }
  // Gives up ownership without deleting.
  T* release() { return std::exchange(_ptr, nullptr); }
  void Reset(T* adopt = nullptr) {
    T* old = std::exchange(_ptr, adopt);
    delete old;
  }

 private:
  T* _ptr = nullptr;
};

template <class T, class... Args>
Owned<T> MakeOwned(Args&&... args) {
  return Owned<T>(new T(std::forward<Args>(args)...));
}

}  // namespace gloop
