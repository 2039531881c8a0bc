#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

btVector3 B(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 G(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion BQ(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat GQ(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
btTransform BT(const glm::vec3& p, const glm::quat& q) { return btTransform(BQ(q), B(p)); }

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
  bool dirty = true;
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

class World;

struct Filter : btOverlapFilterCallback {
  World* world;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class World {
 public:
  World() {
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _config.get());
    _world->setGravity(btVector3(0, -9.81f, 0));
    _filter.world = this;
    _world->getPairCache()->setOverlapFilterCallback(&_filter);
    for (auto& row : _ignore) row = 0;
  }
  ~World() {
    for (auto& [id, e] : _entries) {
      RemoveProxy(e.solid);
      RemoveProxy(e.trigger);
    }
  }

  btDiscreteDynamicsWorld& bt() { return *_world; }

  bool LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return !(_ignore[a] & (1u << b));
  }
  void SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
      _ignore[a] |= 1u << b;
      _ignore[b] |= 1u << a;
    } else {
      _ignore[a] &= ~(1u << b);
      _ignore[b] &= ~(1u << a);
    }
    // Existing pairs are re-filtered when the broadphase next sees them; force it.
    for (auto& [id, e] : _entries) e.dirty = true;
  }

  void EnsureAttached() {
    if (!_engineToken.expired()) return;
    Engine* engine = Engine::Current();
    if (!engine) return;
    auto token = std::make_shared<char>(0);
    _engineToken = token;
    engine->AddPhysicsStep([token](float step) { Physics::Simulate(step); });
  }

  void Register(Collider& c) {
    EnsureAttached();
    GameObject* go = &c.gameObject();
    auto& e = EntryOf(go);
    if (std::find(e.colliders.begin(), e.colliders.end(), &c) == e.colliders.end()) e.colliders.push_back(&c);
    _colliderOwner[&c] = go;
    _serial[&c] = ++_nextSerial;
    e.dirty = true;
    ++_colliderCount;
  }
  void Unregister(Collider& c) {
    auto it = _colliderOwner.find(&c);
    if (it == _colliderOwner.end()) return;
    GameObject* go = it->second;
    _colliderOwner.erase(it);
    _serial.erase(&c);
    --_colliderCount;
    ForgetPairs(&c);
    Entry* found = FindEntry(go);
    if (!found) return;
    auto& e = *found;
    e.colliders.erase(std::remove(e.colliders.begin(), e.colliders.end(), &c), e.colliders.end());
    // The proxies may still point at the collider: drop them now, rebuild later.
    RemoveProxy(e.solid);
    RemoveProxy(e.trigger);
    e.dirty = true;
    if (e.colliders.empty() && !e.body) EraseEntry(go);
  }
  void Changed(Collider& c) {
    auto it = _colliderOwner.find(&c);
    if (it == _colliderOwner.end()) return;
    EntryOf(it->second).dirty = true;
    ForgetPairs(&c);
  }

  void Register(Rigidbody& b) {
    EnsureAttached();
    GameObject* go = &b.gameObject();
    auto& e = EntryOf(go);
    e.body = &b;
    e.dirty = true;
    _bodyOwner[&b] = go;
    // Colliders below it now belong to this body.
    for (Collider* c : go->GetComponentsInChildren<Collider>(true)) {
      auto it = _colliderOwner.find(c);
      if (it != _colliderOwner.end()) EntryOf(it->second).dirty = true;
    }
  }
  void Unregister(Rigidbody& b) {
    auto it = _bodyOwner.find(&b);
    if (it == _bodyOwner.end()) return;
    GameObject* go = it->second;
    _bodyOwner.erase(it);
    b.SetBodyHandle(nullptr);
    Entry* found = FindEntry(go);
    if (!found) return;
    auto& e = *found;
    e.body = nullptr;
    RemoveProxy(e.solid);
    RemoveProxy(e.trigger);
    e.dirty = true;
    if (e.colliders.empty()) EraseEntry(go);
    // Colliders of children that belonged to it are re-filtered through their Handle; rebuild them.
    for (auto& [id, other] : _entries)
      if ((other.solid && other.solid->attached == &b) || (other.trigger && other.trigger->attached == &b))
        other.dirty = true;
  }
  void Changed(Rigidbody& b) {
    auto it = _bodyOwner.find(&b);
    if (it != _bodyOwner.end()) EntryOf(it->second).dirty = true;
  }

  void ApplyNow(Rigidbody& b) {
    auto* body = static_cast<btRigidBody*>(b.bodyHandle());
    if (!body) return;
    auto& p = b.pending();
    if (p.sleep) {
      p.sleep = false;
      if (!b.isKinematic()) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
      }
    }
    if (p.wake) {
      p.wake = false;
      if (!b.isKinematic()) body->activate(true);
    }
  }

  // Brings Bullet up to date with the scene.
  void Sync() {
    for (auto& [id, e] : _entries)
      if (e.dirty) Rebuild(e.go, e);
    for (auto& [id, e] : _entries) {
      SyncProxy(e.solid.get());
      SyncProxy(e.trigger.get());
    }
  }

  void Step(float dt) {
    if (dt <= 0) return;
    Sync();
    // Script moves and forces.
    for (auto& [id, e] : _entries) {
      Proxy* p = e.solid.get();
      if (!p || !p->body) continue;
      PrepareBody(*p, dt);
    }
    _world->stepSimulation(dt, 0);
    for (auto& [id, e] : _entries) {
      Proxy* p = e.solid.get();
      if (!p || !p->body) continue;
      FinishBody(*p);
    }
    Contacts();
  }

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
  void RemoveProxy(std::unique_ptr<Proxy>& p) {
    if (!p) return;
    if (p->body) {
      // Keep the motion across a rebuild (a collider switched or resized).
      auto* rigid = p->rigid();
      auto& pend = p->body->pending();
      if (!p->body->isKinematic() && !rigid->isStaticOrKinematicObject()) {
        if (!pend.velocity) pend.velocity = G(rigid->getLinearVelocity());
        if (!pend.angularVelocity) pend.angularVelocity = G(rigid->getAngularVelocity());
      }
      p->body->SetBodyHandle(nullptr);
      _world->removeRigidBody(static_cast<btRigidBody*>(p->object.get()));
    } else {
      _world->removeCollisionObject(p->object.get());
    }
    p.reset();
  }

  std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& scale) {
    glm::vec3 a = glm::abs(scale);
    switch (s.kind) {
      case ColliderShape::Sphere: {
        float r = s.radius * std::max({a.x, a.y, a.z});
        return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
      }
      case ColliderShape::Capsule: {
        int d = s.direction;
        float along = a[d];
        float across = d == 0 ? std::max(a.y, a.z) : d == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
        float r = std::max(s.radius * across, 1e-4f);
        float h = std::max(s.height * along - 2 * r, 0.0f);
        if (d == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
      }
      default: {
        glm::vec3 half = glm::max(s.size * a * 0.5f, glm::vec3(1e-4f));
        auto box = std::make_unique<btBoxShape>(B(half));
        box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.1f));
        return box;
      }
    }
  }

  std::unique_ptr<Proxy> BuildProxy(GameObject* go, Entry& e, bool trigger, bool asBody) {
    auto p = std::make_unique<Proxy>();
    p->go = go;
    p->trigger = trigger;
    p->isStatic = go->isStatic;
    p->layer = go->layer;
    p->scale = go->transform().lossyScale();
    p->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.colliders.size()));
    float friction = 0.5f, restitution = 0;
    for (Collider* c : e.colliders) {
      if (c->isTrigger() != trigger) continue;
      ColliderShape s = c->Shape();
      auto shape = MakeShape(s, p->scale);
      btTransform local(btQuaternion::getIdentity(), B(s.center * p->scale));
      p->compound->addChildShape(local, shape.get());
      if (p->colliders.empty()) {
        friction = c->friction();
        restitution = c->bounciness();
      }
      p->colliders.push_back(c);
      p->shapes.push_back(std::move(shape));
    }
    if (p->colliders.empty() && !asBody) return nullptr;
    btTransform pose = BT(go->transform().position(), go->transform().rotation());
    if (asBody) {
      Rigidbody* rb = e.body;
      p->body = rb;
      p->attached = rb;
      bool kinematic = rb->isKinematic();
      float mass = kinematic ? 0.0f : rb->mass();
      btVector3 inertia(0, 0, 0);
      if (!kinematic && p->compound->getNumChildShapes() > 0)
        p->compound->calculateLocalInertia(mass, inertia);
      if (!kinematic && inertia.isZero()) inertia = btVector3(1, 1, 1) * mass * 0.1f;
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, p->compound.get(), inertia);
      info.m_startWorldTransform = pose;
      info.m_friction = friction;
      info.m_restitution = restitution;
      info.m_linearDamping = 1.0f - std::exp(-rb->drag());
      info.m_angularDamping = 1.0f - std::exp(-rb->angularDrag());
      auto body = std::make_unique<btRigidBody>(info);
      unsigned k = rb->constraints();
      body->setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1,
                                      k & kFreezePositionZ ? 0 : 1));
      body->setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1,
                                       k & kFreezeRotationZ ? 0 : 1));
      if (kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
      }
      body->setUserPointer(p.get());
      _world->addRigidBody(body.get());
      if (!rb->useGravity()) {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
      }
      rb->SetBodyHandle(body.get());
      auto& pend = rb->pending();
      if (!kinematic) {
        if (pend.velocity) body->setLinearVelocity(B(*pend.velocity));
        if (pend.angularVelocity) body->setAngularVelocity(B(*pend.angularVelocity));
      }
      pend.velocity.reset();
      pend.angularVelocity.reset();
      p->object = std::move(body);
    } else {
      p->attached = go->GetComponentInParent<Rigidbody>();
      auto obj = std::make_unique<btCollisionObject>();
      obj->setCollisionShape(p->compound.get());
      obj->setWorldTransform(pose);
      obj->setInterpolationWorldTransform(pose);
      obj->setFriction(friction);
      obj->setRestitution(restitution);
      int flags = obj->getCollisionFlags();
      if (p->isStatic && !trigger)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
      else {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        obj->setActivationState(DISABLE_DEACTIVATION);
      }
      obj->setCollisionFlags(flags);
      obj->setUserPointer(p.get());
      _world->addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      p->object = std::move(obj);
    }
    if (trigger)
      p->object->setCollisionFlags(p->object->getCollisionFlags() |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
    p->version = go->transform().version();
    return p;
  }

  void Rebuild(GameObject* go, Entry& e) {
    e.dirty = false;
    RemoveProxy(e.solid);
    RemoveProxy(e.trigger);
    bool hasBody = e.body != nullptr;
    e.solid = BuildProxy(go, e, false, hasBody);
    e.trigger = BuildProxy(go, e, true, false);
  }

  void SyncProxy(Proxy* p) {
    if (!p) return;
    Transform& t = p->go->transform();
    p->layer = p->go->layer;
    uint32_t v = t.version();
    if (v == p->version) return;
    p->version = v;
    glm::vec3 s = t.lossyScale();
    if (glm::any(glm::greaterThan(glm::abs(s - p->scale), glm::vec3(1e-5f)))) {
      // Shapes depend on the scale; rebuild before the next sync completes.
      if (Entry* e = FindEntry(p->go)) {
        Rebuild(p->go, *e);
        // The rebuilt proxies already carry the current pose.
      }
      return;
    }
    btTransform pose = BT(t.position(), t.rotation());
    p->object->setWorldTransform(pose);
    p->object->setInterpolationWorldTransform(pose);
    if (auto* rb = p->rigid()) {
      rb->activate(true);
      if (rb->isKinematicObject()) rb->saveKinematicState(0);
    }
    _world->updateSingleAabb(p->object.get());
  }

  void PrepareBody(Proxy& p, float dt) {
    Rigidbody& rb = *p.body;
    btRigidBody* body = p.rigid();
    auto& pend = rb.pending();
    ApplyNow(rb);
    btTransform now = body->getWorldTransform();
    if (rb.isKinematic()) {
      if (pend.position || pend.rotation) {
        btTransform target = now;
        if (pend.position) target.setOrigin(B(*pend.position));
        if (pend.rotation) target.setRotation(BQ(*pend.rotation));
        body->setInterpolationWorldTransform(now);
        body->setWorldTransform(target);
        _world->updateSingleAabb(body);
      }
      pend.force = pend.impulse = pend.torque = pend.angularImpulse = glm::vec3(0.0f);
      return;
    }
    if (pend.impulse != glm::vec3(0.0f)) body->applyCentralImpulse(B(pend.impulse));
    if (pend.angularImpulse != glm::vec3(0.0f)) body->applyTorqueImpulse(B(pend.angularImpulse));
    if (pend.force != glm::vec3(0.0f)) body->applyCentralForce(B(pend.force));
    if (pend.torque != glm::vec3(0.0f)) body->applyTorque(B(pend.torque));
    pend.force = pend.impulse = pend.torque = pend.angularImpulse = glm::vec3(0.0f);
    if (pend.position) {
      btVector3 delta = B(*pend.position) - now.getOrigin();
      btVector3 natural = body->getLinearVelocity();
      btVector3 v = natural;
      for (int i = 0; i < 3; ++i) {
        p.drivenAxis[i] = std::fabs(delta[i]) > 1e-6f;
        if (p.drivenAxis[i]) v[i] = delta[i] / dt;
      }
      p.driven = true;
      p.naturalVelocity = natural;
      body->setLinearVelocity(v);
      body->setFriction(0);  // a driven body glides along what it touches
      body->activate(true);
    }
    if (pend.rotation) {
      btQuaternion target = BQ(*pend.rotation);
      btQuaternion dq = target * now.getRotation().inverse();
      dq.normalize();
      btVector3 axis = dq.getAxis();
      btScalar angle = dq.getAngle();
      if (angle > SIMD_PI) angle -= SIMD_2_PI;
      body->setAngularVelocity(axis * (angle / dt));
      body->activate(true);
    }
  }

  void FinishBody(Proxy& p) {
    Rigidbody& rb = *p.body;
    btRigidBody* body = p.rigid();
    auto& pend = rb.pending();
    Transform& t = p.go->transform();
    if (rb.isKinematic()) {
      if (pend.position || pend.rotation) {
        const btTransform& w = body->getWorldTransform();
        t.SetPositionAndRotation(G(w.getOrigin()), GQ(w.getRotation()));
        p.version = t.version();
      }
      pend.position.reset();
      pend.rotation.reset();
      return;
    }
    if (p.driven) {
      btVector3 v = body->getLinearVelocity();
      for (int i = 0; i < 3; ++i)
        if (p.drivenAxis[i]) v[i] = p.naturalVelocity[i];
      body->setLinearVelocity(v);
      body->setFriction(p.colliders.empty() ? 0.5f : p.colliders.front()->friction());
      p.driven = false;
    }
    if (pend.rotation) body->setAngularVelocity(btVector3(0, 0, 0));
    pend.position.reset();
    pend.rotation.reset();
    const btTransform& w = body->getWorldTransform();
    glm::vec3 pos = G(w.getOrigin());
    glm::quat rot = GQ(w.getRotation());
    if (pos != t.position() || rot != t.rotation()) t.SetPositionAndRotation(pos, rot);
    p.version = t.version();
  }

  Entry& EntryOf(GameObject* go) {
    auto it = _entryIds.find(go);
    if (it != _entryIds.end()) return _entries[it->second];
    uint64_t id = ++_nextEntry;
    _entryIds[go] = id;
    Entry& e = _entries[id];
    e.go = go;
    return e;
  }
  Entry* FindEntry(GameObject* go) {
    auto it = _entryIds.find(go);
    return it == _entryIds.end() ? nullptr : &_entries[it->second];
  }
  void EraseEntry(GameObject* go) {
    auto it = _entryIds.find(go);
    if (it == _entryIds.end()) return;
    _entries.erase(it->second);
    _entryIds.erase(it);
  }

  void ForgetPairs(Collider* c) {
    for (auto it = _pairs.begin(); it != _pairs.end();)
      if (it->first.first == c || it->first.second == c)
        it = _pairs.erase(it);
      else
        ++it;
  }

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
  int _colliderCount = 0;
};

