#pragma once
// Identity and liveness of scene things, and the weak handles that outlive them safely.
#include <cstdint>
#include <memory>

namespace engine {

// Base of GameObject and Component. Its life token dies when Destroy is asked for, so every
// Handle to it answers "gone" from that moment, although the memory stays valid until the end of
// the frame (deferred destruction). Its life number counts the lives it began in a pool (see
// GameObject::BeginNewLife): a LifeHandle taken in one life answers "gone" in the next.
class Object {
 public:
  Object() : _life(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True once Destroy was called on this thing (or an owner of it).
  bool IsDestroyed() const { return !_life; }
  const std::shared_ptr<char>& LifeToken() const { return _life; }
  // 0 for a new thing; one more each time it begins a new life.
  uint32_t LifeNumber() const { return _lifeNumber; }

  // Engine internal (Destroy calls it): from now on every Handle answers "gone".
  void MarkDestroyed() { _life.reset(); }

 protected:
  // GameObject::BeginNewLife advances the number for an object and everything it owns.
  void AdvanceLifeNumber() { ++_lifeNumber; }

 private:
  std::shared_ptr<char> _life;
  uint32_t _lifeNumber = 0;
};

// A non-owning reference that answers nullptr once its target is destroyed. T is any type with a
// LifeToken() (GameObject, Component and its subclasses, Transform). It follows its target through
// pool returns: use it for an object's own parts; hold pooled things of others in a LifeHandle.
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

// A Handle that also answers "gone" once its target began a new life after the handle was taken
// (went back to its pool, or came out of it as a new thing). Targets, projectiles, effects and run
// judges hold pooled enemies and objects this way. T is as for Handle and has a LifeNumber().
template <class T>
class LifeHandle {
 public:
  LifeHandle() = default;
  LifeHandle(std::nullptr_t) {}
  LifeHandle(T* target) : _handle(target) {
    if (T* t = _handle.Get()) _lifeNumber = t->LifeNumber();
  }

  T* Get() const {
    T* t = _handle.Get();
    return t && t->LifeNumber() == _lifeNumber ? t : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = LifeHandle(); }
  // The life the handle was taken in.
  uint32_t lifeNumber() const { return _lifeNumber; }
  bool operator==(const LifeHandle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  Handle<T> _handle;
  uint32_t _lifeNumber = 0;
};

}  // namespace engine
