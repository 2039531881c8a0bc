#pragma once
// Position, rotation and scale of a scene object and its place in the hierarchy. Every GameObject
// owns exactly one; children are not owned by their parent (the scene owns all objects).
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _go(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_go; }
  const std::shared_ptr<char>& LifeToken() const;
  uint32_t LifeNumber() const;  // its object's

  // Local space (relative to the parent).
  const glm::vec3& localPosition() const { return _localPosition; }
  const glm::quat& localRotation() const { return _localRotation; }
  const glm::vec3& localScale() const { return _localScale; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;  // degrees
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World space.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;  // degrees
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 forward() const;  // +Z
  glm::vec3 right() const;    // +X
  glm::vec3 up() const;       // +Y

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

  // Moves by `delta` in world space (or in local axes when `local`).
  void Translate(const glm::vec3& delta, bool local = false);
  // Rotates by Euler degrees, around local axes (default) or world axes.
  void Rotate(const glm::vec3& eulerDegrees, bool local = true);
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Hierarchy.
  Transform* parent() const { return _parent; }
  // Re-parents; keeps the world pose when `worldPositionStays` (an engine's default).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return _children; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view name) const;
  Transform& root();
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& other) const;
  // Changes whenever this transform or an ancestor moves; renderers use it to skip work.
  uint32_t version() const;

  // Engine internals: the physics world watches the transforms of its colliders and bodies, and is
  // told (once per change) when one of them or an ancestor moves, so its queries need not look at
  // the ones that stayed put.
  using MoveObserver = void (*)(Transform& moved);
  static void SetMoveObserver(MoveObserver observer);
  void SetWatched(bool watched) { _watched = watched; }

 private:
  friend class GameObject;
  friend class Lifecycle;
  void MarkDirty();
  void DetachFromParent();

  GameObject* _go;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  mutable glm::mat4 _world{1.0f};
  mutable bool _dirty = true;
  bool _watched = false;
  uint32_t _version = 1;
};

}  // namespace engine
