#pragma once
// A field object held across frames: answers null once the object was destroyed or went back to the
// pool (a life handle on the component that implements the interface), so a target that vanished
// between frames is dropped, never used.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/run/IFieldObject.h"

namespace game {

class FieldTarget {
 public:
  FieldTarget() = default;
  FieldTarget(std::nullptr_t) {}
  // `object` must be a component (every field object on the street is); others are not held.
  explicit FieldTarget(IFieldObject* object)
      : _life(dynamic_cast<engine::Component*>(object)), _object(_life ? object : nullptr) {}
  IFieldObject* Get() const { return _life ? _object : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  // A target was set (it may be gone since).
  bool Held() const { return _object != nullptr; }
  bool operator==(const IFieldObject* other) const { return Get() == other; }
  void Reset() { *this = FieldTarget(); }

 private:
  engine::LifeHandle<engine::Component> _life;
  IFieldObject* _object = nullptr;
};

}  // namespace game
