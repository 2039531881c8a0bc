/*
 * Applies bound values to the scene itself: creating and destroying children, moving, re-parenting
 * and swapping atlas sprites. Most components act as soon as the value changes, whereas the chunk
 * bar only marks itself and does the work in Update. Objects made here are held through handles,
 * so one destroyed elsewhere reads as null instead of leaving a stale pointer.
 */
#include "core/bnd/BndObjects.h"

#include <algorithm>

#include "core/jet/INumericReactive.h"
#include "core/jet/StringJet.h"
#include "core/jet/TransformJet.h"
#include "core/jet/Vector3Jet.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"

namespace core {

void BndInstantiateChild::InitializeProperties() { _agent = InitProperty<StringJet>(_propName); }

void BndInstantiateChild::HandleChangedProperties() {
  const std::string path = _agent ? _agent->Get().value_or(std::string()) : std::string();
  // The same path is skipped only while its child is alive; if the child was destroyed elsewhere
  // or could not be made, the next notification tries again.
  if (path == _made && (_child || path.empty())) return;
  if (engine::GameObject* old = _child.Get()) engine::Destroy(old);
  _child = nullptr;
  _made = path;
  if (path.empty()) return;
  engine::GameObject* child = engine::Templates::Instantiate(path, &transform());
  if (!child) return;
  // Overrides the position and rotation the template came with.
  child->transform().SetPosition(transform().position());
  child->transform().SetRotation(transform().rotation());
  _child = child;
}

void BndPosition::InitializeProperties() { _agent = InitProperty<Vector3Jet>(_propName); }
void BndPosition::HandleChangedProperties() {
  if (_agent) transform().SetPosition(_agent->Get());
}

void BndSpriteAtlas::InitializeComponent() { _image = gameObject().GetComponent<engine::Image>(); }
void BndSpriteAtlas::InitializeProperties() { _agent = InitProperty<JetProperty>(_propName); }
void BndSpriteAtlas::HandleChangedProperties() {
  if (!_image || !_agent) return;
  const std::string name = _agent->ToString();
  std::shared_ptr<const engine::Sprite> sprite;
  if (!name.empty() && !_atlas.empty()) sprite = engine::SpriteAtlas::Load(_atlas)->GetSprite(name);
  if (sprite) {
    // _isActive guards the saved alpha. An image at 0.8 that loses its name saves 0.8 and drops to
    // 0; a second missing name must not save that 0, and the next found sprite restores 0.8.
    if (!_isActive) {
      _image->color.a = _alphaIsEnabled;
      _isActive = true;
    }
    _image->sprite = std::move(sprite);
  } else if (_isActive) {
    _alphaIsEnabled = _image->color.a;
    _image->color.a = 0;
    _isActive = false;
  }
}

void BndToParent::InitializeProperties() { _agent = InitProperty<TransformJet>(_propName); }
void BndToParent::HandleChangedProperties() {
  engine::Transform* parent = _agent ? _agent->Get().Get() : nullptr;
  // An object cannot be its own parent, so that value is ignored like an empty one. After the move
  // the binding target stays the one found at the start.
  if (!parent || parent == &transform()) return;
  transform().SetParent(parent, true);
  if (PositionAsParent) transform().SetLocalPosition(glm::vec3(0.0f));
}

void BndChunkBar::InitializeProperties() {
  _value = InitNumeric(_propValue);
  _max = InitNumeric(_propMax);
}
// Value and maximum often change together; marking lets one rebuild serve both.
void BndChunkBar::HandleChangedProperties() { _dirty = true; }

std::vector<engine::GameObject*> BndChunkBar::Chunks() const {
  std::vector<engine::GameObject*> out;
  for (const auto& c : _chunks)
    if (auto* go = c.Get()) out.push_back(go);
  return out;
}

void BndChunkBar::Update() {
  if (!_dirty) return;
  _dirty = false;
  ++_rebuilds;
  // Only chunks made by this bar are destroyed; other children stay.
  for (auto& c : _chunks)
    if (auto* go = c.Get()) engine::Destroy(go);
  _chunks.clear();
  // Keeping max at 0 or above also keeps the bounds of std::clamp in order. Value 3 of 5 gives
  // three filled and two empty chunks, 7 of 5 gives five filled, and an unresolved maximum gives
  // none.
  const int max = _max ? std::max(0, static_cast<int>(_max->GetFloatValue())) : 0;
  const int value = _value ? std::clamp(static_cast<int>(_value->GetFloatValue()), 0, max) : 0;
  for (int i = 0; i < max; ++i) {
    const std::string& path = i < value ? _filledChunk : _emptyChunk;
    // A kind without a template is left out, so a bar with no _emptyChunk shows filled chunks
    // only.
    if (path.empty()) continue;
    if (engine::GameObject* chunk = engine::Templates::Instantiate(path, &transform())) {
      // Each chunk starts at the bar's own position; nothing here spreads them out.
      chunk->transform().SetPosition(transform().position());
      _chunks.emplace_back(chunk);
    }
  }
}

void RegisterObjectBindings() {
  using engine::RegisterDescribedComponent;
  RegisterDescribedComponent<BndInstantiateChild>("BndInstantiateChild");
  RegisterDescribedComponent<BndPosition>("BndPosition");
  RegisterDescribedComponent<BndSpriteAtlas>("BndSpriteAtlas");
  RegisterDescribedComponent<BndToParent>("BndToParent");
  RegisterDescribedComponent<BndChunkBar>("BndChunkBar");
}

}  // namespace core
