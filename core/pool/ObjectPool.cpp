/*
 * Recycles objects by name: Get takes the first idle entry whose object bears the template's name
 * and otherwise creates one, while ToPool deactivates an object and appends it to the list.
 * Searching from the front and appending at the back makes both reuse and eviction oldest first. A
 * per-name counter runs beside the list, so an entry added or removed must be counted too. Update
 * sweeps out entries whose objects were destroyed elsewhere.
 */
#include "core/pool/ObjectPool.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Templates.h"

namespace core {

engine::GameObject* ObjectPool::Get(const TemplateRef& templ) {
  if (!templ.valid()) {
    engine::Log::Error("ObjectPool " + gameObject().name() + ": Get() without a template");
    return nullptr;
  }
  const std::string& name = templ.name();
  for (auto it = _pooledObjects.begin(); it != _pooledObjects.end(); ++it) {
    engine::GameObject* go = it->object.Get();
    if (!go || go->name() != name) continue;  // destroyed entries wait for the clean-up
    if (isLog) engine::Log::Error(gameObject().name() + ":" + name + " from POOL");
    // The count is lowered under the entry's own name, the key that was raised on return, even if
    // the object was renamed while idle. It is moved out because erasing destroys the entry.
    std::string entryName = std::move(it->name);
    _pooledObjects.erase(it);
    LowerCount(entryName);
    // Handles taken while the object was idle lose it before it becomes active again.
    go->BeginNewLife();
    go->transform().SetParent(nullptr, false);
    go->SetActive(true);
    ++_fromPool;
    ++_total;
    RecomputeEfficiency();
    return go;
  }
  if (isLog) engine::Log::Error(gameObject().name() + ":" + name + " instance");
  engine::GameObject* go = templ.Create();
  ++_total;
  RecomputeEfficiency();
  return go;
}

void ObjectPool::ToPool(engine::GameObject* object) {
  if (!object || object->IsDestroyed() || IsIdle(object)) return;
  // Parenting such an object under the pool would form a cycle in the hierarchy, and deactivating
  // it would switch off the pool itself.
  if (object == &gameObject() || transform().IsChildOf(object->transform())) {
    engine::Log::Error("ObjectPool " + gameObject().name() +
                       ": cannot pool its own object or an ancestor ('" + object->name() + "')");
    return;
  }
  const std::string name = object->name();
  // The per-name limit is checked before the total, so an object that will be destroyed anyway
  // does not push out another one.
  if (SameObjectsCount(name) >= LIMIT_FOR_SAME) {
    engine::Destroy(object);
    return;
  }
  // The emptiness check keeps front() valid when MAX_SIZE is 0 or less.
  if (IsFill() && !_pooledObjects.empty()) {
    IdleEntry oldest = std::move(_pooledObjects.front());
    _pooledObjects.erase(_pooledObjects.begin());
    LowerCount(oldest.name);
    engine::Destroy(oldest.object.Get());
  }
  object->SetActive(false);
  object->BeginNewLife();
  object->transform().SetParent(&transform(), false);
  _pooledObjects.push_back(IdleEntry{engine::Handle<engine::GameObject>(object), name});
  ++_sameObjectsCounter[name];
}

void ObjectPool::ToPool(engine::GameObject* object, float delay) {
  if (!object || object->IsDestroyed()) return;
  StartRoutine(ReturnLater(engine::LifeHandle<engine::GameObject>(object), delay));
}

engine::Routine ObjectPool::ReturnLater(engine::LifeHandle<engine::GameObject> object, float delay) {
  // Copied before the wait, since the object may no longer exist when the message is logged.
  const std::string name = object->name();
  co_await engine::WaitSeconds{delay};
  engine::GameObject* go = object.Get();
  if (!go) {
    if (isLog)
      engine::Log::Error(gameObject().name() + ":" + name + " delayed return skipped, its life ended");
    co_return;
  }
  // The limits and the idle check are applied now, at the time of return, and not when the delay
  // began.
  ToPool(go);
}

void ObjectPool::Reserve(const TemplateRef& templ, int count) {
  if (!templ.valid()) {
    engine::Log::Error("ObjectPool " + gameObject().name() + ": Reserve() without a template");
    return;
  }
  // Objects beyond the limits are still created first: with LIMIT_FOR_SAME at 3 and room in the
  // pool, a count of 5 keeps three and destroys two.
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = templ.Create();
    if (!go) return;  // the template is missing: logged by the loader
    ToPool(go);
  }
}

std::vector<engine::GameObject*> ObjectPool::IdleObjects() const {
  std::vector<engine::GameObject*> out;
  for (const auto& e : _pooledObjects)
    if (auto* go = e.object.Get()) out.push_back(go);
  return out;
}

int ObjectPool::SameObjectsCount(std::string_view name) const {
  auto it = _sameObjectsCounter.find(std::string(name));
  return it == _sameObjectsCounter.end() ? 0 : it->second;
}

bool ObjectPool::IsIdle(const engine::GameObject* object) const {
  // Expects a non-null object, as null would match an entry whose object was destroyed.
  return std::any_of(_pooledObjects.begin(), _pooledObjects.end(),
                     [&](const IdleEntry& e) { return e.object.Get() == object; });
}

void ObjectPool::LowerCount(const std::string& name) {
  auto it = _sameObjectsCounter.find(name);
  if (it != _sameObjectsCounter.end() && it->second > 0) --it->second;
}

// Integer percentage, rounded down: 2 of 3 requests give 66.
void ObjectPool::RecomputeEfficiency() { _efficiency = _total == 0 ? 0 : _fromPool * 100 / _total; }

void ObjectPool::Start() {
  for (const auto& unit : _reserveList) Reserve(unit.Object, unit.Count);
}

void ObjectPool::Update() {
  const auto now = static_cast<float>(engine::Time::timeSinceLevelLoad);
  if (now < _lastClearTime) _lastClearTime = now;  // level time restarted with a new scene
  if (now - _lastClearTime < kClearInterval) return;
  _lastClearTime = now;
  DropDestroyed();
}

void ObjectPool::DropDestroyed() {
  // Destroyed idle objects leave the list and their name's count, so the per-name limit stays true.
  for (const auto& e : _pooledObjects)
    if (!e.object) LowerCount(e.name);
  // Erasing comes after the counting because it discards the names the counts are keyed by.
  std::erase_if(_pooledObjects, [](const IdleEntry& e) { return !e.object; });
}

void ObjectPool::RegisterType() { engine::RegisterDescribedComponent<ObjectPool>("ObjectPool"); }

}  // namespace core
