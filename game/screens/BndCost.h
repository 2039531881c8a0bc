#pragma once
// A price: its amount in the text object named `_costTxt` (among its own object's children, or the
// object itself) and, on its own image, the gem sprite for a price in gems or the coin sprite.
#include <string>

#include "core/bnd/BaseBndComponent.h"
#include "engine/meta/Members.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CostJet;

class BndCost final : public core::BaseBndComponent {
 public:
  std::string _propName;
  std::string _costTxt = "Cost";
  std::string _normalSprite = "Sprites/Menu/Coin.png";
  std::string _premiumSprite = "Sprites/Menu/Gem.png";
  static void Describe(engine::meta::Members<BndCost>& m) {
    m.Field("_propName", &BndCost::_propName);
    m.Field("_costTxt", &BndCost::_costTxt);
    m.Field("_normalSprite", &BndCost::_normalSprite);
    m.Field("_premiumSprite", &BndCost::_premiumSprite);
  }

 protected:
  void InitializeComponent() override;
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  CostJet* _agent = nullptr;
  engine::Text* _text = nullptr;
  engine::Image* _image = nullptr;
};

}  // namespace game
