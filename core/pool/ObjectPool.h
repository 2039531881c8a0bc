#pragma once
// A pool of scene objects that appear and disappear many times in a run (level blocks, enemies,
// barrels, effects): a component on the pool's own object. Objects are matched to requests by name
// (the template's name). The pool holds at most MAX_SIZE idle objects and LIMIT_FOR_SAME of one name;
// when full, the oldest idle object is destroyed.
//
// Ownership: idle objects are inactive children of the pool's object, so they go with it. Objects
// handed out are active, have no parent and belong to the caller until given back. Main thread only.
//
// Lives: an object begins a new life (GameObject::BeginNewLife) when it goes back and again when it
// is handed out, so an engine::LifeHandle taken on a zombie answers "gone" once that zombie is back
// in the pool and stays so when the same object comes out as a new zombie.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/pool/ReserveUnit.h"
#include "core/pool/TemplateRef.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Routine;
}  // namespace engine

namespace core {

class ObjectPool : public engine::Component {
 public:
  int MAX_SIZE = 20;                      // most idle objects in total
  int LIMIT_FOR_SAME = 3;                 // most idle objects of one name
  bool isLog = false;                     // log every request (at error level, so it shows in release logs)
  std::vector<ReserveUnit> _reserveList;  // created in advance when the pool starts, in this order

  // An object for `templ`: the oldest idle one of its name (in a new life), or a new one. Null when a
  // new one cannot be made. The caller places it (it keeps the pose it had when it was given back).
  engine::GameObject* Get(const TemplateRef& templ);
  // Gives `object` back; it ends its life. Nothing happens for a destroyed object or one already idle
  // here; over the per-name limit it is destroyed.
  void ToPool(engine::GameObject* object);
  // Gives `object` back after `delay` seconds of game time (a sequence of the pool; it ends with the
  // pool). Skipped when the object is gone by then, or when its life ended meanwhile (it was given
  // back, and maybe handed out again to a new user).
  void ToPool(engine::GameObject* object, float delay);
  // Creates `count` objects from `templ` and gives each to the pool (the limits apply).
  void Reserve(const TemplateRef& templ, int count);
  // The pool holds MAX_SIZE or more idle objects.
  bool IsFill() const { return static_cast<int>(_pooledObjects.size()) >= MAX_SIZE; }

  // Requests served from the pool, all requests, and FromPool * 100 / Total (0 while Total is 0).
  int FromPool() const { return _fromPool; }
  int Total() const { return _total; }
  int Efficiency() const { return _efficiency; }
  // Idle entries (destroyed ones included until the next clean-up), oldest first.
  std::size_t IdleCount() const { return _pooledObjects.size(); }
  // The live idle objects, oldest first.
  std::vector<engine::GameObject*> IdleObjects() const;
  // How many idle objects of `name` the pool counts.
  int SameObjectsCount(std::string_view name) const;

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "ObjectPool"; }

  // Registers the component type "ObjectPool" for templates, with the fields MAX_SIZE, LIMIT_FOR_SAME,
  // isLog and _reserveList ([{"Object": "<template path>", "Count": n}, ...]).
  static void RegisterType();
  static void Describe(engine::meta::Members<ObjectPool>& m) {
    m.Field("MAX_SIZE", &ObjectPool::MAX_SIZE);
    m.Field("LIMIT_FOR_SAME", &ObjectPool::LIMIT_FOR_SAME);
    m.Field("isLog", &ObjectPool::isLog);
    m.Field("_reserveList", &ObjectPool::_reserveList);
  }

  // Seconds of level time between two clean-ups of destroyed idle entries.
  static constexpr float kClearInterval = 5.0f;

 private:
  struct IdleEntry {
    engine::Handle<engine::GameObject> object;
    std::string name;  // kept: the object's name is gone with it
  };

  bool IsIdle(const engine::GameObject* object) const;
  void LowerCount(const std::string& name);
  void RecomputeEfficiency();
  void DropDestroyed();
  engine::Routine ReturnLater(engine::LifeHandle<engine::GameObject> object, float delay);

  std::vector<IdleEntry> _pooledObjects;  // oldest first
  std::unordered_map<std::string, int> _sameObjectsCounter;
  int _fromPool = 0;
  int _total = 0;
  int _efficiency = 0;
  float _lastClearTime = 0;
};

}  // namespace core
