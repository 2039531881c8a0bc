// Ray casts and box overlaps against the Bullet world.
#include "engine/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::physics_detail {
namespace {

// Whether a query on `mask` (and triggers or not) looks at the object of `proxy`.
bool QueryMayHit(const btBroadphaseProxy* proxy, unsigned mask, QueryTriggers triggers) {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  auto* p = o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
  if (!p || p->colliders.empty()) return false;
  // The layer picks one bit: layer 3 passes if the mask has the bit of value 8 set, and the & 31
  // keeps the shift in range.
  if (!(mask & (1u << (p->go->layer & 31)))) return false;  // read live: a query syncs moves only
  return !(p->trigger && triggers == QueryTriggers::Ignore);
}

// Collects one hit per collider along a ray: Bullet calls needsCollision to screen objects and
// addSingleResult for each shape met.
struct RayCallback : btCollisionWorld::RayResultCallback {
  unsigned mask;
  QueryTriggers triggers;
  btVector3 from, to;
  float length;
  BulletWorld* world;
  std::vector<RaycastHit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryMayHit(proxy, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* p = static_cast<Proxy*>(r.m_collisionObject->getUserPointer());
    // For a child of a compound Bullet passes the child index in m_triangleIndex; BuildProxy adds
    // children in the order of the collider list, so it leads back to the collider.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    Collider* c = p->ColliderAt(child);
    if (!c || !c->isActiveAndEnabled()) return m_closestHitFraction;
    // A normal in the object's own space has to be turned by its rotation.
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    float f = r.m_hitFraction;
    RaycastHit hit;
    hit.point = G(from.lerp(to, f));
    hit.normal = G(n.normalized());
    hit.distance = f * length;
    hit.collider = c;
    // One hit per collider, the nearest (a ray meets few colliders: a plain search beats a set).
    auto same = std::find_if(hits.begin(), hits.end(), [c](const RaycastHit& h) { return h.collider == c; });
    if (same == hits.end())
      hits.push_back(hit);
    else if (same->distance > hit.distance)
      *same = hit;
    m_collisionObject = r.m_collisionObject;
    // Returning the untouched fraction (1 from the start) stops Bullet from clipping the ray at
    // this hit, so farther ones still arrive.
    return m_closestHitFraction;  // keep going: every hit is wanted
  }
};

}  // namespace

std::vector<RaycastHit> BulletWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& dir,
                                                float maxDistance, unsigned mask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  float len = glm::length(dir);
  // A direction without length and a limit that is zero or negative yield no hits; the limit is
  // tested as a negation so that NaN fails too.
  if (len < 1e-8f || !(maxDistance > 0)) return out;
  // An infinite end point would break the arithmetic of the ray, so the reach is capped at 1e6.
  if (std::isinf(maxDistance) || maxDistance > 1e6f) maxDistance = 1e6f;
  SyncMoved();
  RayCallback cb;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.from = B(origin);
  // dir need not be a unit vector: (0, 0, 2) with a limit of 10 ends 10 units away, and a hit at
  // fraction 0.25 reports distance 2.5.
  cb.to = B(origin + dir / len * maxDistance);
  cb.length = maxDistance;
  cb.world = this;
  _world->rayTest(cb.from, cb.to, cb);
  out = std::move(cb.hits);
  // Bullet does not report hits by distance, and Raycast relies on the nearest being first. Equal
  // distances keep their order of arrival.
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

namespace {
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  unsigned mask;
  QueryTriggers triggers;
  btCollisionObject* self;
  std::vector<Collider*> found;
  bool firstOnly = false;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Once something is found the remaining objects are turned away, which is enough for a yes or
    // no answer.
    if (firstOnly && !found.empty()) return false;
    return QueryMayHit(proxy, mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // A positive distance is a gap; touching at exactly zero counts.
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the probe as either side, so the index has to be taken from the other one.
    bool zeroIsSelf = w0->getCollisionObject() == self;
    const btCollisionObject* other = zeroIsSelf ? w1->getCollisionObject() : w0->getCollisionObject();
    int index = zeroIsSelf ? index1 : index0;
    auto* p = static_cast<Proxy*>(other->getUserPointer());
    if (!p) return 0;
    Collider* c = p->ColliderAt(index);
    // A collider can yield several contact points but is listed once.
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};
}  // namespace

std::vector<Collider*> BulletWorld::Overlap(const glm::vec3& c, const glm::vec3& half, const glm::quat& q,
                                            unsigned mask, QueryTriggers triggers, bool firstOnly) {
  SyncMoved();
  // Negative half extents are taken by size, and a flat box gets a little thickness, at least 1e-4
  // per axis.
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

}  // namespace engine::physics_detail

namespace engine::Physics {

using physics_detail::TheWorld;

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

}  // namespace engine::Physics
