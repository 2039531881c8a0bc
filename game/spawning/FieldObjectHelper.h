#pragma once
// The templates of the field-object kinds, by kind: "FieldObjects/" + the kind's name, loaded on first
// use and cached for the whole process.
#include "core/pool/TemplateRef.h"
#include "game/data/EFieldObject.h"

namespace game {

class FieldObjectHelper {
 public:
  // The template of `kind`. Throws std::runtime_error naming the path when no such template exists.
  static const core::TemplateRef& Template(EFieldObject kind);
  // "FieldObjects/" + kind name.
  static std::string PathOf(EFieldObject kind);
};

}  // namespace game
