/*
 * Keeps local position, rotation and scale as the source of truth and derives world values from
 * them on demand. World setters convert their input into the parent's space and end in the local
 * setters, which call MarkDirty. That invalidates the cached matrix of the whole subtree, so
 * localToWorldMatrix can trust a clean cache and otherwise rebuilds it through the parents. Child
 * lists and parent pointers are changed together when re-parenting, and code that writes the local
 * fields directly must call MarkDirty itself.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

const std::shared_ptr<char>& Transform::LifeToken() const { return _go->LifeToken(); }
uint32_t Transform::LifeNumber() const { return _go->LifeNumber(); }

namespace {
// One observer for all transforms; setting another replaces it and null turns notification off.
Transform::MoveObserver g_moveObserver = nullptr;
}  // namespace

void Transform::SetMoveObserver(MoveObserver observer) { g_moveObserver = observer; }

// Recurses without stopping at nodes that are already dirty, so every descendant's version and
// watch notification follow each change. The observer runs after this node is marked but before
// its children are, so a child's cached matrix may still be the old one during the call.
void Transform::MarkDirty() {
  _dirty = true;
  ++_version;
  if (_watched && g_moveObserver) g_moveObserver(*this);
  for (Transform* c : _children) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  _localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  // Normalizing here keeps rounding errors from piling up over repeated Rotate calls.
  _localRotation = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  _localScale = s;
  MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(_localRotation)); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(glm::quat(glm::radians(d))); }

const glm::mat4& Transform::localToWorldMatrix() const {
  if (_dirty) {
    // Scale applies first, then rotation, then translation: with scale 2 and position (5,0,0), the
    // local point (1,0,0) lands at (7,0,0) in the parent.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    _world = _parent ? _parent->localToWorldMatrix() * local : local;
    _dirty = false;
  }
  return _world;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(_parent ? glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}
// Composed from the quaternions rather than taken from the matrix, so scale cannot distort it.
glm::quat Transform::rotation() const {
  return _parent ? _parent->rotation() * _localRotation : _localRotation;
}
void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }
// Multiplies per axis and ignores rotation, so it is only approximate when a rotated child sits
// under a non-uniformly scaled parent.
glm::vec3 Transform::lossyScale() const {
  return _parent ? _parent->lossyScale() * _localScale : _localScale;
}
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetRotation(q);
  SetPosition(p);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
  return glm::inverse(rotation()) * d;
}

// Local deltas are rotated but not scaled: their length stays in world units even under a scaled
// parent.
void Transform::Translate(const glm::vec3& delta, bool local) {
  SetPosition(position() + (local ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool local) {
  glm::quat r(glm::radians(eulerDegrees));
  // Multiplying on the right turns around the object's own axes, on the left around the world
  // axes.
  if (local)
    SetLocalRotation(_localRotation * r);
  else
    SetRotation(r * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
  // alone.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // Within about 0.8 degrees of the up axis the cross product nearly vanishes, so another up
  // vector is used.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // The left-handed variant points +Z at the target, which matches forward().
  SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  auto& sib = _parent->_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  for (Transform* p = parent; p; p = p->_parent)
    if (p == this) return;  // would make a cycle
  // The world pose and active state must be read before the links change, since both can depend on
  // the old parent.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  bool wasActive = _go->activeInHierarchy();
  DetachFromParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  if (worldPositionStays) {
    _localPosition = parent ? glm::vec3(parent->worldToLocalMatrix() * glm::vec4(wp, 1.0f)) : wp;
    _localRotation = parent ? glm::inverse(parent->rotation()) * wr : wr;
    glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
    // Dividing by the parent's scale keeps the world size: world 1 under a parent of 2 gives local
    // 0.5. An axis where the parent is 0 keeps the world value instead of dividing by zero.
    _localScale = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  // Needed even when the local values stay as they were, because the world matrix now has another
  // parent.
  MarkDirty();
  _go->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
  auto slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Transform* c : _children) {
    if (c->_go->IsDestroyed() || c->_go->name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // A failed deeper search moves on to the next sibling of the same name, so "A/B" is found
    // under a second "A" when the first has no "B".
    if (auto* deeper = c->Find(name.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& sib = _parent->_children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts positions after this transform is taken out: moving A to 1 in [A,B,C] gives
// [B,A,C]. Values out of range clamp to the ends, which SetAsLastSibling relies on. World matrices
// don't depend on sibling order, so nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& sib = _parent->_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &other) return true;
  return false;
}

// Mixes in the ancestors' versions, so a change of parent also shows. Compare it only for
// equality; it wraps and has no order.
uint32_t Transform::version() const {
  uint32_t v = _version;
  for (const Transform* p = _parent; p; p = p->_parent) v = v * 31u + p->_version;
  return v;
}

}  // namespace engine