bool Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
  auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
  if (!oa || !ob) return false;
  auto* pa = static_cast<Proxy*>(oa->getUserPointer());
  auto* pb = static_cast<Proxy*>(ob->getUserPointer());
  if (!pa || !pb) return true;  // query objects
  return world->ProxiesMayPair(pa, pb);
}

void CallSafely(Component* c, const char* what, const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in ") + what + " of " + c->TypeName() + " on '" +
               c->gameObject().name() + "': " + e.what());
  }
}

template <class F>
void ForEachReceiver(GameObject& go, const char* what, F&& f) {
  std::vector<Handle<Component>> receivers;
  for (auto& c : go.components())
    if (!c->IsDestroyed()) receivers.emplace_back(c.get());
  for (auto& h : receivers) {
    Component* c = h.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    CallSafely(c, what, [&] { f(*c); });
  }
}

void World::Contacts() {
  std::map<Pair, ContactData> now;
  int n = _dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
    int count = m->getNumContacts();
    if (count == 0) continue;
    auto* pa = static_cast<Proxy*>(m->getBody0()->getUserPointer());
    auto* pb = static_cast<Proxy*>(m->getBody1()->getUserPointer());
    if (!pa || !pb || !ProxiesMayPair(pa, pb)) continue;
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > 0.01f) continue;
      Collider* ca = pa->ColliderAt(pt.m_index0);
      Collider* cb = pb->ColliderAt(pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      glm::vec3 normal = G(pt.m_normalWorldOnB);  // from B towards A
      glm::vec3 point = G(pt.getPositionWorldOnB());
      uint64_t sa = _serial[ca], sb = _serial[cb];
      Pair key = sa < sb ? Pair{sa, sb, ca, cb} : Pair{sb, sa, cb, ca};
      if (key.first != ca) normal = -normal;
      auto& d = now[key];
      d.trigger = pa->trigger || pb->trigger;
      d.points.push_back({point, normal, pt.getDistance()});
    }
  }
  struct Event {
    Handle<Collider> a, b;
    bool trigger;
    bool enter;
    ContactData data;
  };
  std::vector<Event> events;
  for (auto& [key, d] : now)
    if (!_pairs.count(key)) events.push_back({key.first, key.second, d.trigger, true, d});
  for (auto& [key, d] : _pairs)
    if (d.trigger && !now.count(key)) events.push_back({key.first, key.second, true, false, {}});
  _pairs = std::move(now);

  for (auto& ev : events) {
    Collider* a = ev.a.Get();
    Collider* b = ev.b.Get();
    if (!a || !b) continue;
    if (ev.trigger) {
      const char* what = ev.enter ? "OnTriggerEnter" : "OnTriggerExit";
      Handle<Collider> ha = a, hb = b;
      ForEachReceiver(a->gameObject(), what, [&](Component& c) {
        if (auto* other = hb.Get()) ev.enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
      });
      if (!ha || !hb) continue;
      ForEachReceiver(hb->gameObject(), what, [&](Component& c) {
        if (auto* other = ha.Get()) ev.enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
      });
      continue;
    }
    auto makeCollision = [](Collider* self, Collider* other, const std::vector<ContactPoint>& pts,
                            bool flip) {
      Collision col;
      col.collider = other;
      col.gameObject = &other->gameObject();
      col.rigidbody = other->attachedRigidbody();
      Rigidbody* mine = self->attachedRigidbody();
      glm::vec3 vo = col.rigidbody ? col.rigidbody->velocity() : glm::vec3(0.0f);
      glm::vec3 vm = mine ? mine->velocity() : glm::vec3(0.0f);
      col.relativeVelocity = vo - vm;
      for (auto p : pts) {
        if (flip) p.normal = -p.normal;
        col.contacts.push_back(p);
      }
      return col;
    };
    // Normals point from b towards a (the first of the pair).
    Collision forA = makeCollision(a, b, ev.data.points, false);
    Collision forB = makeCollision(b, a, ev.data.points, true);
    Handle<Collider> ha = a, hb = b;
    auto deliver = [](Collider& self, const Collision& col) {
      GameObject& go = self.gameObject();
      ForEachReceiver(go, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(col); });
      Rigidbody* rb = self.attachedRigidbody();
      if (rb && &rb->gameObject() != &go)
        ForEachReceiver(rb->gameObject(), "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(col); });
    };
    deliver(*a, forA);
    if (ha && hb) deliver(*b, forB);
  }
}

