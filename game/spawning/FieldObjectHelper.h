#pragma once
// The templates of the field-object kinds, by kind: "FieldObjects/" + the kind's name, looked up on first
// use and cached for the whole process.
#include <string>

#include "core/pool/TemplateRef.h"
#include "game/data/EFieldObject.h"

namespace game {

class FieldObjectHelper {
 public:
  // The template of `kind`; null when there is none (reported once per kind, naming the path).
  static const core::TemplateRef* Template(EFieldObject kind);
  // "FieldObjects/" + kind name.
  static std::string PathOf(EFieldObject kind);
};

}  // namespace game
