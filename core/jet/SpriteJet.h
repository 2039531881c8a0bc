#pragma once
#include <memory>

#include "core/jet/Jet.h"

namespace engine {
class Sprite;  // an image of the interface canvas, owned by the resource cache
}

namespace core {

extern template class Jet<std::shared_ptr<const engine::Sprite>>;

// A reactive reference to an engine image, starting empty. Shares ownership of the image while held; equal by
// identity. Its text is "" when empty and "Sprite" otherwise.
class SpriteJet final : public Jet<std::shared_ptr<const engine::Sprite>> {
 public:
  using Jet::Jet;
  std::string ToString() const override;
};

}  // namespace core