struct RayCallback : btCollisionWorld::RayResultCallback {
  unsigned mask;
  QueryTriggers triggers;
  btVector3 from, to;
  float length;
  World* world;
  std::vector<RaycastHit> hits;
  std::unordered_set<Collider*> seen;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* p = o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr;
    if (!p || p->colliders.empty()) return false;
    if (!(mask & (1u << (p->layer & 31)))) return false;
    if (p->trigger && triggers == QueryTriggers::Ignore) return false;
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* p = static_cast<Proxy*>(r.m_collisionObject->getUserPointer());
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    Collider* c = p->ColliderAt(child);
    if (!c || !c->isActiveAndEnabled()) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    float f = r.m_hitFraction;
    RaycastHit hit;
    hit.point = G(from.lerp(to, f));
    hit.normal = G(n.normalized());
    hit.distance = f * length;
    hit.collider = c;
    if (seen.insert(c).second) {
      hits.push_back(hit);
    } else {
      for (auto& h : hits)
        if (h.collider == c && h.distance > hit.distance) h = hit;
    }
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep going: every hit is wanted
  }
};

std::vector<RaycastHit> World::RaycastAll(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                          unsigned mask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  float len = glm::length(dir);
  if (len < 1e-8f || !(maxDistance > 0)) return out;
  if (std::isinf(maxDistance) || maxDistance > 1e6f) maxDistance = 1e6f;
  Sync();
  RayCallback cb;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.from = B(origin);
  cb.to = B(origin + dir / len * maxDistance);
  cb.length = maxDistance;
  cb.world = this;
  _world->rayTest(cb.from, cb.to, cb);
  out = std::move(cb.hits);
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  unsigned mask;
  QueryTriggers triggers;
  btCollisionObject* self;
  std::vector<Collider*> found;
  bool firstOnly = false;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (firstOnly && !found.empty()) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* p = o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr;
    if (!p || p->colliders.empty()) return false;
    if (!(mask & (1u << (p->layer & 31)))) return false;
    if (p->trigger && triggers == QueryTriggers::Ignore) return false;
    return true;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    bool zeroIsSelf = w0->getCollisionObject() == self;
    const btCollisionObject* other = zeroIsSelf ? w1->getCollisionObject() : w0->getCollisionObject();
    int index = zeroIsSelf ? index1 : index0;
    auto* p = static_cast<Proxy*>(other->getUserPointer());
    if (!p) return 0;
    Collider* c = p->ColliderAt(index);
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

std::vector<Collider*> World::Overlap(const glm::vec3& c, const glm::vec3& half, const glm::quat& q,
                                      unsigned mask, QueryTriggers triggers, bool firstOnly) {
  Sync();
  btBoxShape box(B(glm::max(glm::abs(half), glm::vec3(1e-4f))));
  box.setMargin(0);
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(BT(c, q));
  OverlapCallback cb;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.self = &probe;
  cb.firstOnly = firstOnly;
  _world->contactTest(&probe, cb);
  return cb.found;
}

World& TheWorld() {
  // Never destroyed: colliders of objects still alive at process exit unregister from their destructors.
  static World* world = new World();
  return *world;
}

}  // namespace

