#pragma once
// Identity and liveness of scene things, and the weak handle that outlives them safely.
#include <memory>

namespace engine {

// Base of GameObject and Component. Its life token dies when Destroy is asked for, so every
// Handle to it answers "gone" from that moment, although the memory stays valid until the end of
// the frame (deferred destruction).
class Object {
 public:
  Object() : _life(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True once Destroy was called on this thing (or an owner of it).
  bool IsDestroyed() const { return !_life; }
  const std::shared_ptr<char>& LifeToken() const { return _life; }

  // Engine internal (Destroy calls it): from now on every Handle answers "gone".
  void MarkDestroyed() { _life.reset(); }

 private:
  std::shared_ptr<char> _life;
};

// A non-owning reference that answers nullptr once its target is destroyed. T is any type with a
// LifeToken() (GameObject, Component and its subclasses, Transform).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : _ptr(target) {
    if (target) _life = target->LifeToken();
    if (_life.expired()) _ptr = nullptr;
  }
  template <class U>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const { return _life.expired() ? nullptr : _ptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    _ptr = nullptr;
    _life.reset();
  }
  // Compares the targets (two handles to a destroyed thing are equal to an empty handle).
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* _ptr = nullptr;
  std::weak_ptr<char> _life;
};

}  // namespace engine
