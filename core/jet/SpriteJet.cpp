/*
 * Instantiates the sprite Jet once and reduces a held image to a fixed word.
 */
#include "core/jet/SpriteJet.h"

namespace core {

template class Jet<std::shared_ptr<const engine::Sprite>>;

std::string SpriteJet::ToString() const { return _value ? "Sprite" : ""; }

}  // namespace core
