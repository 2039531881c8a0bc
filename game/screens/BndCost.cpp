/*
 * Binds a CostJet property to a text and an image on screen, rewriting both on a change; whichever
 * of the two was not found is left out.
 */
#include "game/screens/BndCost.h"

#include "core/utils/Extensions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CostJet.h"

namespace game {

void BndCost::InitializeComponent() {
  _image = gameObject().GetComponent<engine::Image>();
  if (_image) _image->preserveAspect = true;
  // An empty name, or one that no child carries, falls back to the component's own object.
  engine::GameObject* holder = _costTxt.empty() ? nullptr : core::FindChildWithName(gameObject(), _costTxt);
  _text = (holder ? holder : &gameObject())->GetComponent<engine::Text>();
}

void BndCost::InitializeProperties() { _agent = InitProperty<CostJet>(_propName); }

void BndCost::HandleChangedProperties() {
  if (!_agent) return;
  const Cost& cost = _agent->Get();
  if (_text) _text->text = std::to_string(cost.Amount());
  if (_image) {
    const std::string& path = cost.IsPremium() ? _premiumSprite : _normalSprite;
    // An empty path keeps the sprite the image already has.
    if (!path.empty()) _image->sprite = engine::Sprite::Load(path);
  }
}

}  // namespace game
