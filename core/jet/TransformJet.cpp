/*
 * Instantiates the transform Jet once; the text is decided anew at each call.
 */
#include "core/jet/TransformJet.h"

namespace core {

template class Jet<engine::Handle<engine::Transform>>;

std::string TransformJet::ToString() const { return _value ? "Transform" : ""; }

}  // namespace core
