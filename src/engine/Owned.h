// A move-only owning pointer: what a scene object holds its components and a scene its objects by.
// It keeps the standard library's memory header (which drags in the stream classes) out of the headers
// every component includes.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace gloop {

// Plain delete, where the owned type is known: the default, and it adds nothing to the pointer.
struct DeleteObject {
  template <class T>
  void operator()(T* object) const {
    delete object;
  }
};

// For an owner whose header only declares what it holds (the registry's run objects): how to delete
// the object is recorded where the object is handed over, so the owner's destructor may sit in a file
// that never sees the type.
template <class T>
struct DeleteRecorded {
  DeleteRecorded() = default;
  DeleteRecorded(DeleteObject) : destroy([](T* object) { delete object; }) {}
  void operator()(T* object) const { destroy(object); }
  void (*destroy)(T*) = nullptr;
};

template <class T, class Delete = DeleteObject>
class Owned {
 public:
  Owned() = default;
  Owned(std::nullptr_t) {}
  // Takes ownership of an object made with new.
  explicit Owned(T* adopt) : _ptr(adopt), _delete(DeleteObject{}) {}
  template <class U, class E,
            class = std::enable_if_t<std::is_convertible_v<U*, T*> && std::is_constructible_v<Delete, E>>>
  Owned(Owned<U, E>&& o) noexcept : _ptr(o.release()), _delete(o.get_deleter()) {}
  Owned(Owned&& o) noexcept : _ptr(std::exchange(o._ptr, nullptr)), _delete(o._delete) {}
  Owned& operator=(Owned&& o) noexcept {
    if (this != &o) {
      Reset();
      _delete = o._delete;
      _ptr = o.release();
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() {
    if (_ptr) _delete(_ptr);
  }

  T* get() const { return _ptr; }
  T* operator->() const { return _ptr; }
  T& operator*() const { return *_ptr; }
  explicit operator bool() const { return _ptr != nullptr; }
  friend bool operator==(const Owned& o, std::nullptr_t) { return o._ptr == nullptr; }
  const Delete& get_deleter() const { return _delete; }
  // Gives up ownership without deleting.
  T* release() { return std::exchange(_ptr, nullptr); }
  void Reset() {
    if (T* old = std::exchange(_ptr, nullptr)) _delete(old);
  }
  void Reset(T* adopt) {
    Owned(adopt).Swap(*this);
  }
  void Swap(Owned& o) noexcept {
    std::swap(_ptr, o._ptr);
    std::swap(_delete, o._delete);
  }

 private:
  T* _ptr = nullptr;
  [[no_unique_address]] Delete _delete{};
};

// What a header holds when it only declares T.
template <class T>
using OwnedDeclared = Owned<T, DeleteRecorded<T>>;

template <class T, class... Args>
Owned<T> MakeOwned(Args&&... args) {
  return Owned<T>(new T(std::forward<Args>(args)...));
}

}  // namespace gloop
