/*
 * Keeps a Bullet world in step with the scene's colliders and rigidbodies. Registration files a
 * component under its game object in an entry and marks the entry dirty; a later sync turns it
 * into up to two proxies, one solid and one for triggers, which own the Bullet objects. Each step
 * syncs, feeds pending moves and forces to the bodies, runs Bullet, copies poses back to the
 * transforms and then delivers contacts. Removing a body's proxy parks its velocities in the
 * component's pending state, where the next build picks them up.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletWorld.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace physics_detail {

BulletWorld::BulletWorld() {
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
  // TheWorld() is named inside the callback and not called here, since this constructor runs while
  // TheWorld() is still initialising its static.
  Transform::SetMoveObserver([](Transform& t) { TheWorld().Moved(t); });
}

BulletWorld::~BulletWorld() {
  for (auto& [id, e] : _entries) {
    RemoveProxy(e.solid);
    RemoveProxy(e.trigger);
  }
}

void BulletWorld::SetIgnore(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (ignore) {
    _ignore[a] |= 1u << b;
    _ignore[b] |= 1u << a;
  } else {
    _ignore[a] &= ~(1u << b);
    _ignore[b] &= ~(1u << a);
  }
  // Existing pairs are re-filtered when the broadphase next sees them; force it.
  for (auto& [id, e] : _entries) Dirty(e);
}

// The step callback holds the token and _engineToken only watches it, so the token expires when
// the engine drops the callback, and the next registration attaches to the engine current by then.
// With no engine yet, registration still goes on and a later one tries again.
void BulletWorld::EnsureAttached() {
  if (!_engineToken.expired()) return;
  Engine* engine = Engine::Current();
  if (!engine) return;
  auto token = std::make_shared<char>(0);
  _engineToken = token;
  engine->AddPhysicsStep([token](float step) { Physics::Simulate(step); });
}

void BulletWorld::Register(Collider& c) {
  EnsureAttached();
  GameObject* go = &c.gameObject();
  auto& e = EntryOf(go);
  if (std::find(e.colliders.begin(), e.colliders.end(), &c) == e.colliders.end()) e.colliders.push_back(&c);
  _colliderOwner[&c] = go;
  _serial[&c] = ++_nextSerial;
  Dirty(e);
  ++_colliderCount;
}

// May run from the collider's destructor, so the owner comes from the map and the collider is used
// as an address only.
void BulletWorld::Unregister(Collider& c) {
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
  Dirty(e);
  if (e.colliders.empty() && !e.body) EraseEntry(go);
}

void BulletWorld::Changed(Collider& c) {
  auto it = _colliderOwner.find(&c);
  if (it == _colliderOwner.end()) return;
  Dirty(EntryOf(it->second));
  // Dropping the pairs makes a contact that persists count as new, so enter is called again after
  // the next step.
  ForgetPairs(&c);
}

void BulletWorld::Register(Rigidbody& b) {
  EnsureAttached();
  GameObject* go = &b.gameObject();
  auto& e = EntryOf(go);
  e.body = &b;
  Dirty(e);
  _bodyOwner[&b] = go;
  // Colliders below it now belong to this body.
  for (Collider* c : go->GetComponentsInChildren<Collider>(true)) {
    auto it = _colliderOwner.find(c);
    if (it != _colliderOwner.end()) Dirty(EntryOf(it->second));
  }
}

// The body's proxies have to go at once, while b is still alive: RemoveProxy writes the current
// velocities into b's pending state, which also lets a body that is disabled and enabled again
// carry on moving.
void BulletWorld::Unregister(Rigidbody& b) {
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
  Dirty(e);
  if (e.colliders.empty()) EraseEntry(go);
  // Colliders of children that belonged to it are re-filtered through their Handle; rebuild them.
  for (auto& [id, other] : _entries)
    if ((other.solid && other.solid->attached == &b) || (other.trigger && other.trigger->attached == &b))
      Dirty(other);
}

void BulletWorld::Changed(Rigidbody& b) {
  auto it = _bodyOwner.find(&b);
  if (it != _bodyOwner.end()) Dirty(EntryOf(it->second));
}

// Uses up the sleep and wake requests. Without a Bullet body they stay pending until PrepareBody
// calls this again; on a kinematic body they are cleared without effect.
void BulletWorld::ApplyNow(Rigidbody& b) {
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

void BulletWorld::Sync() {
  for (auto& [id, e] : _entries)
    if (e.dirty) Rebuild(e.go, e);
  for (auto& [id, e] : _entries) {
    SyncProxy(e.solid.get());
    SyncProxy(e.trigger.get());
  }
  // Moved skips an entry whose queued flag is set, so a flag left on here would hide its later
  // moves.
  for (GameObject* go : _moved)
    if (Entry* e = FindEntry(go)) e->queued = false;
  _moved.clear();
  _anyDirty = false;
}

// Cheap route for queries: it visits just the moved objects unless something is dirty, when a full
// Sync is needed.
void BulletWorld::SyncMoved() {
  if (_anyDirty) {
    Sync();
    return;
  }
  // Index access: a rebuild after a change of scale may queue more.
  for (std::size_t i = 0; i < _moved.size(); ++i) {
    Entry* e = FindEntry(_moved[i]);
    if (!e) continue;
    e->queued = false;
    SyncProxy(e->solid.get());
    SyncProxy(e->trigger.get());
  }
  _moved.clear();
}

void BulletWorld::Dirty(Entry& e) {
  e.dirty = true;
  _anyDirty = true;
}

void BulletWorld::Moved(Transform& t) {
  Entry* e = FindEntry(&t.gameObject());
  if (!e || e->queued) return;
  e->queued = true;
  _moved.push_back(e->go);
}

// The order matters: Sync brings script changes in, PrepareBody spends pending input, Bullet
// steps, FinishBody writes poses back, and contacts come last so hooks see the finished step. Zero
// or negative time does nothing at all, not even a sync.
void BulletWorld::Step(float dt) {
  if (dt <= 0) return;
  Sync();
  // Script moves and forces.
  for (auto& [id, e] : _entries) {
    Proxy* p = e.solid.get();
    if (!p || !p->body) continue;
    PrepareBody(*p, dt);
  }
  // Zero substeps makes Bullet advance by exactly dt in one go instead of dividing it into fixed
  // steps.
  _world->stepSimulation(dt, 0);
  for (auto& [id, e] : _entries) {
    Proxy* p = e.solid.get();
    if (!p || !p->body) continue;
    FinishBody(*p);
  }
  Contacts();
}

void BulletWorld::RemoveProxy(std::unique_ptr<Proxy>& p) {
  if (!p) return;
  if (p->body) {
    // Keep the motion across a rebuild (a collider switched or resized).
    auto* rigid = p->rigid();
    auto& pend = p->body->pending();
    // Both are checked because the component may already hold a new mode while the Bullet body
    // still has the old one; velocities are kept only if both are dynamic.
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

std::unique_ptr<btCollisionShape> BulletWorld::MakeShape(const ColliderShape& s, const glm::vec3& scale) {
  glm::vec3 a = glm::abs(scale);
  switch (s.kind) {
    case ColliderShape::Sphere: {
      // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, -3) gives
      // 1.5.
      float r = s.radius * std::max({a.x, a.y, a.z});
      return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
    }
    case ColliderShape::Capsule: {
      int d = s.direction;
      float along = a[d];
      float across = d == 0 ? std::max(a.y, a.z) : d == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
      float r = std::max(s.radius * across, 1e-4f);
      // Bullet wants the length between the cap centres, not the full height. Height 2 and radius
      // 0.5 at scale 1 give 1; a capsule shorter than its diameter gives 0, which is a sphere.
      float h = std::max(s.height * along - 2 * r, 0.0f);
      if (d == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
    default: {
      glm::vec3 half = glm::max(s.size * a * 0.5f, glm::vec3(1e-4f));
      auto box = std::make_unique<btBoxShape>(B(half));
      // The margin shrinks with thin boxes: a smallest half extent of 0.1 gives 0.01, one of 0.4
      // or more gives 0.04.
      box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.1f));
      return box;
    }
  }
}

// Builds the Bullet object for either the solid or the trigger colliders of an object. The result
// is null when there are none, except for a body, which must exist without colliders too and then
// gets an empty compound.
std::unique_ptr<Proxy> BulletWorld::BuildProxy(GameObject* go, Entry& e, bool trigger, bool asBody) {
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
    // Child n of the compound has to match colliders[n], through which hits and contacts find
    // their collider. The compound does not own its children, so shapes keeps them alive.
    p->compound->addChildShape(local, shape.get());
    // One Bullet object has one friction and one restitution, so the first matching collider
    // decides for all.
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
    if (!kinematic && p->compound->getNumChildShapes() > 0) p->compound->calculateLocalInertia(mass, inertia);
    // A body without shapes has no inertia, which Bullet would treat as unable to turn; mass 2
    // gets 0.2 per axis instead.
    if (!kinematic && inertia.isZero()) inertia = btVector3(1, 1, 1) * mass * 0.1f;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, p->compound.get(), inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = friction;
    info.m_restitution = restitution;
    // Bullet scales velocity by (1 - damping) to the power dt, so this gives a decay of exp(-drag
    // * dt): drag 1 becomes damping 0.632 and leaves 37 percent after a second.
    info.m_linearDamping = 1.0f - std::exp(-rb->drag());
    info.m_angularDamping = 1.0f - std::exp(-rb->angularDrag());
    auto body = std::make_unique<btRigidBody>(info);
    unsigned k = rb->constraints();
    body->setLinearFactor(
        btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
    body->setAngularFactor(
        btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    // Set before the object is added, because adding runs the pair filter, which takes an object
    // without a user pointer for a query and lets it pair.
    body->setUserPointer(p.get());
    _world->addRigidBody(body.get());
    // addRigidBody hands the body the world's gravity, so zeroing it has to come after; the flag
    // keeps later changes of world gravity away.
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
    p->object->setCollisionFlags(p->object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  p->version = go->transform().version();
  return p;
}

// Removal comes before building because it stores the velocities that BuildProxy then gives to the
// new body. Triggers are never part of the body: they get an object of their own that follows the
// transform.
void BulletWorld::Rebuild(GameObject* go, Entry& e) {
  e.dirty = false;
  RemoveProxy(e.solid);
  RemoveProxy(e.trigger);
  bool hasBody = e.body != nullptr;
  e.solid = BuildProxy(go, e, false, hasBody);
  e.trigger = BuildProxy(go, e, true, false);
}

void BulletWorld::SyncProxy(Proxy* p) {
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
      // Destroys the proxy p points at, so p must not be used after this.
      Rebuild(p->go, *e);
      // The rebuilt proxies already carry the current pose.
    }
    return;
  }
  btTransform pose = BT(t.position(), t.rotation());
  p->object->setWorldTransform(pose);
  // Both poses are set alike, so Bullet reads this as a jump and derives no speed from it for a
  // kinematic body.
  p->object->setInterpolationWorldTransform(pose);
  if (auto* rb = p->rigid()) {
    rb->activate(true);
    if (rb->isKinematicObject()) rb->saveKinematicState(0);
  }
  _world->updateSingleAabb(p->object.get());
}

void BulletWorld::PrepareBody(Proxy& p, float dt) {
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
      // Old pose in one and target in the other: Bullet takes the difference over the step as the
      // velocity with which the body pushes others.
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
    // A dynamic body is not teleported but given the speed that covers the distance in one step,
    // so contacts can still stop it: 0.1 units in 0.02 s become 5 units per second. Axes without a
    // move keep their own velocity, for instance a fall.
    btVector3 delta = B(*pend.position) - now.getOrigin();
    btVector3 natural = body->getLinearVelocity();
    btVector3 v = natural;
    for (int i = 0; i < 3; ++i) {
      p.drivenAxis[i] = std::fabs(delta[i]) > 1e-6f;
      if (p.drivenAxis[i]) v[i] = delta[i] / dt;
    }
    p.driven = true;
    // Kept for FinishBody, which puts it back so that the speed of the move does not linger.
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
    // Takes the short way round: 270 degrees becomes -90.
    if (angle > SIMD_PI) angle -= SIMD_2_PI;
    body->setAngularVelocity(axis * (angle / dt));
    body->activate(true);
  }
}

void BulletWorld::FinishBody(Proxy& p) {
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
  // Without this the next SyncProxy would take the step's own result for a script move and wake
  // the body again.
  p.version = t.version();
}

Entry& BulletWorld::EntryOf(GameObject* go) {
  auto it = _entryIds.find(go);
  if (it != _entryIds.end()) return _entries[it->second];
  uint64_t id = ++_nextEntry;
  _entryIds[go] = id;
  Entry& e = _entries[id];
  e.go = go;
  Dirty(e);
  go->transform().SetWatched(true);  // stays set after the entry goes: an unknown object is skipped
  return e;
}

Entry* BulletWorld::FindEntry(GameObject* go) {
  auto it = _entryIds.find(go);
  return it == _entryIds.end() ? nullptr : &_entries[it->second];
}

void BulletWorld::EraseEntry(GameObject* go) {
  auto it = _entryIds.find(go);
  if (it == _entryIds.end()) return;
  _entries.erase(it->second);
  _entryIds.erase(it);
}

void BulletWorld::ForgetPairs(Collider* c) {
  for (auto it = _pairs.begin(); it != _pairs.end();)
    if (it->first.first == c || it->first.second == c)
      it = _pairs.erase(it);
    else
      ++it;
}

bool Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
  auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
  if (!oa || !ob) return false;
  auto* pa = static_cast<Proxy*>(oa->getUserPointer());
  auto* pb = static_cast<Proxy*>(ob->getUserPointer());
  if (!pa || !pb) return true;  // query objects
  return world->ProxiesMayPair(pa, pb);
}

// Never deleted, so components destroyed late at program exit can still unregister.
BulletWorld& TheWorld() {
  static BulletWorld* world = new BulletWorld();
  return *world;
}

}  // namespace physics_detail

using physics_detail::TheWorld;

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

void SyncTransforms() { TheWorld().Sync(); }
void Simulate(float step) { TheWorld().Step(step); }
glm::vec3 gravity() { return physics_detail::G(TheWorld().bt().getGravity()); }
void SetGravity(const glm::vec3& g) { TheWorld().bt().setGravity(physics_detail::B(g)); }
void IgnoreLayerCollision(int a, int b, bool ignore) { TheWorld().SetIgnore(a, b, ignore); }
bool GetIgnoreLayerCollision(int a, int b) { return !TheWorld().LayersCollide(a, b); }
int ColliderCount() { return TheWorld().colliderCount(); }
int BodyCount() { return TheWorld().bodyCount(); }

}  // namespace Physics
}  // namespace engine
