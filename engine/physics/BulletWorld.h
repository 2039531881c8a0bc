#pragma once
// Internal to engine/physics: the one Bullet world behind the physics functions, shared by the
// world itself (registration, building, stepping), its queries and its contact callbacks.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine::physics_detail {

inline btVector3 B(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 G(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion BQ(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat GQ(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform BT(const glm::vec3& p, const glm::quat& q) { return btTransform(BQ(q), B(p)); }

// The colliders of one object that share a trigger flag, as one Bullet object with a compound shape
// (child i is colliders[i]). The solid colliders of an object with a Rigidbody form its body.
struct Proxy {
  GameObject* go = nullptr;
  bool trigger = false;
  Rigidbody* body = nullptr;   // set when this proxy is the body
  Handle<Rigidbody> attached;  // the body the colliders belong to (this one or an ancestor's)
  bool isStatic = false;
  int layer = 0;
  std::vector<Collider*> colliders;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;  // btRigidBody for a body
  uint32_t version = 0;
  glm::vec3 scale{1.0f};
  // Dynamic bodies moved by velocity for one step.
  bool driven = false;
  btVector3 naturalVelocity{0, 0, 0};
  bool drivenAxis[3] = {false, false, false};

  btRigidBody* rigid() const { return body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
  Collider* ColliderAt(int index) const {
    if (colliders.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(colliders.size())) return colliders.front();
    return colliders[index];
  }
};

struct Entry {
  GameObject* go = nullptr;
  std::vector<Collider*> colliders;
  Rigidbody* body = nullptr;
  std::unique_ptr<Proxy> solid, trigger;
  bool dirty = true;    // to be rebuilt (colliders or body added, removed or changed)
  bool queued = false;  // its transform moved since the last update (in BulletWorld::_moved)
};

// Two colliders in contact, the earlier registered first, so callbacks run in a repeatable order.
struct Pair {
  uint64_t serialA, serialB;
  Collider* first;
  Collider* second;
  bool operator<(const Pair& o) const {
    return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
  }
};

struct ContactData {
  bool trigger = false;
  std::vector<ContactPoint> points;  // normals point from .second towards .first
};

class BulletWorld;

struct Filter : btOverlapFilterCallback {
  BulletWorld* world;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();

  btDiscreteDynamicsWorld& bt() { return *_world; }

  bool LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return !(_ignore[a] & (1u << b));
  }
  void SetIgnore(int a, int b, bool ignore);

  void EnsureAttached();

  void Register(Collider& c);
  void Unregister(Collider& c);
  void Changed(Collider& c);

  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  void Changed(Rigidbody& b);

  void ApplyNow(Rigidbody& b);

  // Brings Bullet up to date with the scene: every entry (before a step).
  void Sync();
  // The same for queries: only what was changed or moved since the last update.
  void SyncMoved();
  // The transform of a watched object (or an ancestor) moved.
  void Moved(Transform& t);

  void Step(float dt);

  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                     unsigned mask, QueryTriggers triggers);
  std::vector<Collider*> Overlap(const glm::vec3& c, const glm::vec3& half, const glm::quat& q, unsigned mask,
                                 QueryTriggers triggers, bool firstOnly);

  int colliderCount() const { return _colliderCount; }
  int bodyCount() const { return static_cast<int>(_bodyOwner.size()); }

  bool ProxiesMayPair(const Proxy* a, const Proxy* b) const {
    if (!a || !b) return false;
    if (!LayersCollide(a->layer, b->layer)) return false;
    Rigidbody* ra = a->attached.Get();
    Rigidbody* rb = b->attached.Get();
    if (!ra && !rb) return false;      // contacts need a body on one side
    if (ra && ra == rb) return false;  // parts of the same body
    return true;
  }

 private:
  void RemoveProxy(std::unique_ptr<Proxy>& p);

  std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& scale);

  std::unique_ptr<Proxy> BuildProxy(GameObject* go, Entry& e, bool trigger, bool asBody);

  void Rebuild(GameObject* go, Entry& e);

  void SyncProxy(Proxy* p);

  void PrepareBody(Proxy& p, float dt);

  void FinishBody(Proxy& p);

  Entry& EntryOf(GameObject* go);
  Entry* FindEntry(GameObject* go);
  void EraseEntry(GameObject* go);

  void ForgetPairs(Collider* c);
  void Dirty(Entry& e);

  void Contacts();

  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  Filter _filter;
  unsigned _ignore[32];
  std::weak_ptr<char> _engineToken;
  // Entries in registration order, so the world is built and stepped the same way on every run.
  std::map<uint64_t, Entry> _entries;
  std::unordered_map<GameObject*, uint64_t> _entryIds;
  uint64_t _nextEntry = 0;
  std::unordered_map<Collider*, GameObject*> _colliderOwner;
  std::unordered_map<Rigidbody*, GameObject*> _bodyOwner;
  std::unordered_map<Collider*, uint64_t> _serial;
  uint64_t _nextSerial = 0;
  std::map<Pair, ContactData> _pairs;  // contacts of the last step
  std::vector<GameObject*> _moved;     // objects whose entries are queued
  bool _anyDirty = false;              // some entry waits for a rebuild
  int _colliderCount = 0;
};

// The world, built on first use and never destroyed: colliders of objects still alive at process exit
// unregister from their destructors.
BulletWorld& TheWorld();

}  // namespace engine::physics_detail
