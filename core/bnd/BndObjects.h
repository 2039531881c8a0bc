#pragma once
// Binding components that place, parent, create or picture scene objects: a child made from a
// template, a world position, a sprite of an atlas by name, a new parent, and a bar of chunks.
#include <string>
#include <vector>

#include "core/bnd/BaseBndComponent.h"
#include "engine/meta/Members.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace core {

class JetProperty;
class StringJet;
class Vector3Jet;
class TransformJet;
class INumericReactive;

// Makes the template whose path the text value holds as its own child, at its own position and
// rotation; a new path destroys the child made last first. An empty path leaves no child.
class BndInstantiateChild final : public BaseBndComponent {
 public:
  std::string _propName;
  static void Describe(engine::meta::Members<BndInstantiateChild>& m) {
    m.Field("_propName", &BndInstantiateChild::_propName);
  }
  engine::GameObject* Child() const { return _child.Get(); }

 protected:
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  StringJet* _agent = nullptr;
  engine::Handle<engine::GameObject> _child;
  std::string _made;
};

// Its own object's world position := the vector value.
class BndPosition final : public BaseBndComponent {
 public:
  std::string _propName;
  static void Describe(engine::meta::Members<BndPosition>& m) {
    m.Field("_propName", &BndPosition::_propName);
  }

 protected:
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  Vector3Jet* _agent = nullptr;
};

// The image shows the sprite of `_atlas` named by the text value; with no name (or no such sprite)
// the image turns transparent, and its alpha comes back with the next name.
class BndSpriteAtlas final : public BaseBndComponent {
 public:
  std::string _propName;
  std::string _atlas;
  static void Describe(engine::meta::Members<BndSpriteAtlas>& m) {
    m.Field("_propName", &BndSpriteAtlas::_propName);
    m.Field("_atlas", &BndSpriteAtlas::_atlas);
  }

 protected:
  void InitializeComponent() override;
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  engine::Image* _image = nullptr;
  JetProperty* _agent = nullptr;
  bool _isActive = true;
  float _alphaIsEnabled = 1;
};

// Its own object becomes a child of the transform value (at zero local position when
// PositionAsParent); an empty value leaves it where it is.
class BndToParent final : public BaseBndComponent {
 public:
  std::string _propName;
  bool PositionAsParent = false;
  static void Describe(engine::meta::Members<BndToParent>& m) {
    m.Field("_propName", &BndToParent::_propName);
    m.Field("PositionAsParent", &BndToParent::PositionAsParent);
  }

 protected:
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  TransformJet* _agent = nullptr;
};

// A bar of `value` filled chunks followed by `max - value` empty ones (upgrade stars, ammunition),
// made from two templates as its own children. Changes mark it; it rebuilds once on the next frame.
class BndChunkBar final : public BaseBndComponent {
 public:
  std::string _propValue, _propMax;
  std::string _filledChunk, _emptyChunk;  // template paths
  static void Describe(engine::meta::Members<BndChunkBar>& m) {
    m.Field("_propValue", &BndChunkBar::_propValue);
    m.Field("_propMax", &BndChunkBar::_propMax);
    m.Field("_filledChunk", &BndChunkBar::_filledChunk);
    m.Field("_emptyChunk", &BndChunkBar::_emptyChunk);
  }
  bool Dirty() const { return _dirty; }
  int Rebuilds() const { return _rebuilds; }
  // The chunks made last, filled ones first.
  std::vector<engine::GameObject*> Chunks() const;
  void Update() override;

 protected:
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  INumericReactive* _value = nullptr;
  INumericReactive* _max = nullptr;
  std::vector<engine::Handle<engine::GameObject>> _chunks;
  bool _dirty = false;
  int _rebuilds = 0;
};

void RegisterObjectBindings();

}  // namespace core
