#pragma once
// One line of a pool's start reservation: `Count` copies of the template `Object`.
#include "core/pool/TemplateRef.h"
#include "engine/meta/Members.h"

namespace core {

struct ReserveUnit {
  TemplateRef Object;
  int Count = 0;
  static void Describe(engine::meta::Members<ReserveUnit>& m) {
    m.Field("Object", &ReserveUnit::Object);
    m.Field("Count", &ReserveUnit::Count);
  }
};

}  // namespace core