namespace PhysicsWorld {
void Register(Collider& c) { TheWorld().Register(c); }
void Unregister(Collider& c) { TheWorld().Unregister(c); }
void Changed(Collider& c) { TheWorld().Changed(c); }
void Register(Rigidbody& b) { TheWorld().Register(b); }
void Unregister(Rigidbody& b) { TheWorld().Unregister(b); }
void Changed(Rigidbody& b) { TheWorld().Changed(b); }
void ApplyNow(Rigidbody& b) { TheWorld().ApplyNow(b); }
}  // namespace PhysicsWorld

namespace Physics {

std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   unsigned layerMask, QueryTriggers triggers) {
  return TheWorld().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
             unsigned layerMask, QueryTriggers triggers) {
  auto hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                  const glm::quat& orientation, unsigned layerMask, QueryTriggers triggers) {
  return TheWorld().Overlap(center, halfExtents, orientation, layerMask, triggers, false);
}

bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
              unsigned layerMask, QueryTriggers triggers) {
  return !TheWorld().Overlap(center, halfExtents, orientation, layerMask, triggers, true).empty();
}

void SyncTransforms() { TheWorld().Sync(); }
void Simulate(float step) { TheWorld().Step(step); }
glm::vec3 gravity() { return G(TheWorld().bt().getGravity()); }
void SetGravity(const glm::vec3& g) { TheWorld().bt().setGravity(B(g)); }
void IgnoreLayerCollision(int a, int b, bool ignore) { TheWorld().SetIgnore(a, b, ignore); }
bool GetIgnoreLayerCollision(int a, int b) { return !TheWorld().LayersCollide(a, b); }
int ColliderCount() { return TheWorld().colliderCount(); }
int BodyCount() { return TheWorld().bodyCount(); }

}  // namespace Physics
}  // namespace engine
