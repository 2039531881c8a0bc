#pragma once
// The model of one list item: a bindable object with an identity that survives being shown by any
// item view. Concrete models add reactive values (the armory's item model).
#include <string>

#include "core/bnd/BndTarget.h"
#include "engine/meta/Members.h"

namespace core {

class BaseItemModel : public IBndModel {
 public:
  BaseItemModel();
  ~BaseItemModel() override;
  // A new GUID text for every model made; the list's selection is by this identity.
  const std::string Identifier;

  static void Describe(engine::meta::Members<BaseItemModel>&) {}
};

}  // namespace core
