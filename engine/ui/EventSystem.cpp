/*
 * Keeps one record per pointer across frames and turns the changes between frames into handler
 * calls. Process finds the top object under each touch and passes it to the down, move or up step,
 * which updates the record and sends events. The object hit is only a starting point: the nearest
 * ancestor with a fitting handler receives the press, click or drag. Press and drag targets are
 * fixed at the down step, so later events reach them even after the pointer has left.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookCall.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

std::map<int, PointerEventData>& Pointers() {
  static std::map<int, PointerEventData> p;
  return p;
}

// The nearest object from `start` upwards with a live, enabled component implementing H.
template <class H>
GameObject* FindHandler(GameObject* start) {
  // Climbs through the parents, so a hit on a label inside a button finds the button. Returns null
  // when no object up to the root qualifies.
  for (GameObject* g = start; g;) {
    for (auto& c : g->components())
      if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return g;
    Transform* p = g->transform().parent();
    g = p ? &p->gameObject() : nullptr;
  }
  return nullptr;
}

// Calls every live, enabled component of type H on this one object. They are gathered before the
// first call, so a handler may add or remove components without disturbing the iteration. A null
// or destroyed target is ignored, which lets callers pass handles unchecked.
template <class H, class F>
void Send(GameObject* target, F&& f) {
  if (!target || target->IsDestroyed()) return;
  std::vector<Component*> comps;
  for (auto& c : target->components())
    if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) comps.push_back(c.get());
  for (Component* c : comps) CallHook(c, "pointer event", [&] { f(*dynamic_cast<H*>(c)); });
}

// Only the nearest object with a handler receives the event; it does not travel further up.
// Returns that object, or null.
template <class H, class F>
GameObject* Bubble(GameObject* start, F&& f) {
  GameObject* target = FindHandler<H>(start);
  Send<H>(target, f);
  return target;
}

bool IsAncestorOrSelf(GameObject* a, GameObject* b) {
  for (Transform* t = b ? &b->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == a) return true;
  return false;
}

// Enter / exit along the hierarchy when the object under the pointer changes.
void UpdateEnter(PointerEventData& e, GameObject* now) {
  GameObject* before = e.pointerEnter.Get();
  // Moving within the same object sends nothing.
  if (before == now) return;
  // Exit every object from the old one up to (not including) the common ancestor; then enter.
  for (GameObject* g = before; g && !IsAncestorOrSelf(g, now);) {
    Send<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    Transform* p = g->transform().parent();
    g = p ? &p->gameObject() : nullptr;
  }
  // Exit handlers still see the old pointerEnter, while enter handlers see the new one.
  e.pointerEnter = now;
  std::vector<GameObject*> enters;
  for (GameObject* g = now; g && !IsAncestorOrSelf(g, before);) {
    enters.push_back(g);
    Transform* p = g->transform().parent();
    g = p ? &p->gameObject() : nullptr;
  }
  for (GameObject* g : enters)
    Send<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void PointerDown(PointerEventData& e, GameObject* hit) {
  e.pressed = true;
  e.pressPosition = e.position;
  e.delta = glm::vec2(0.0f);
  e.dragging = false;
  e.eligibleForClick = true;
  e.rawPointerPress = hit;
  // Enter events come before the down event, also for a touch that had no hover before it.
  UpdateEnter(e, hit);
  GameObject* press = Bubble<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // An object that handles clicks but not downs must still be recorded, or the release could not
  // match it.
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  e.pointerPress = press;
  // Searched separately from the press, so a button can hold the press while a scroll view above
  // it holds the drag.
  e.pointerDrag = FindHandler<IDragHandler>(hit);
}

void PointerUp(PointerEventData& e, GameObject* hit) {
  GameObject* press = e.pointerPress.Get();
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
  // A click needs the release to resolve to the pressed object, with no drag by another object in
  // between. Taps at 10.0 and 10.2 seconds count 1 and 2; one at 10.6 starts again at 1.
  if (press && e.eligibleForClick && clickTarget == press) {
    double now = Time::unscaledTime;
    e.clickCount = now - e.clickTime < 0.3 ? e.clickCount + 1 : 1;
    e.clickTime = now;
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  // Must run before the fields below are cleared, since it reads both dragging and pointerDrag.
  if (e.dragging) Send<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.pressed = false;
  e.dragging = false;
  e.pointerPress = nullptr;
  e.pointerDrag = nullptr;
  e.rawPointerPress = nullptr;
}

void PointerMove(PointerEventData& e, GameObject* hit) {
  UpdateEnter(e, hit);
  if (!e.pressed) return;
  GameObject* drag = e.pointerDrag.Get();
  if (!drag) return;
  // With a threshold of 10, a press at (100, 100) starts dragging at (106, 108), exactly 10 pixels
  // away. Once started, a drag goes on even if the pointer returns.
  if (!e.dragging && glm::length(e.position - e.pressPosition) >= EventSystem::dragThreshold) {
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
  }
  if (e.dragging) {
    // A drag taken by another object (a scroll view under a button) cancels the press.
    if (e.pointerPress.Get() != drag) {
      Send<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.eligibleForClick = false;
      // On later moves the press is null and still differs from the drag target, but Send ignores
      // null, so the up event is not repeated. When one object holds both press and drag, its
      // press and click survive.
      e.pointerPress = nullptr;
      e.rawPointerPress = nullptr;
    }
    if (e.delta != glm::vec2(0.0f)) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
  }
}

}  // namespace

GameObject* EventSystem::RaycastTop(glm::vec2 p) {
  auto hits = Canvas::RaycastAll(p);
  return hits.empty() ? nullptr : &hits.front()->gameObject();
}

void EventSystem::Process() {
  if (!enabled) return;
  Canvas::ForceUpdateCanvases();
  auto& ptrs = Pointers();
  for (const Touch& t : Input::touches()) {
    auto& e = ptrs[t.fingerId];
    e.pointerId = t.fingerId;
    glm::vec2 old = e.position;
    e.position = t.position;
    // The stored position may belong to an earlier gesture, so a new touch starts without
    // movement.
    e.delta = t.phase == TouchPhase::Began ? glm::vec2(0.0f) : t.position - old;
    GameObject* hit = RaycastTop(t.position);
    switch (t.phase) {
      case TouchPhase::Began:
        PointerDown(e, hit);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (!e.pressed)
          PointerDown(e, hit);  // a touch that began before we saw it
        else
          PointerMove(e, hit);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        // A touch first seen as it ends still gets its down event, so a very short tap can click.
        if (!e.pressed) PointerDown(e, hit);
        // The last movement is handled before the release, so it can still start a drag and cancel
        // the click.
        PointerMove(e, hit);
        // A cancelled touch passes null as the release object: the up event is sent, but no click
        // target can match.
        PointerUp(e, t.phase == TouchPhase::Ended ? hit : nullptr);
        UpdateEnter(e, nullptr);
        break;
    }
  }
  // A desktop mouse that is not pressing hovers: enter and exit follow it.
  if (Input::mousePresent()) {
    bool pressing = false;
    for (const Touch& t : Input::touches()) pressing |= t.fingerId == 0;
    auto& m = ptrs[0];
    // Finger 0 shares its record with the mouse, so hovering waits until the touch is gone and the
    // press has ended.
    if (!pressing && !m.pressed) {
      m.pointerId = 0;
      m.position = Input::mousePosition();
      UpdateEnter(m, RaycastTop(m.position));
    }
  }
  // Forget pointers whose touch is gone.
  for (auto it = ptrs.begin(); it != ptrs.end();) {
    bool live = false;
    for (const Touch& t : Input::touches()) live |= t.fingerId == it->first;
    if (it->first == 0 && Input::mousePresent()) live = true;
    // A record still marked as pressed is kept even without a touch. The mouse record stays while
    // a mouse is present, which preserves its hover target between frames.
    if (!live && !it->second.pressed)
      it = ptrs.erase(it);
    else
      ++it;
  }
}

bool EventSystem::IsPointerOverGameObject(int id) {
  // A negative id matches every pointer. The press counts too, so a finger that slid off a pressed
  // control is still reported.
  for (auto& [pid, e] : Pointers())
    if ((id < 0 || pid == id) && (e.pointerEnter || e.pointerPress)) return true;
  return false;
}

// Drops the records without sending exit, up or end-drag events.
void EventSystem::Reset() { Pointers().clear(); }
const std::map<int, PointerEventData>& EventSystem::pointers() { return Pointers(); }

}  // namespace engine
