#pragma once
#include "core/jet/Jet.h"
#include "engine/scene/Handle.h"

namespace engine {
class Transform;
}

namespace core {

extern template class Jet<engine::Handle<engine::Transform>>;

// A reactive reference to a scene transform, held by a weak handle: it reads empty once the transform's
// object is destroyed, and a handle to a destroyed transform equals the empty handle. Equal by identity. Its
// text is
// "" when empty and "Transform" otherwise.
class TransformJet final : public Jet<engine::Handle<engine::Transform>> {
 public:
  using Jet::Jet;
  std::string ToString() const override;
};

}  // namespace core
