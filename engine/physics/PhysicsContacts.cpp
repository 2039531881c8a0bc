// Contact callbacks of the Bullet world: trigger enter and exit, collision enter, delivered after each
// step to the components of both objects in a repeatable order.
#include "engine/physics/BulletWorld.h"

#include <vector>

#include "engine/scene/HookCall.h"

namespace engine::physics_detail {
namespace {

// Takes handles to the live components first and resolves each just before its call, because a
// hook may add, remove or destroy components and would upset a loop over the live list. A
// component that an earlier hook disabled is skipped.
template <class F>
void ForEachReceiver(GameObject& go, const char* what, F&& f) {
  std::vector<Handle<Component>> receivers;
  for (auto& c : go.components())
    if (!c->IsDestroyed()) receivers.emplace_back(c.get());
  for (auto& h : receivers) {
    Component* c = h.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    CallHook(c, what, [&] { f(*c); });
  }
}

}  // namespace

void BulletWorld::Contacts() {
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
      // Bullet keeps points for shapes that are merely close; up to 0.01 apart still counts as
      // touching.
      if (pt.getDistance() > 0.01f) continue;
      Collider* ca = pa->ColliderAt(pt.m_index0);
      Collider* cb = pb->ColliderAt(pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      glm::vec3 normal = G(pt.m_normalWorldOnB);  // from B towards A
      glm::vec3 point = G(pt.getPositionWorldOnB());
      uint64_t sa = _serial[ca], sb = _serial[cb];
      // The collider with the lower serial comes first, so a pair has one key whichever way Bullet
      // lists it. With serials 7 for ca and 3 for cb the key starts with cb, and the normal is
      // flipped to point towards cb.
      Pair key = sa < sb ? Pair{sa, sb, ca, cb} : Pair{sb, sa, cb, ca};
      if (key.first != ca) normal = -normal;
      auto& d = now[key];
      d.trigger = pa->trigger || pb->trigger;
      d.points.push_back({point, normal, pt.getDistance()});
    }
  }
  // Events hold handles, since a hook may destroy a collider that a later event names.
  struct Event {
    Handle<Collider> a, b;
    bool trigger;
    bool enter;
    ContactData data;
  };
  std::vector<Event> events;
  for (auto& [key, d] : now)
    if (!_pairs.count(key)) events.push_back({key.first, key.second, d.trigger, true, d});
  // Only trigger pairs report an end; collision pairs just drop out.
  for (auto& [key, d] : _pairs)
    if (d.trigger && !now.count(key)) events.push_back({key.first, key.second, true, false, {}});
  // Stored before delivery, so hooks that change or remove colliders edit the new set and not one
  // being walked.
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
      // The first side's hooks may have destroyed either collider.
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
    // Both are built before the first delivery, so the hooks of one side cannot alter the
    // velocities the other is told.
    Collision forB = makeCollision(b, a, ev.data.points, true);
    Handle<Collider> ha = a, hb = b;
    auto deliver = [](Collider& self, const Collision& col) {
      GameObject& go = self.gameObject();
      ForEachReceiver(go, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(col); });
      // A collider on a child also reports to its body's object; the test keeps a body on the same
      // object from hearing twice.
      Rigidbody* rb = self.attachedRigidbody();
      if (rb && &rb->gameObject() != &go)
        ForEachReceiver(rb->gameObject(), "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(col); });
    };
    deliver(*a, forA);
    if (ha && hb) deliver(*b, forB);
  }
}

}  // namespace engine::physics_detail
